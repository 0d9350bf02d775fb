#pragma once
// A texture cameras can draw into (Camera::targetTexture), drawable itself, with its pixels readable into an
// image. As a data asset (assets/data/<path>.json): { "type": "RenderTexture", "width": 512, "height": 512 }.
#include <cstdint>

#include "engine/art/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/resources/Asset.h"

namespace engine {

class RenderTexture : public Asset {
    ENGINE_OBJECT(RenderTexture, Asset)
public:
    int width = 256;
    int height = 256;
    template <class V>
    void Fields(V& v) {
        v("width", width);
        v("height", height);
    }
    ~RenderTexture() override;

    // A render texture owned by the world (destroy it with engine::Destroy when done).
    static RenderTexture* Create(int width, int height, const std::string& name = "RenderTexture");
    // Changes the size (the contents are lost).
    void SetSize(int w, int h);

    // The pixels as last drawn (transparent on the null back end).
    Image ReadPixels();
    // The back-end texture, made (or remade after a size or back-end change) on demand; 0 when it failed.
    TextureId textureId();
    void Release();

private:
    TextureId id_ = 0;
    uint64_t backendGeneration_ = 0;
    int madeWidth_ = 0, madeHeight_ = 0;
};

}  // namespace engine
