#pragma once
// Base of everything the canvas draws (Image, RawImage, Text): a colour, a material, whether pointers can
// hit it, and a run-time tint that selectables cross-fade (multiplied with the colour, so state colours and
// the graphic's own colour combine). Graphics draw in their canvas's hierarchy order, later in front; the
// canvas groups above multiply their alpha in and masks above clip them.
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/UIMesh.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
    ENGINE_OBJECT(Graphic, Behaviour)
public:
    Color color = Color::white();
    bool raycastTarget = true;
    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
        v("material", material_);
    }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above the object.
    Canvas* canvas() const;

    // Null: the default drawing. Setting null resets to it. Its colour multiplies into the graphic's.
    Material* material() const { return material_.get(); }
    void SetMaterial(Material* m) { material_ = m; }
    void ResetMaterial() { material_ = nullptr; }

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // The run-time tint (white by default) and its cross-fades, on unscaled or scaled time.
    Color tint() const { return tint_; }
    void SetTint(Color c);
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fade_.active; }
    void AdvanceFade(float scaledDelta, float unscaledDelta);  // by the user-interface service

    // The drawing position in its canvas in the last traversal (larger is in front); -1 when not drawn.
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }

    // Whether a pointer at a screen point inside the rectangle hits the graphic. By default it does unless a
    // canvas group above stops ray casts or the point lies outside a mask above (up to a canvas with its own
    // sorting); a subclass may answer otherwise (a hit area that ignores masks, say).
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;
    bool PassesRaycastFilters(Vector2 screenPoint, Camera* eventCamera) const;
    // The triangles to draw, in local units; the colour is applied here (tint and groups by the canvas).
    virtual void BuildMesh(const UIMeshContext& ctx, UIMesh& mesh);

    void Awake() override;
    void OnDisable() override;

protected:
    // The rectangle's colour times the material's.
    Color DrawColor() const;

private:
    Ref<Material> material_;
    Color tint_ = Color::white();
    struct Fade {
        bool active = false;
        Color from, to;
        float elapsed = 0, duration = 0;
        bool unscaled = true, useAlpha = true, useRGB = true;
    } fade_;
    int depth_ = -1;
};

}  // namespace engine::ui
