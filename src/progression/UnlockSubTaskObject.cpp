/*
 * Registers the subtask component, whose data is declared in its header.
 */
#include "src/progression/UnlockSubTaskObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(UnlockSubTaskObject)

}  // namespace nookery
