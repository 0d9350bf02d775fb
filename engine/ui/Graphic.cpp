/*
 * Finds a graphic's canvas, decides whether a pointer reaches it, builds its plain quad and runs
 * its tint fades. CrossFadeColor records a fade and hands the graphic to UIService, and
 * AdvanceFade then moves the tint on from the elapsed time. Raycast defers to a walk up the
 * parents that stops at the first group or mask to refuse the point.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

ENGINE_REGISTER(Graphic)

RectTransform* Graphic::rectTransform() const { return As<RectTransform>(transform()); }

Canvas* Graphic::canvas() const {
    // The search starts at the graphic's own object, and a disabled canvas is passed over in
    // favour of one higher up.
    for (Transform* t = transform(); t; t = t->parent())
        for (Component* k : t->gameObject()->components())
            if (Canvas* c = As<Canvas>(k); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Graphic::SetTint(Color c) {
    // Dropping the fade first keeps the next AdvanceFade from overwriting the colour set here.
    fade_.active = false;
    tint_ = c;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color to = target;
    // Channels left out keep their present tint: with tint (1, 1, 1, 0.5), target alpha 0 and
    // useRGB false, the fade runs to (1, 1, 1, 0).
    if (!useRGB) to = {tint_.r, tint_.g, tint_.b, target.a};
    if (!useAlpha) to.a = tint_.a;
    if (duration <= 0 || !gameObject()->activeInHierarchy()) {
        SetTint(to);
        return;
    }
    // A running fade is still replaced when the tint already equals the target, or it would carry
    // the tint away again.
    if (tint_ == to && !fade_.active) return;
    // Starting from the current tint lets a fade that interrupts another continue without a jump.
    fade_ = {true, tint_, to, 0, duration, ignoreTimeScale, useAlpha, useRGB};
    UIService::Get().AddFade(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color{tint_.r, tint_.g, tint_.b, alpha}, duration, ignoreTimeScale, true, false);
}

void Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
    if (!fade_.active) return;
    fade_.elapsed += fade_.unscaled ? unscaledDelta : scaledDelta;
    float t = fade_.duration > 0 ? Mathf::Clamp01(fade_.elapsed / fade_.duration) : 1.0f;
    tint_ = Color::Lerp(fade_.from, fade_.to, t);
    if (t >= 1) fade_.active = false;
}

bool Graphic::Raycast(Vector2 sp, Camera* cam) const { return PassesRaycastFilters(sp, cam); }

bool Graphic::PassesRaycastFilters(Vector2 sp, Camera* cam) const {
    bool ignoreGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (Component* c : t->gameObject()->components()) {
            if (Canvas* canvas = As<Canvas>(c)) {
                // The flag, not an immediate break, lets the remaining components of this object
                // be checked before the walk ends.
                if (canvas->isActiveAndEnabled() && canvas->overrideSorting) stop = true;
            } else if (CanvasGroup* g = As<CanvasGroup>(c)) {
                // Once a group has set ignoreParentGroups, later groups no longer count, but masks
                // further up still do.
                if (!g->isActiveAndEnabled() || ignoreGroups) continue;
                if (!g->blocksRaycasts) return false;
                if (g->ignoreParentGroups) ignoreGroups = true;
            } else if (As<Mask>(c) || As<RectMask2D>(c)) {
                if (!static_cast<Behaviour*>(c)->isActiveAndEnabled()) continue;
                if (!RectTransformUtility::RectangleContainsScreenPoint(As<RectTransform>(t), sp, cam)) return false;
            }
        }
        if (stop) break;
    }
    return true;
}

Color Graphic::DrawColor() const { return material() ? color * material()->color : color; }

void Graphic::BuildMesh(const UIMeshContext&, UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddQuad(r.min(), r.max(), DrawColor());
}

void Graphic::Awake() { EnsureRectTransform(this); }

void Graphic::OnDisable() {
    // A fade in flight lands at once, as it would have by the time the graphic shows again.
    if (fade_.active) {
        tint_ = fade_.to;
        fade_.active = false;
    }
}

}  // namespace engine::ui
