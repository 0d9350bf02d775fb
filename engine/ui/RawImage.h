#pragma once
// A texture drawn in the rectangle as it is: a sprite's picture, an image made by code (a photo, a camera
// frame) or a render texture (a camera drawing into it), with `uvRect` choosing the part shown (0..1,
// from the bottom-left; a larger rectangle repeats the texture). White without a texture.
//
//   { "type": "RawImage", "texture": "Photo_Frame", "uvRect": [0, 0, 1, 1] }
#include <memory>

#include "engine/art/Image.h"
#include "engine/art/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
    ENGINE_OBJECT(RawImage, Graphic)
public:
    Sprite* texture = nullptr;
    Ref<RenderTexture> renderTexture;
    Rect uvRect{0, 0, 1, 1};
    template <class V>
    void Fields(V& v) {
        v("texture", texture);
        v("renderTexture", renderTexture);
        v("uvRect", uvRect);
    }

    // A picture made by code; shown in preference to the others while set.
    void SetImage(std::shared_ptr<engine::Image> image) { image_ = std::move(image); }
    const std::shared_ptr<engine::Image>& image() const { return image_; }
    // The size of what is shown, in pixels (0 without a texture).
    Vector2 textureSize() const;
    void SetNativeSize();

    void BuildMesh(const UIMeshContext& ctx, UIMesh& mesh) override;

private:
    std::shared_ptr<engine::Image> image_;
};

}  // namespace engine::ui
