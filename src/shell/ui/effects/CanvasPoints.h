#pragma once
// Back from a canvas point (Util::WorldPositionToCanvasPoint, Util::ScreenPointToCanvasPoint) to the world
// position under that canvas, to place an effect that is a child anywhere below it.
#include "engine/base/Math.h"
#include "engine/ui/Canvas.h"

namespace nookery {

engine::Vector3 CanvasPointToWorld(const engine::ui::Canvas* canvas, engine::Vector2 canvasPoint);

}  // namespace nookery
