#include "src/minigames/craftroom/FreeDrawingPaintTap.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/craftroom/FreeDrawingPaintSpawner.h"

namespace nookery {
ENGINE_REGISTER(FreeDrawingPaintTap)

void FreeDrawingPaintTap::Start() {
    if (thisMaterial) thisMaterial->color = color;
}

void FreeDrawingPaintTap::OnPointerClick(engine::ui::PointerEventData&) { Click(); }

void FreeDrawingPaintTap::Click() {
    if (!isPaint) return;
    // No hint request here: the minigame's start asks for it, and the first pot is clicked at that start.
    if (auto* spawner = FreeDrawingPaintSpawner::Instance()) spawner->OnPaintTap(thisMaterial.get(), transform());
}

}  // namespace nookery
