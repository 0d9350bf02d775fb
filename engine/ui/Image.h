#pragma once
// A sprite (or a plain colour when there is none) drawn in the rectangle:
//   Simple  stretched over the rectangle (or fitted inside it, aspect kept, with preserveAspect);
//   Sliced  nine-slice by the sprite's border: corners keep their size, edges and centre stretch;
//   Tiled   repeated at its size (the border's corners and edges kept, like sliced);
//   Filled  only a part shown: fillAmount (0..1) of the rectangle from fillOrigin, horizontally,
//           vertically or radially (a 90-degree sweep about a corner, 180 about an edge's middle, 360 about
//           the centre), clockwise or not.
// Sizes in canvas units follow the sprite's pixels per unit against the canvas's reference pixels per unit
// (100 by default), times pixelsPerUnitMultiplier.
//
//   { "type": "Image", "sprite": "UI_Panel", "imageType": "Sliced", "color": "#FFFFFF" }
//   { "type": "Image", "sprite": "UI_White", "imageType": "Filled", "fillMethod": "Radial360",
//     "fillOrigin": 2, "fillAmount": 0.25 }
#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
    ENGINE_OBJECT(Image, Graphic)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    ENGINE_NESTED_ENUM(Type, Simple, Sliced, Tiled, Filled)
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    ENGINE_NESTED_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
    // fillOrigin values for each method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    Sprite* sprite = nullptr;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1;
    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("imageType", type);
        v("preserveAspect", preserveAspect);
        v("fillCenter", fillCenter);
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount);
        v("fillClockwise", fillClockwise);
        v("fillOrigin", fillOrigin);
        v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    }

    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's size in canvas units (anchors together).
    void SetNativeSize();

    void BuildMesh(const UIMeshContext& ctx, UIMesh& mesh) override;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    Rect DrawingRect(const Rect& r) const;  // with preserveAspect
    void BuildSimple(const Rect& r, Color c, UIMesh& mesh) const;
    void BuildSliced(const Rect& r, Color c, float ppu, UIMesh& mesh) const;
    void BuildTiled(const Rect& r, Color c, float ppu, UIMesh& mesh) const;
    void BuildFilled(const Rect& r, Color c, UIMesh& mesh) const;
};

}  // namespace engine::ui
