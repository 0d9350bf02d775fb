#include "src/minigames/craftroom/FreeDrawingPaintTap.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/craftroom/FreeDrawingPaintSpawner.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(FreeDrawingPaintTap)

void FreeDrawingPaintTap::Start() {
    if (thisMaterial) thisMaterial->color = color;
}

void FreeDrawingPaintTap::OnPointerClick(engine::ui::PointerEventData&) { Click(); }

void FreeDrawingPaintTap::Click() {
    if (!isPaint) return;
    if (auto* spawner = FreeDrawingPaintSpawner::Instance()) spawner->OnPaintTap(thisMaterial.get(), transform());
    if (!shownFtu) {
        if (auto* ftu = FTUManager::IfAvailable()) ftu->ShowFTU(MinigameID::FreeDrawing, true);
        shownFtu = true;
    }
}

}  // namespace nookery
