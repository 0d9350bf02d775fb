#pragma once
// Helpers for holders that act on all versions at once: the holder's versions in the room's copies, and
// the versions of one given object (resting in the copies or carried by the player).
#include <algorithm>
#include <vector>

#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/rooms/Room.h"

namespace nookery::holders {

inline std::vector<InteractiveObject*> VersionsOf(InteractiveObject* holder) {
    std::vector<InteractiveObject*> out;
    if (Room* room = holder->activeRoom(); room && room->HasStarted())
        out = room->GetNearestInstancesOfObject(holder, "");
    if (std::find(out.begin(), out.end(), holder) == out.end()) out.push_back(holder);
    return out;
}

// The object itself, its resting versions, and the carried versions when it is being carried.
inline std::vector<InteractiveObject*> OwnVersions(InteractiveObject* obj) {
    std::vector<InteractiveObject*> out{obj};
    auto add = [&](InteractiveObject* v) {
        if (v && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    };
    Room* room = obj->activeRoom();
    if (room && room->HasStarted()) {
        auto carried = room->CurrentInstances();
        InputHandler* input = InputHandler::IfAvailable();
        bool isCarried = std::find(carried.begin(), carried.end(), obj) != carried.end() ||
                         (input && input->HeldObject() == obj);
        if (isCarried)
            for (auto* v : carried) add(v);
        for (auto* v : room->GetNearestInstancesOfObject(obj, obj->gameObject()->name)) add(v);
    }
    return out;
}

inline bool Contains(const std::vector<InteractiveObject*>& list, const InteractiveObject* obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

}  // namespace nookery::holders
