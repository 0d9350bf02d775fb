#pragma once
// One treasure map: the map with its X, the picture of the place, and the hiding points in percent
// (0 to 100 across and up the hiding area). The first point drawn hides the chest, the others trinkets.
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Math.h"

namespace nookery {

struct TreasureMapStruct {
    engine::Sprite* mapImage = nullptr;
    engine::Sprite* roomImage = nullptr;
    std::vector<engine::Vector2> itemLocations;
    template <class V>
    void Fields(V& v) {
        v("mapImage", mapImage);
        v("roomImage", roomImage);
        v("itemLocations", itemLocations);
    }
};

}  // namespace nookery
