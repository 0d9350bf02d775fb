/*
 * Turns pointer events on the paper into strokes on the drawable. A press decides in
 * canProcessInput whether it may draw, and the drags that follow obey that decision. Enter and
 * exit keep isOverPaper current, so a drag that leaves the paper lifts the pen and one that comes
 * back sends points again.
 */
#include "src/minigames/craftroom/FreeDrawingPaperCollisionHandler.h"

#include <cmath>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "src/core/PlayMode.h"
#include "src/minigames/craftroom/FreeDrawingDrawable.h"
#include "src/shell/input/InputHandler.h"

namespace nookery {
ENGINE_REGISTER(FreeDrawingPaperCollisionHandler)

engine::Vector3 FreeDrawingPaperCollisionHandler::WorldPoint(engine::Vector2 screen) const {
    // The first camera found wins; with none at all the screen coordinates are returned as they
    // are, at z 0.
    engine::Camera* camera = nullptr;
    if (auto* input = InputHandler::IfAvailable()) camera = input->MainCamera();
    if (!camera) camera = PlayMode::MinigameCamera();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return {screen.x, screen.y, 0};
    // An orthographic view gives the same x and y at any depth, but a perspective one needs the
    // distance to the paper: 10 for a paper at z 0 and a camera at z -10.
    float depth = camera->orthographic
                      ? 0.0f
                      : std::fabs(transform()->position().z - camera->transform()->position().z);
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void FreeDrawingPaperCollisionHandler::OnPointerDown(engine::ui::PointerEventData& eventData) {
    isOverPaper = true;
    if (PlayMode::InMinigame()) {
        canProcessInput = true;
    } else {
        if (PlayMode::InEditMode()) {
            canProcessInput = false;
            return;
        }
        // The limit is tested on the press alone: with a limit of 20, a press at 19 trails may
        // draw, and at 20 it and its drags are ignored.
        canProcessInput = drawable && drawable->NumTrails() < maxNumTrails;
        if (!canProcessInput) return;
    }
    if (drawable) drawable->AttemptDrawLine(WorldPoint(eventData.position));
}

void FreeDrawingPaperCollisionHandler::OnDrag(engine::ui::PointerEventData& eventData) {
    if (!canProcessInput || !drawable) return;
    if (!isOverPaper)
        drawable->HandleLiftMouse();
    else
        drawable->AttemptDrawLine(WorldPoint(eventData.position));
}

void FreeDrawingPaperCollisionHandler::OnPointerEnter(engine::ui::PointerEventData&) {
    if (!PlayMode::InMinigame())
        if (auto* input = InputHandler::IfAvailable()) input->SetPreventLongTapEvent(true);
    isOverPaper = true;
}

void FreeDrawingPaperCollisionHandler::OnPointerExit(engine::ui::PointerEventData&) {
    if (!PlayMode::InMinigame())
        if (auto* input = InputHandler::IfAvailable()) input->SetPreventLongTapEvent(false);
    isOverPaper = false;
    if (drawable) drawable->HandleLiftMouse();
}

void FreeDrawingPaperCollisionHandler::OnPointerUp(engine::ui::PointerEventData&) {
    isOverPaper = false;
    if (drawable) drawable->HandleLiftMouse();
}

}  // namespace nookery
