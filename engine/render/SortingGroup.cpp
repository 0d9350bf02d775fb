/*
 * Registers the sorting group with the type registry; its fields are all in the header.
 */
#include "engine/render/SortingGroup.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(SortingGroup)

}  // namespace engine
