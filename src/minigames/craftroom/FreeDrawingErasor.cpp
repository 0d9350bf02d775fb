/*
 * A click acts on the linked drawing surface: erasesAll clears its trails, undo deletes the last
 * one, and without a surface nothing happens.
 */
#include "src/minigames/craftroom/FreeDrawingErasor.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/craftroom/FreeDrawingDrawable.h"

namespace nookery {
ENGINE_REGISTER(FreeDrawingErasor)

void FreeDrawingErasor::OnPointerClick(engine::ui::PointerEventData&) {
    if (!drawable) return;
    if (erasesAll) drawable->ClearAllTrails(true, true);
    if (undo) drawable->DeleteLastTrail(true, true);
}

}  // namespace nookery
