/*
 * Waking the component makes sure its object has a RectTransform to clip to.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER(RectMask2D)

void RectMask2D::Awake() { EnsureRectTransform(this); }

}  // namespace engine::ui
