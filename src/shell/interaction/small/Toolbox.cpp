/*
 * Narrows what a bin takes in to tools; a null object is refused before the tool test.
 */
#include "src/shell/interaction/small/Toolbox.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {
ENGINE_REGISTER(Toolbox)

bool Toolbox::Accepts(MoveableObject* obj) const { return obj && obj->IsTool(); }

}  // namespace nookery
