#pragma once
// The SDL_Renderer back ends: the software renderer drawing into an off-screen frame (headless runs,
// screenshots, pixel tests; needs no display), or a window's renderer (hardware when available, software
// otherwise).
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ScaledCopyCache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// An axis-aligned rectangle of one colour whose texture coordinates run along its sides: drawn as a copy,
// which SDL does much faster than triangles (on the software renderer above all).
struct AlignedQuad {
    float x, y, w, h;      // target pixels
    float u0, v0, u1, v1;  // at the left/top and right/bottom
    Color32 color;
};

class SdlBackend : public RenderBackend {
public:
    // Null (and a log line) when SDL cannot make the renderer.
    static std::unique_ptr<SdlBackend> CreateSoftware(int width, int height);
    static std::unique_ptr<SdlBackend> CreateForWindow(SDL_Window* window);
    ~SdlBackend() override;

    BackendKind kind() const override { return kind_; }
    std::string name() const override { return name_; }
    void SyncScreenSize(int width, int height) override;
    Vector2Int screenSize() const override;
    TextureId CreateTexture(int width, int height, bool target) override;
    void UpdateTexture(TextureId id, const Image& image) override;
    void DestroyTexture(TextureId id) override;
    Vector2Int TextureSize(TextureId id) const override;
    void SetTarget(TextureId target) override;
    Vector2Int targetSize() const override;
    void Fill(const PixelRect& area, Color32 color) override;
    void DrawGeometry(TextureId texture, std::span<const BackendVertex> vertices, std::span<const int> indices,
                      BlendMode blend, const PixelRect* clip) override;
    Image ReadPixels(const PixelRect& area) override;
    void Present() override;

    // Software renderers draw stretched or mirrored sprites from copies at their drawn size.
    ScaledCopyCache& scaledCopies() { return copies_; }

private:
    SdlBackend();
    void SetClip(const PixelRect* clip);
    void DrawQuad(SDL_Texture* t, TextureId texture, const AlignedQuad& q);
    SDL_Texture* ScaledCopy(SDL_Texture* t, TextureId texture, const SDL_Rect& src, int w, int h, int flip);
    SDL_Texture* Find(TextureId id) const;

    BackendKind kind_ = BackendKind::Software;
    std::string name_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // software: a tiny surface the renderer is bound to
    SDL_Texture* frame_ = nullptr;    // software: the screen target
    SDL_Window* window_ = nullptr;
    Vector2Int frameSize_{0, 0};
    std::map<TextureId, SDL_Texture*> textures_;
    TextureId next_ = 1;
    TextureId target_ = 0;
    bool clipValid_ = false;
    bool clipOn_ = false;
    PixelRect clip_;
    bool softwareDrawing_ = true;  // the SDL software renderer (off screen or in a window)
    std::set<TextureId> targets_;  // render targets change as they are drawn into: never copied
    std::set<TextureId> opaque_;   // every texel opaque (as last uploaded)
    ScaledCopyCache copies_;
    std::vector<unsigned char> scratch_;  // SDL vertices
    std::vector<AlignedQuad> quads_;
};

}  // namespace engine
