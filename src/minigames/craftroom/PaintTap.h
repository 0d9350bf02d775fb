#pragma once
// A tap in the easel-painting game: on a marker pot it takes the pot's colour, on a region of the picture
// it paints the region (the renderer of the object under the finger) with the colour taken.
//   pot:    { "type": "PaintTap", "isPaint": true, "color": "#E53935", "colourString": "Red" }   (with a collider)
//   region: { "type": "PaintTap", "isPaint": false }                                        (with a collider)
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class PaintTap : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(PaintTap, engine::Behaviour)
public:
    engine::Color color = engine::Color::white();
    std::string colourString;
    bool isPaint = false;
    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("colourString", colourString);
        v("isPaint", isPaint);
    }

    // Run-time state of a region.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool painted = false;

    engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.get(); }
    bool Painted() const { return painted; }
    void SetPainted(bool value) { painted = value; }

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

}  // namespace nookery
