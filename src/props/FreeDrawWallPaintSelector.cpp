/*
 * Sends a swatch's material to the drawing walls on a click and keeps the swatches' look in step
 * through one static event. Each enabled swatch listens to that event and compares the colour it
 * carries with its own. OnEnable subscribes before it invokes the event, so a swatch that has just
 * appeared gets its look by the same path as after a click.
 */
#include "src/props/FreeDrawWallPaintSelector.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/craftroom/FreeDrawingDrawable.h"
#include "src/props/FreeDrawWallManager.h"

namespace nookery {
ENGINE_REGISTER(FreeDrawWallPaintSelector)

engine::Event<engine::Color>& FreeDrawWallPaintSelector::OnColorChanged() {
    // Built on the first call and shared by all swatches, so it does not depend on the order in
    // which static objects are set up.
    static engine::Event<engine::Color> event;
    return event;
}

engine::Color FreeDrawWallPaintSelector::MaterialColor() const {
    return material ? material->color : engine::Color{0, 0, 0, 1};
}

void FreeDrawWallPaintSelector::OnEnable() {
    button = GetComponent<engine::ui::Button>();
    colorToken_ = OnColorChanged().Add([this](engine::Color c) { ColorChanged(c); });
    if (button) clickToken_ = button->onClick.AddListener([this] { ChangeDrawableColour(); });
    // The paint of the canvas this swatch belongs to: its own, else its wall's first.
    engine::Color current{0, 0, 0, 1};
    if (auto* drawable = GetComponentInParent<FreeDrawingDrawable>(true))
        current = drawable->CurrentColor();
    else if (auto* wall = GetComponentInParent<FreeDrawWallManager>(true); wall && !wall->drawables.empty() && wall->drawables[0])
        current = wall->drawables[0]->CurrentColor();
    OnColorChanged().Invoke(current);
}

void FreeDrawWallPaintSelector::OnDisable() {
    if (button) button->onClick.RemoveListener(clickToken_);
    OnColorChanged().Remove(colorToken_);
}

void FreeDrawWallPaintSelector::ChangeDrawableColour() {
    for (FreeDrawWallManager* wall : FreeDrawWallManager::Copies().Live()) wall->SetDrawableColor(material.get());
    OnColorChanged().Invoke(MaterialColor());
}

void FreeDrawWallPaintSelector::ColorChanged(engine::Color color) {
    engine::Color mine = MaterialColor();
    float dr = mine.r - color.r, dg = mine.g - color.g, db = mine.b - color.b, da = mine.a - color.a;
    // Squared distance against a squared tolerance of about 0.00001: red 0.5 against 0.501 gives
    // 0.000001, which is already another paint.
    bool current = dr * dr + dg * dg + db * db + da * da < 1e-10f;
    // Alpha counts in the comparison above but is dropped for display.
    engine::Color opaque{mine.r, mine.g, mine.b, 1};
    if (button)
        if (auto* image = button->GetComponent<engine::ui::Image>()) image->color = current ? selectedOutlineColor : opaque;
    float s = current ? 1.2f : 1.0f;
    transform()->SetLocalScale({s, s, s});
    if (colorSwatch) colorSwatch->color = opaque;
}

}  // namespace nookery
