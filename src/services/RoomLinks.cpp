#include "src/services/RoomLinks.h"

#include "engine/scene/SceneManager.h"

namespace nookery {

std::string ActiveRoomName() {
    engine::Scene scene = engine::SceneManager::GetActiveScene();
    return scene.IsValid() ? scene.name() : std::string();
}

}  // namespace nookery
