/*
 * Starts play by passing the chosen room to the room manager, or loads that room's scene itself
 * when there is no manager.
 */
#include "src/shell/rooms/StartRoomLoader.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(StartRoomLoader)

void StartRoomLoader::Start() {
    if (RoomManager* rooms = RoomManager::IfAvailable()) {
        rooms->SwitchScene(room);
        return;
    }
    engine::Log::Error(this, "no room manager; loading {} without one", RoomName(room));
    // A null result means no load began; it is logged and nothing else is tried.
    if (!engine::SceneManager::LoadSceneAsync(RoomName(room)))
        engine::Log::Error("StartRoomLoader: no scene \"{}\"", RoomName(room));
}

}  // namespace nookery
