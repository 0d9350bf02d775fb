#pragma once
// Which version of a wall toy leads while the room is a strip of copies. The first version made leads (it
// alone draws random things and plays sounds); the others copy from it. When the leader goes, the oldest
// other live version takes over, never the newest while an older one is left (the newest copies from the
// leader at its start, so it may not have anything of its own yet); with only the newest left, it leads.
//   PrimaryCopy<FreeDrawWallManager>: Created in Awake, Destroyed in OnDestroy.
#include <algorithm>
#include <vector>

#include "engine/object/Ref.h"

namespace nookery {

template <class T>
class PrimaryCopy {
public:
    // Registers a new version; it leads when no live version does.
    void Created(T* version) {
        Prune();
        live_.emplace_back(version);
        if (!primary_) primary_ = version;
        lastSpawned_ = version;
    }

    // Removes a dying version. Returns the new leader when the leader died and another took over.
    T* Destroyed(T* version) {
        std::erase_if(live_, [&](const engine::Ref<T>& r) { return !r || r.get() == version; });
        bool wasPrimary = primary_.get() == version || !primary_;
        if (lastSpawned_.get() == version) lastSpawned_ = nullptr;
        if (!wasPrimary) return nullptr;
        primary_ = nullptr;
        for (const auto& r : live_)
            if (r.get() != lastSpawned_.get()) {
                primary_ = r.get();
                break;
            }
        if (!primary_ && !live_.empty()) primary_ = live_.back().get();
        return primary_.get();
    }

    T* Primary() const { return primary_.get(); }
    T* LastSpawned() const { return lastSpawned_.get(); }
    bool IsPrimary(const T* version) const { return version && primary_.get() == version; }
    // The live versions, oldest first.
    std::vector<T*> Live() const {
        std::vector<T*> out;
        for (const auto& r : live_)
            if (r) out.push_back(r.get());
        return out;
    }

private:
    void Prune() { std::erase_if(live_, [](const engine::Ref<T>& r) { return !r; }); }

    std::vector<engine::Ref<T>> live_;  // creation order
    engine::Ref<T> primary_;
    engine::Ref<T> lastSpawned_;
};

}  // namespace nookery
