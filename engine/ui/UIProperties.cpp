// The user interface's animatable properties (tweens and animator curves), and the sprite renderer's:
//   Graphic (Image, RawImage, Text): "color", "alpha";  Image: "fillAmount", "sprite";
//   CanvasGroup: "alpha";  RectTransform: "anchoredPosition", "sizeDelta", "anchorMin", "anchorMax", "pivot"
//   (and the Transform's "localScale", "localPosition", ...);  SpriteRenderer: "color", "alpha", "sprite".
// So Tween::Fade(image, 0, 1), Tween::Size(rect, {200, 80}, 0.3f) and animator curves on these work.
#include "engine/art/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AnimatableProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Sprites are animated by name, so no sprite reads as an empty string, and SpriteNamed turns an
// empty string back into null without a lookup.
std::string SpriteName(Sprite* s) { return s ? s->name() : std::string(); }
Sprite* SpriteNamed(const std::string& n) { return n.empty() ? nullptr : Sprite::Find(n); }

// Pairs each property name with a getter and a setter for one component type. It returns a value
// only so that a constant's initialiser can run it.
bool RegisterAll() {
    using AP = AnimatableProperties;
    AP::Register<Graphic, Color>("color", [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
    // Shares storage with "color": setting the alpha leaves red, green and blue alone, but setting
    // the colour replaces the alpha too, so when both are animated at once the later write wins.
    AP::Register<Graphic, float>("alpha", [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; });
    // Goes through the setter, unlike the colour, which is a plain field write.
    AP::Register<Image, float>(
        "fillAmount", [](Image& i) { return i.fillAmount; }, [](Image& i, float f) { i.SetFillAmount(f); });
    AP::Register<Image, std::string>(
        "sprite", [](Image& i) { return SpriteName(i.sprite); }, [](Image& i, std::string n) { i.sprite = SpriteNamed(n); });
    // Stored as given; UIService clamps it to 0..1 when it collects the canvas, so an overshooting
    // curve value of 1.2 draws as 1.
    AP::Register<CanvasGroup, float>(
        "alpha", [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
    // The RectTransform properties are read and written through its accessors as whole vectors, so
    // x and y change together.
    AP::Register<RectTransform, Vector2>(
        "anchoredPosition", [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
    AP::Register<RectTransform, Vector2>(
        "sizeDelta", [](RectTransform& r) { return r.sizeDelta(); }, [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
    AP::Register<RectTransform, Vector2>(
        "anchorMin", [](RectTransform& r) { return r.anchorMin(); }, [](RectTransform& r, Vector2 v) { r.SetAnchorMin(v); });
    AP::Register<RectTransform, Vector2>(
        "anchorMax", [](RectTransform& r) { return r.anchorMax(); }, [](RectTransform& r, Vector2 v) { r.SetAnchorMax(v); });
    AP::Register<RectTransform, Vector2>(
        "pivot", [](RectTransform& r) { return r.pivot(); }, [](RectTransform& r, Vector2 v) { r.SetPivot(v); });
    // The sprite renderer's, unless the render module registered them.
    if (!AP::Find(TypeOf<SpriteRenderer>(), "color") ||
        AP::Find(TypeOf<SpriteRenderer>(), "color")->owner != &TypeOf<SpriteRenderer>())
        AP::Register<SpriteRenderer, Color>(
            "color", [](SpriteRenderer& r) { return r.color; }, [](SpriteRenderer& r, Color c) { r.color = c; });
    // A match counts only if SpriteRenderer itself owns it: one found under another owner does not
    // stop the registration here.
    if (!AP::Find(TypeOf<SpriteRenderer>(), "alpha") ||
        AP::Find(TypeOf<SpriteRenderer>(), "alpha")->owner != &TypeOf<SpriteRenderer>())
        AP::Register<SpriteRenderer, float>(
            "alpha", [](SpriteRenderer& r) { return r.color.a; }, [](SpriteRenderer& r, float a) { r.color.a = a; });
    if (!AP::Find(TypeOf<SpriteRenderer>(), "sprite") ||
        AP::Find(TypeOf<SpriteRenderer>(), "sprite")->owner != &TypeOf<SpriteRenderer>())
        AP::Register<SpriteRenderer, std::string>(
            "sprite", [](SpriteRenderer& r) { return SpriteName(r.sprite); },
            [](SpriteRenderer& r, std::string n) { r.sprite = SpriteNamed(n); });
    return true;
}

// Runs RegisterAll once while the program's static objects are initialised, so nothing has to call
// it.
const bool registered = RegisterAll();

}  // namespace
}  // namespace engine::ui
