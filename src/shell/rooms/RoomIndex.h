#pragma once
// A room copy and its place in the strip: the copy the scene starts with is 0, copies to its right count
// up, copies to its left count down.
#include "engine/base/Math.h"
#include "engine/object/Ref.h"

namespace nookery {

class RoomPoolable;

struct RoomIndex {
    engine::Ref<RoomPoolable> instance;
    int index = 0;

    RoomIndex() = default;
    RoomIndex(RoomPoolable* copy, int i);
    // The world position of the first sprite renderer under the copy's Background; all distance tests
    // between copies and points use it (the copy's own position when it has no background).
    engine::Vector3 centre() const;
};

}  // namespace nookery
