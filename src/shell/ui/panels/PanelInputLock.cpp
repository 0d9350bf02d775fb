#include "src/shell/ui/panels/PanelInputLock.h"

#include "engine/object/World.h"
#include "src/shell/input/InputHandler.h"

namespace nookery {

void LockRoomCamera(bool locked) {
    // Scenes without touch handling (the splash) have no dispatcher; nothing to lock there.
    InputHandler* input = InputHandler::Available() ? InputHandler::Instance() : engine::FindObjectOfType<InputHandler>();
    if (input) input->LockCamera(locked);
}

}  // namespace nookery
