/*
 * Turns a press into a static lane-change event and the pointer's presence into a block on long
 * taps. The mouseEnteredObject flag records that this area set the block, so disabling it under
 * the finger can still lift it.
 */
#include "src/props/RaceWallLangeChanger.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/props/RaceWallPress.h"
#include "src/shell/input/InputHandler.h"

namespace nookery {
ENGINE_REGISTER(RaceWallLangeChanger)

engine::Event<bool>& RaceWallLangeChanger::OnLaneChange() {
    // Built on the first call, so subscribers need not care about static initialisation order.
    static engine::Event<bool> event;
    return event;
}

void RaceWallLangeChanger::OnPointerDown(engine::ui::PointerEventData&) {
    if (!RaceWallPressTaken(gameObject())) return;
    OnLaneChange().Invoke(langeChangeDirectionUp);
}

void RaceWallLangeChanger::OnPointerEnter(engine::ui::PointerEventData&) {
    mouseEnteredObject = true;
    if (auto* input = InputHandler::IfAvailable()) input->SetPreventLongTapEvent(true);
}

void RaceWallLangeChanger::OnPointerExit(engine::ui::PointerEventData&) {
    mouseEnteredObject = false;
    if (auto* input = InputHandler::IfAvailable()) input->SetPreventLongTapEvent(false);
}

void RaceWallLangeChanger::OnDisable() {
    // Without this check, disabling an area the pointer is not over could lift a block set by
    // another.
    if (!mouseEnteredObject) return;
    mouseEnteredObject = false;
    if (auto* input = InputHandler::IfAvailable()) input->SetPreventLongTapEvent(false);
}

}  // namespace nookery
