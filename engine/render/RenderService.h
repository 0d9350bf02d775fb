#pragma once
// The renderer of one application: owns the back end (null until told otherwise; software for headless
// frames; a window) and the texture cache, and draws each frame in the Render phase:
//   1. enabled cameras with a target texture, by depth, into their textures;
//   2. the screen: cleared to `background`, then the other enabled cameras by depth, each into its viewport;
//   3. overlay providers (the UI canvas) over everything, by their order;
//   4. the window shows the frame.
// For each camera it gathers the draw items of the renderers it sees (enabled, on active objects, layer in the
// culling mask, bounds in view) and of the world providers, sorts them (DrawItem.h) and submits them.
//
// Other modules plug in through WorldDrawProvider and OverlayDrawProvider (DrawProvider.h).
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/DrawProvider.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"

namespace engine {

class Camera;
class GameObject;
class Renderer;
class RenderTexture;
class SpriteMask;
struct CameraView;

class RenderService : public Service {
public:
    static RenderService& Get() { return Application::GetService<RenderService>(); }
    static RenderService* TryGet() { return Application::TryGetService<RenderService>(); }
    RenderService();
    ~RenderService() override;

    // Back ends. Changing it drops every texture (they are made again on the next use).
    void UseNullBackend();
    bool UseSoftwareBackend();                              // false (logged) when SDL cannot make it
    Window* OpenWindow(const WindowOptions& options = {});  // null (logged) when no window can be opened
    Window* window() const { return window_.get(); }
    RenderBackend& backend() { return *backend_; }
    uint64_t backendGeneration() const { return backendGeneration_; }

    // Registration (components do this themselves when enabled and disabled).
    void AddRenderer(Renderer* r);
    void RemoveRenderer(Renderer* r);
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddMask(SpriteMask* m);
    void RemoveMask(SpriteMask* m);
    // Providers must be removed before they are destroyed.
    void AddWorldProvider(WorldDrawProvider* p);
    void RemoveWorldProvider(WorldDrawProvider* p);
    void AddOverlayProvider(OverlayDrawProvider* p);
    void RemoveOverlayProvider(OverlayDrawProvider* p);

    const std::vector<Camera*>& cameras() const { return cameras_; }  // in enabling order
    std::vector<Camera*> SortedCameras() const;                       // in drawing order
    size_t rendererCount() const { return renderers_.size(); }

    // The frame (run by the Render phase hook).
    void RenderFrame();
    // One camera now, into its target texture or onto the screen.
    void RenderCamera(Camera& camera);
    // The screen as a frame drawn now would show it (every camera and overlay), without showing it.
    Image RenderToImage();
    Image ReadPixels(RenderTexture& texture);
    TextureId TextureOf(RenderTexture& texture);

    // The keys of the enabled sorting groups enclosing an object, outermost first (for DrawItem::groups).
    static std::vector<SortKey> SortingGroupsOf(const GameObject& object);

    const FrameRecord& lastFrame() const { return lastFrame_; }
    uint64_t frameNumber() const { return frame_; }
    TextureCache& textures() { return textures_; }

    Color background = Color::black();  // screen areas no camera clears
    // Whether frame records name their items (labels, object names): on in headless runs, where tests and
    // tools read them; a window's frames skip the work unless asked.
    bool recordNames = false;

private:
    struct Queued;
    void SetBackend(std::unique_ptr<RenderBackend> b);
    void DrawScreen(TextureId screenTarget, FrameRecord* record);
    void DrawCamera(Camera& camera, TextureId target, CameraRecord* record);
    void DrawOverlays(std::vector<DrawRecord>* record);
    void Submit(const DrawItem& item, const CameraView* view, Vector2Int targetSize, const PixelRect& viewport,
                const std::vector<PixelRect>* regions, DrawRecord* record);
    std::vector<PixelRect> MaskRegions(int layer, int order, const CameraView& view, Vector2Int targetSize,
                                       const PixelRect& viewport, bool inside);
    void SetTarget(TextureId target);
    bool CoversOpaquely(const Queued& q, const CameraView& view, Vector2Int size, const PixelRect& viewport);
    TextureId Resolve(const DrawTexture& t, TextureId drawingInto);

    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<Window> window_;
    TextureCache textures_;
    uint64_t backendGeneration_ = 1;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteMask*> masks_;
    std::vector<WorldDrawProvider*> worldProviders_;
    std::vector<OverlayDrawProvider*> overlayProviders_;
    FrameRecord lastFrame_;
    uint64_t frame_ = 0;
    int hook_ = 0;
    TextureId currentTarget_ = 0;
    std::vector<BackendVertex> projected_, wrapped_;  // Submit's, per batch
    std::vector<float> depth_;
    std::vector<int> indices_;
    // Per-frame buffers kept between frames.
    bool drawingCamera_ = false;
    std::vector<Queued> queue_;
    std::vector<uint32_t> order_;
    std::vector<Renderer*> renderersScratch_;
};

}  // namespace engine
