// The two heads-up displays.
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/hud/OverworldHUDPanel.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"

namespace nookery {

ENGINE_REGISTER(OverworldHUDPanel)
ENGINE_REGISTER(RoomHUDPanel)

}  // namespace nookery
