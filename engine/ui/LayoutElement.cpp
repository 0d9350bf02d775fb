/*
 * Registers the layout element type and calls EnsureRectTransform for its object on Awake.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER(LayoutElement)

void LayoutElement::Awake() { EnsureRectTransform(this); }

}  // namespace engine::ui
