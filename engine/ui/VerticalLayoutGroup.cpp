/*
 * Forwards the four layout passes to the inherited axis routines, axis 0 for horizontal and 1 for
 * vertical, the flag true throughout; LayoutGroup's own step precedes the horizontal input pass.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER(VerticalLayoutGroup)

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine::ui
