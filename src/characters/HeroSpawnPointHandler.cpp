/*
 * Makes a one-time random choice among the listed points and moves the object there.
 */
#include "src/characters/HeroSpawnPointHandler.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(HeroSpawnPointHandler)

void HeroSpawnPointHandler::ChooseRandomSpawn() {
    if (HeroSpawnPoints.empty()) {
        engine::Log::Warning("HeroSpawnPointHandler on \"{}\" has no spawn points", gameObject()->name);
    } else {
        int i = engine::Random::Range(0, static_cast<int>(HeroSpawnPoints.size()));
        engine::Vector3 p = HeroSpawnPoints[static_cast<size_t>(i)];
        transform()->SetPosition({p.x, p.y, 0});
    }
    // Runs for an empty list as well: the object then keeps its position, and the component is
    // still removed after the warning.
    engine::Destroy(this);
}

}  // namespace nookery
