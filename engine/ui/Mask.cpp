/*
 * Waking a mask makes sure its object has a RectTransform to clip to.
 */
#include "engine/ui/Mask.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER(Mask)

void Mask::Awake() { EnsureRectTransform(this); }

}  // namespace engine::ui
