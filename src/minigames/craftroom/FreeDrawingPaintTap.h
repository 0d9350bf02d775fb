#pragma once
// One paint pot: a tap picks its colour for the next strokes (the spawner enlarges it).
//   { "type": "FreeDrawingPaintTap", "color": "#E53935", "isPaint": true, "thisMaterial": "Materials/Drawing/Red" }
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class FreeDrawingPaintTap : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(FreeDrawingPaintTap, engine::Behaviour)
public:
    engine::Color color = engine::Color::white();
    bool isPaint = true;
    engine::Ref<engine::Material> thisMaterial;
    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("isPaint", isPaint);
        v("thisMaterial", thisMaterial);
    }

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    // What a tap does (also the spawner's first choice).
    void Click();

protected:
    void Start() override;
};

}  // namespace nookery
