/*
 * Keeps one entry per object with a collider count and an acted flag, both of which last until the
 * count returns to zero.
 */
#include "src/shell/interaction/small/ZoneOccupants.h"

#include <algorithm>

#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {

ZoneOccupants::Entry* ZoneOccupants::Find(InteractiveObject* obj) {
    std::erase_if(inside_, [](const Entry& e) { return !e.object; });
    for (auto& e : inside_)
        if (e.object.get() == obj) return &e;
    return nullptr;
}

void ZoneOccupants::Enter(InteractiveObject* obj) {
    if (!obj) return;
    if (Entry* e = Find(obj)) {
        ++e->colliders;
        return;
    }
    inside_.push_back({obj, 1, false});
}

void ZoneOccupants::Exit(InteractiveObject* obj) {
    Entry* e = Find(obj);
    if (!e) return;
    // With two colliders the count goes 1, 2, then 1 on the first exit; the second exit removes
    // the entry, so the next visit can act again.
    if (--e->colliders <= 0) std::erase_if(inside_, [obj](const Entry& x) { return x.object.get() == obj; });
}

bool ZoneOccupants::TryAct(InteractiveObject* obj) {
    Entry* e = Find(obj);
    if (!e) {
        Enter(obj);
        e = Find(obj);
    }
    if (e->acted) return false;
    e->acted = true;
    return true;
}

}  // namespace nookery
