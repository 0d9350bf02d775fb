#pragma once
// A back end that draws nothing: for logic tests and servers. Textures only remember their sizes; pixel reads
// give transparent images of the right size. Draw calls and triangles are still counted.
#include <map>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
    BackendKind kind() const override { return BackendKind::Null; }
    std::string name() const override { return "null"; }
    void SyncScreenSize(int width, int height) override { screen_ = {width, height}; }
    Vector2Int screenSize() const override { return screen_; }
    TextureId CreateTexture(int width, int height, bool target) override;
    void UpdateTexture(TextureId, const Image&) override {}
    void DestroyTexture(TextureId id) override { sizes_.erase(id); }
    Vector2Int TextureSize(TextureId id) const override;
    void SetTarget(TextureId target) override { target_ = target; }
    Vector2Int targetSize() const override { return target_ ? TextureSize(target_) : screen_; }
    void Fill(const PixelRect&, Color32) override {}
    void DrawGeometry(TextureId, std::span<const BackendVertex>, std::span<const int> indices, BlendMode,
                      const PixelRect*) override;
    Image ReadPixels(const PixelRect& area) override { return Image(area.w, area.h); }
    void Present() override {}

    size_t textureCount() const { return sizes_.size(); }

private:
    std::map<TextureId, Vector2Int> sizes_;
    TextureId next_ = 1;
    TextureId target_ = 0;
    Vector2Int screen_{1280, 720};
};

}  // namespace engine
