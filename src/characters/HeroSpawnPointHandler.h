#pragma once
// Places its character at one of several points (world space) when the room's copies are built, then
// removes itself, so every copy shows the character at the same place.
//   { "type": "HeroSpawnPointHandler", "HeroSpawnPoints": [[-4, -2, 0], [3, -2, 0]] }
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace nookery {

class HeroSpawnPointHandler : public engine::Behaviour {
    ENGINE_OBJECT(HeroSpawnPointHandler, engine::Behaviour)
public:
    std::string heroIconName;
    std::vector<engine::Vector3> HeroSpawnPoints;
    template <class V>
    void Fields(V& v) {
        v("heroIconName", heroIconName);
        v("HeroSpawnPoints", HeroSpawnPoints);
    }
    // Moves the object to a random point's x and y (z 0) and destroys this component.
    void ChooseRandomSpawn();
};

}  // namespace nookery
