#pragma once
// A paint swatch of the drawing wall, a button on a world-space canvas. A tap repaints every canvas of
// every copy's wall; every swatch then shows whether it is the current paint (outlined and a little
// larger) in every copy.
//   { "type": "FreeDrawWallPaintSelector", "material": "Materials/Drawing/Red", "colorSwatch": "#2101/Image",
//     "selectedOutlineColor": "#FFFFFF" }
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace nookery {

class FreeDrawWallPaintSelector : public engine::Behaviour {
    ENGINE_OBJECT(FreeDrawWallPaintSelector, engine::Behaviour)
public:
    static engine::Event<engine::Color>& OnColorChanged();

    engine::Ref<engine::Material> material;
    engine::Ref<engine::ui::Image> colorSwatch;
    engine::Color selectedOutlineColor = engine::Color::white();
    template <class V>
    void Fields(V& v) {
        v("material", material);
        v("colorSwatch", colorSwatch);
        v("selectedOutlineColor", selectedOutlineColor);
    }

    engine::Ref<engine::ui::Button> button;

    void ChangeDrawableColour();
    void ColorChanged(engine::Color color);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color MaterialColor() const;
    int colorToken_ = 0;
    int clickToken_ = 0;
};

}  // namespace nookery
