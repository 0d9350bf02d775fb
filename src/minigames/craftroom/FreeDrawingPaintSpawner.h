#pragma once
// Lays out the paint pots, each slot a different pot in a random order, and picks the first one.
//   { "type": "FreeDrawingPaintSpawner", "drawable": "#5002", "paints": ["Minigames/CraftRoom/PaintPot_Red", ...],
//     "paintSlots": ["#5010", "#5011", ...], "paintingSlot": "#5020" }
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "src/core/Singleton.h"

namespace nookery {

class FreeDrawingDrawable;
class FreeDrawingPaintTap;

class FreeDrawingPaintSpawner : public Singleton<FreeDrawingPaintSpawner> {
    ENGINE_OBJECT(FreeDrawingPaintSpawner, Singleton<FreeDrawingPaintSpawner>)
public:
    engine::Ref<FreeDrawingDrawable> drawable;
    std::vector<engine::Ref<FreeDrawingPaintTap>> paints;
    std::vector<engine::Ref<engine::Transform>> paintSlots;
    engine::Ref<engine::Transform> paintingSlot;
    template <class V>
    void Fields(V& v) {
        v("drawable", drawable);
        v("paints", paints);
        v("paintSlots", paintSlots);
        v("paintingSlot", paintingSlot);
    }

    // A pot was tapped: it stands out and its colour is the surface's.
    void OnPaintTap(engine::Material* material, engine::Transform* pot);

protected:
    void Start() override;

private:
    void ResetSpawner();
    void LayOutPaints();
    engine::Routine SelectFirstPaint();
};

}  // namespace nookery
