/*
 * Registers the panel type with the engine; its behaviour comes from Panel.
 */
#include "src/progression/UnlockContentTaskPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(UnlockContentTaskPanel)

}  // namespace nookery
