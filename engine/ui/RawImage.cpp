/*
 * Draws one quad over the element's rectangle, textured from the first source that is set:
 * code-made image, render texture, then sprite. textureSize and BuildMesh must keep this same
 * order, or the native size would belong to a different picture than the one drawn.
 */
#include "engine/ui/RawImage.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER(RawImage)

Vector2 RawImage::textureSize() const {
    if (image_) return {float(image_->width()), float(image_->height())};
    if (renderTexture) return {float(renderTexture->width), float(renderTexture->height)};
    if (texture) return {float(texture->width()), float(texture->height())};
    return {};
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    Vector2 s = textureSize();
    if (!rt || s.x <= 0 || s.y <= 0) return;
    // With both anchors together the size delta is the whole size, so it can be set in pixels
    // below.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s.x * uvRect.width, s.y * uvRect.height});
}

void RawImage::BuildMesh(const UIMeshContext&, UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    if (image_)
        mesh.texture.image = image_;
    else if (renderTexture)
        mesh.texture.renderTexture = renderTexture;
    else if (texture)
        mesh.texture.image = texture->imagePtr();
    // uvRect runs from the bottom-left; the renderer's v runs from the top.
    Vector4 uv{uvRect.x, 1 - (uvRect.y + uvRect.height), uvRect.x + uvRect.width, 1 - uvRect.y};
    // A uvRect with y 0.25 and height 0.5 gives v from 0.25 to 0.75.
    mesh.AddQuad(r.min(), r.max(), DrawColor(), uv);
}

}  // namespace engine::ui
