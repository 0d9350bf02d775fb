/*
 * Fills the slots with pots at start and hands a tapped pot's material to the drawing surface. The
 * lay-out comes first, then a routine clicks the pot in the first slot. That click runs through
 * FreeDrawingPaintTap::Click back into OnPaintTap, the same path as a player's tap.
 */
#include "src/minigames/craftroom/FreeDrawingPaintSpawner.h"

#include <algorithm>

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFLog.h"
#include "src/minigames/craftroom/FreeDrawingDrawable.h"
#include "src/minigames/craftroom/FreeDrawingPaintTap.h"

namespace nookery {
ENGINE_REGISTER(FreeDrawingPaintSpawner)

using Quillforge::QFLog;

void FreeDrawingPaintSpawner::Start() { ResetSpawner(); }

void FreeDrawingPaintSpawner::ResetSpawner() {
    LayOutPaints();
    StartRoutine(SelectFirstPaint());
    if (paintingSlot)
        for (engine::Transform* child : paintingSlot->children()) engine::Destroy(child->gameObject());
}

void FreeDrawingPaintSpawner::LayOutPaints() {
    std::vector<FreeDrawingPaintTap*> chosen;
    for (size_t i = 0; i < paintSlots.size(); ++i) {
        engine::Transform* slot = paintSlots[i].get();
        if (!slot) continue;
        for (engine::Transform* child : slot->children()) engine::Destroy(child->gameObject());
        // The pots not yet chosen in this lay-out: with six different paints and four slots the
        // list holds 6, 5, 4 and then 3 entries, so no pot is placed twice.
        std::vector<FreeDrawingPaintTap*> left;
        for (const auto& p : paints)
            if (p && std::find(chosen.begin(), chosen.end(), p.get()) == chosen.end()) left.push_back(p.get());
        if (left.empty()) {
            QFLog::LogError(gameObject()->scene().name() + "/" + gameObject()->name + ": paints has fewer pots than paintSlots (" +
                            std::to_string(paints.size()) + " for " + std::to_string(paintSlots.size()) +
                            "), slot " + std::to_string(i) + " stays empty");
            continue;
        }
        FreeDrawingPaintTap* pick = Quillforge::QFExtensions::RandomItem(left);
        chosen.push_back(pick);
        engine::Instantiate(pick->gameObject(), slot, false);
    }
}

engine::Routine FreeDrawingPaintSpawner::SelectFirstPaint() {
    // Pots the lay-out destroyed are gone only at the end of the frame.
    co_await engine::EndOfFrame{};
    // By the next frame child 0 is the new pot; an earlier GetChild(0) could still return the one
    // being destroyed.
    co_await engine::NextFrame{};
    if (paintSlots.empty() || !paintSlots[0] || paintSlots[0]->childCount() == 0) co_return;
    if (auto* pot = paintSlots[0]->GetChild(0)->gameObject()->GetComponent<FreeDrawingPaintTap>()) pot->Click();
}

void FreeDrawingPaintSpawner::OnPaintTap(engine::Material* material, engine::Transform* pot) {
    // The first pot in each slot returns to normal size before the tapped one grows, because the
    // tapped pot can be among them.
    for (const auto& slot : paintSlots)
        if (slot && slot->childCount() > 0) slot->GetChild(0)->SetLocalScale({1, 1, 1});
    if (pot) pot->SetLocalScale({1.2f, 1.2f, 1.2f});
    if (drawable) drawable->ChangePaintColor(material);
}

}  // namespace nookery
