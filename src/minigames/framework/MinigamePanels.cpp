// The panels of minigames and their rewards.
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/minigames/framework/PhotoAlbumPanel.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {

ENGINE_REGISTER(MinigamePanel)
ENGINE_REGISTER(BoxDeliveryPanel)
ENGINE_REGISTER(PhotoAlbumPanel)

void MinigamePanel::BackButtonPressed() {
    // The exit routine is started on the room manager, not on this panel, so its run is tied to
    // the room manager. Without one the press does nothing.
    if (RoomManager::Available()) RoomManager::Instance()->StartRoutine(RoomManager::Instance()->ExitMinigame());
}

}  // namespace nookery
