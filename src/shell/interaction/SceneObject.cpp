/*
 * Registers the scene object type, which has no behaviour beyond its fields.
 */
#include "src/shell/interaction/SceneObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(SceneObject)
}  // namespace nookery
