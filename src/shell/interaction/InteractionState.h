#pragma once
// Where an interactive object is in its handling by the player.
#include "engine/base/Enum.h"

namespace nookery {

// None: at rest or held by something; Moving: carried by the player's pointer; Dropped: released and
// falling or lying after a throw until it comes to rest.
enum class InteractionState { None = 0, Moving = 1, Dropped = 2 };
ENGINE_ENUM(InteractionState, None, Moving, Dropped)

}  // namespace nookery
