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

// The object itself and its versions in the other copies, resting or carried. Two objects can share a
// name and a picture (two candles), so a version is told by where it started in its copy as well.
inline std::vector<InteractiveObject*> OwnVersions(InteractiveObject* obj) {
    std::vector<InteractiveObject*> out{obj};
    Room* room = obj->activeRoom();
    if (!room) return out;
    const std::string& name = obj->gameObject()->name;
    room->gameObject()->VisitTree(true, [&](const engine::GameObject* g) {
        if (g->name != name || g->IsPendingDestroy()) return true;
        auto* v = const_cast<engine::GameObject*>(g)->GetComponent<InteractiveObject>();
        if (!v || v == obj || &v->GetTypeInfo() != &obj->GetTypeInfo()) return true;
        if ((v->initialPosition - obj->initialPosition).magnitude() < 1e-3f) out.push_back(v);
        return true;
    });
    return out;
}

inline bool Contains(const std::vector<InteractiveObject*>& list, const InteractiveObject* obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

}  // namespace nookery::holders
