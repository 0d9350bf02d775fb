#pragma once
// Which interactive objects are inside a trigger zone, counted by collider. An object with a solid and a
// trigger collider raises two enters; a zone that acts on entry acts once per visit (from the first of
// the object's colliders coming in to the last one leaving).
#include <vector>

#include "engine/object/Ref.h"

namespace nookery {

class InteractiveObject;

class ZoneOccupants {
public:
    void Enter(InteractiveObject* obj);
    void Exit(InteractiveObject* obj);
    // True the first time it is asked for an object during one visit.
    bool TryAct(InteractiveObject* obj);

private:
    struct Entry {
        engine::Ref<InteractiveObject> object;
        int colliders = 0;
        bool acted = false;
    };
    Entry* Find(InteractiveObject* obj);
    std::vector<Entry> inside_;
};

}  // namespace nookery
