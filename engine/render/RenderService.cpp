/*
 * Turns registered cameras, renderers and draw providers into back end draw calls. A frame hook
 * runs RenderFrame, which goes through DrawScreen to DrawCamera for the cameras and then to
 * DrawOverlays. DrawCamera queues the visible items, sorts them by group path and hands them to
 * Submit, which projects, wraps and clips their triangles. These methods share scratch buffers and
 * the current target, so a target must be set before its size is read or anything is drawn.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

Color32 ToColor32(Color c) {
    auto b = [](float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The sequence settles ties, so equal items keep one order from frame to frame. With layer and
// order equal, depth 10 draws before depth 5.
bool KeyLess(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // farther first
    return a.sequence < b.sequence;
}

bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// Rectangles that do not meet give size 0, not a negative one: x spans 0..10 and 20..25 give x0 =
// 20, x1 = 10 and width 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// `a` minus `b` as up to four disjoint rectangles.
std::vector<PixelRect> Subtract(const PixelRect& a, const PixelRect& b) {
    PixelRect i = Intersect(a, b);
    if (Empty(i)) return {a};
    // Full-width strips above and below leave the sides only the height of the overlap, so no
    // pixel falls in two pieces. A 10 by 10 square minus {4, 4, 2, 2} gives {0, 0, 10, 4}, {0, 6,
    // 10, 4}, {0, 4, 4, 2} and {6, 4, 4, 2}.
    std::vector<PixelRect> out;
    auto add = [&](PixelRect r) {
        if (!Empty(r)) out.push_back(r);
    };
    add({a.x, a.y, a.w, i.y - a.y});                      // above
    add({a.x, i.y + i.h, a.w, a.y + a.h - (i.y + i.h)});  // below
    add({a.x, i.y, i.x - a.x, i.h});                      // left
    add({i.x + i.w, i.y, a.x + a.w - (i.x + i.w), i.h});  // right
    return out;
}

// A screen rectangle (bottom-left origin) as target pixels (top-left origin).
PixelRect ToPixels(const Rect& r, int targetHeight) {
    // The edges are rounded, not the width, so neighbours that share an edge meet without a gap:
    // 0..10.4 and 10.4..20.8 become 0..10 and 10..21.
    int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.width));
    int top = static_cast<int>(std::lround(targetHeight - (r.y + r.height)));
    int bottom = static_cast<int>(std::lround(targetHeight - r.y));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

std::string NameOf(const DrawItem& item) {
    if (!item.label.empty()) return item.label;
    if (auto* c = dynamic_cast<const Component*>(item.source)) return c->gameObject()->name;
    return item.source ? item.source->name : std::string();
}

// Splits triangles whose texture coordinates leave 0..1 at the texture's seams, so the texture repeats.
class UvWrapper {
public:
    void Add(const BackendVertex& a, const BackendVertex& b, const BackendVertex& c, std::vector<BackendVertex>& v,
             std::vector<int>& idx) {
        constexpr float eps = 1e-4f;
        float u0 = std::min({a.u, b.u, c.u}), u1 = std::max({a.u, b.u, c.u});
        float v0 = std::min({a.v, b.v, c.v}), v1 = std::max({a.v, b.v, c.v});
        if (u0 >= -eps && u1 <= 1 + eps && v0 >= -eps && v1 <= 1 + eps) {
            Emit({Clamped(a), Clamped(b), Clamped(c)}, v, idx);
            return;
        }
        // The tiles run from cu0 up to but not including cu1: u from 0 to 2.5 gives tiles 0, 1 and
        // 2. The eps keeps a maximum of 2.00005 from opening a sliver in tile 2.
        int cu0 = static_cast<int>(std::floor(u0 + eps)), cu1 = static_cast<int>(std::ceil(u1 - eps));
        int cv0 = static_cast<int>(std::floor(v0 + eps)), cv1 = static_cast<int>(std::ceil(v1 - eps));
        if (static_cast<long>(cu1 - cu0) * (cv1 - cv0) > 1024) {  // absurd tiling: clamp instead
            Emit({Clamped(a), Clamped(b), Clamped(c)}, v, idx);
            return;
        }
        for (int cu = cu0; cu < cu1; ++cu)
            for (int cv = cv0; cv < cv1; ++cv) {
                std::vector<BackendVertex> poly{a, b, c};
                poly = Clip(poly, [&](const BackendVertex& p) { return p.u - float(cu); });
                poly = Clip(poly, [&](const BackendVertex& p) { return float(cu + 1) - p.u; });
                poly = Clip(poly, [&](const BackendVertex& p) { return p.v - float(cv); });
                poly = Clip(poly, [&](const BackendVertex& p) { return float(cv + 1) - p.v; });
                if (poly.size() < 3) continue;
                for (auto& p : poly) {
                    // Moves the piece into the base tile, so u 1.25 in tile 1 becomes 0.25.
                    // Clamping then removes rounding errors left by the cuts.
                    p.u -= float(cu);
                    p.v -= float(cv);
                    p = Clamped(p);
                }
                Emit(poly, v, idx);
            }
    }

private:
    static BackendVertex Clamped(BackendVertex p) {
        p.u = Mathf::Clamp01(p.u);
        p.v = Mathf::Clamp01(p.v);
        return p;
    }
    static BackendVertex Lerp(const BackendVertex& a, const BackendVertex& b, float t) {
        auto l = [t](float x, float y) { return x + (y - x) * t; };
        auto lc = [t](uint8_t x, uint8_t y) {
            return static_cast<uint8_t>(std::lround(x + (float(y) - float(x)) * t));
        };
        return {
            l(a.x, b.x),
            l(a.y, b.y),
            {lc(a.color.r, b.color.r), lc(a.color.g, b.color.g), lc(a.color.b, b.color.b), lc(a.color.a, b.color.a)},
            l(a.u, b.u),
            l(a.v, b.v)};
    }
    // Keeps the part of the polygon where side(p) >= 0.
    template <class F>
    static std::vector<BackendVertex> Clip(const std::vector<BackendVertex>& poly, F side) {
        std::vector<BackendVertex> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const BackendVertex& p = poly[i];
            const BackendVertex& q = poly[(i + 1) % poly.size()];
            float sp = side(p), sq = side(q);
            if (sp >= 0) out.push_back(p);
            // An edge that crosses the line gets a new corner there. The divisor cannot be 0,
            // because one side is at least 0 and the other below it; sp = 1 and sq = -3 give t =
            // 0.25.
            if ((sp >= 0) != (sq >= 0)) out.push_back(Lerp(p, q, sp / (sp - sq)));
        }
        return out;
    }
    static void Emit(const std::vector<BackendVertex>& poly, std::vector<BackendVertex>& v, std::vector<int>& idx) {
        // Fans out from the first corner, which works because a clipped triangle stays convex:
        // five corners give triangles 0-1-2, 0-2-3 and 0-3-4.
        int base = static_cast<int>(v.size());
        v.insert(v.end(), poly.begin(), poly.end());
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            idx.push_back(base);
            idx.push_back(base + static_cast<int>(i));
            idx.push_back(base + static_cast<int>(i) + 1);
        }
    }
};

}  // namespace

// One entry of a camera's draw queue. Sorting compares the path: the keys of the sorting groups
// around the item, followed by the item's own key.
struct RenderService::Queued {
    DrawItem item;
    std::vector<SortKey> path;
    SpriteMaskInteraction mask = SpriteMaskInteraction::None;
};

RenderService::RenderService() {
    if (Application* app = Application::Current()) recordNames = app->options().headless;
    SetBackend(std::make_unique<NullBackend>());
    hook_ = Application::AddFrameHook(FramePhase::Render, 0, [this] { RenderFrame(); });
}

// The order matters: the hook holds this and goes first, the cache is emptied while its back end
// still exists, and the back end goes before the window it may draw into.
RenderService::~RenderService() {
    Application::RemoveFrameHook(hook_);
    textures_.Clear();
    backend_.reset();
    window_.reset();
}

// The new back end must not be null. The cache lets go of the old one before the assignment
// destroys it. Texture ids made by the old back end do not carry over.
void RenderService::SetBackend(std::unique_ptr<RenderBackend> b) {
    textures_.SetBackend(nullptr);
    backend_ = std::move(b);
    textures_.SetBackend(backend_.get());
    backend_->SyncScreenSize(Screen::width(), Screen::height());
    ++backendGeneration_;
}

// The window is released last, because SetBackend destroys the back end that may still draw into
// it.
void RenderService::UseNullBackend() {
    SetBackend(std::make_unique<NullBackend>());
    window_.reset();
}

bool RenderService::UseSoftwareBackend() {
    auto b = SdlBackend::CreateSoftware(Screen::width(), Screen::height());
    if (!b) return false;
    SetBackend(std::move(b));
    window_.reset();
    return true;
}

// The window and its back end are built in locals first, so a failure at either step leaves the
// service as it was. The service keeps ownership of the returned window.
Window* RenderService::OpenWindow(const WindowOptions& options) {
    auto w = std::make_unique<Window>();
    if (!w->Open(options)) return nullptr;
    auto b = SdlBackend::CreateForWindow(w->handle());
    if (!b) return nullptr;
    Vector2Int size = b->screenSize();
    // Screen takes the size the window really got before SetBackend passes Screen's size on.
    if (size.x > 0 && size.y > 0) Screen::SetSize(size.x, size.y);
    SetBackend(std::move(b));
    window_ = std::move(w);
    Log::Info("Drawing with the " + backend_->name() + " renderer at " + std::to_string(Screen::width()) + "x" +
              std::to_string(Screen::height()));
    return window_.get();
}

// Adding twice has no effect, so nothing is drawn twice. The list owns nothing: a renderer has to
// be removed before it is destroyed. The other lists below work the same way.
void RenderService::AddRenderer(Renderer* r) {
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}
void RenderService::RemoveRenderer(Renderer* r) { std::erase(renderers_, r); }
void RenderService::AddCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderService::RemoveCamera(Camera* c) { std::erase(cameras_, c); }
void RenderService::AddMask(SpriteMask* m) {
    if (std::find(masks_.begin(), masks_.end(), m) == masks_.end()) masks_.push_back(m);
}
void RenderService::RemoveMask(SpriteMask* m) { std::erase(masks_, m); }
void RenderService::AddWorldProvider(WorldDrawProvider* p) {
    if (p && std::find(worldProviders_.begin(), worldProviders_.end(), p) == worldProviders_.end())
        worldProviders_.push_back(p);
}
void RenderService::RemoveWorldProvider(WorldDrawProvider* p) { std::erase(worldProviders_, p); }
void RenderService::AddOverlayProvider(OverlayDrawProvider* p) {
    if (p && std::find(overlayProviders_.begin(), overlayProviders_.end(), p) == overlayProviders_.end())
        overlayProviders_.push_back(p);
}
void RenderService::RemoveOverlayProvider(OverlayDrawProvider* p) { std::erase(overlayProviders_, p); }

// Lower depth comes first, and the stable sort keeps registration order for ties: depths 1, 0, 1
// come out as second, first, third.
std::vector<Camera*> RenderService::SortedCameras() const {
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

TextureId RenderService::TextureOf(RenderTexture& t) { return t.textureId(); }

// The list is walked backwards, so the last group GetComponentsInParent returns is compared first.
// Depth stays 0 here because it depends on the camera; DrawCamera fills it in.
std::vector<SortKey> RenderService::SortingGroupsOf(const GameObject& object) {
    std::vector<SortKey> out;
    auto groups = object.GetComponentsInParent<SortingGroup>();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        SortingGroup* g = *it;
        if (!g->isActiveAndEnabled()) continue;
        out.push_back({SortingLayer::GetLayerValueFromName(g->sortingLayerName), g->sortingOrder,
                       g->transform()->position(), g->GetInstanceID(), 0});
    }
    return out;
}

// The record is built aside and moved in at the end, so code that reads lastFrame_ during drawing
// still sees the previous frame whole.
void RenderService::RenderFrame() {
    ++frame_;
    backend_->ResetCounters();
    FrameRecord rec;
    rec.frame = frame_;
    DrawScreen(0, &rec);
    backend_->Present();
    rec.drawCalls = backend_->drawCalls;
    rec.triangles = backend_->triangles;
    lastFrame_ = std::move(rec);
    if (frame_ % 120 == 0) textures_.Collect();
}

// Cameras with a target texture go first, so their pictures are ready when the screen cameras show
// them. The background, the screen cameras and the overlays follow. A null record skips the
// bookkeeping.
void RenderService::DrawScreen(TextureId screenTarget, FrameRecord* record) {
    backend_->SyncScreenSize(Screen::width(), Screen::height());
    std::vector<Camera*> sorted = SortedCameras();
    for (Camera* c : sorted) {
        RenderTexture* t = c->targetTexture.get();
        if (!t) continue;
        TextureId id = TextureOf(*t);
        // A target without a texture id is passed over; going on with 0 would paint the camera
        // onto the screen.
        if (!id) continue;
        CameraRecord* cr = nullptr;
        if (record) {
            cr = &record->cameras.emplace_back();
            cr->camera = c;
            cr->name = c->gameObject()->name;
            cr->toTexture = true;
        }
        DrawCamera(*c, id, cr);
    }
    SetTarget(screenTarget);
    Vector2Int size = backend_->targetSize();
    // A camera clearing the whole screen paints over the background anyway.
    bool covered = std::any_of(sorted.begin(), sorted.end(), [&](Camera* c) {
        if (c->targetTexture || c->clearFlags != CameraClearFlags::SolidColor) return false;
        PixelRect vp = ToPixels(c->View(size).pixelRect, size.y);
        return Intersect(vp, {0, 0, size.x, size.y}) == PixelRect{0, 0, size.x, size.y};
    });
    if (!covered) backend_->Fill({0, 0, size.x, size.y}, ToColor32(background));
    for (Camera* c : sorted) {
        if (c->targetTexture) continue;
        CameraRecord* cr = nullptr;
        if (record) {
            cr = &record->cameras.emplace_back();
            cr->camera = c;
            cr->name = c->gameObject()->name;
        }
        DrawCamera(*c, screenTarget, cr);
    }
    SetTarget(screenTarget);
    DrawOverlays(record ? &record->overlay : nullptr);
}

// Draws one camera at once, without overlays, records or Present. It leaves the screen as target,
// so code in the middle of drawing must set its own again.
void RenderService::RenderCamera(Camera& camera) {
    TextureId target = 0;
    if (RenderTexture* t = camera.targetTexture.get()) {
        target = TextureOf(*t);
        if (!target) return;
    } else {
        backend_->SyncScreenSize(Screen::width(), Screen::height());
    }
    DrawCamera(camera, target, nullptr);
    SetTarget(0);
}

Image RenderService::RenderToImage() {
    backend_->SyncScreenSize(Screen::width(), Screen::height());
    Vector2Int size = backend_->screenSize();
    TextureId id = backend_->CreateTexture(size.x, size.y, true);
    if (!id) return Image(size.x, size.y);
    DrawScreen(id, nullptr);
    SetTarget(id);
    Image img = backend_->ReadPixels({0, 0, size.x, size.y});
    // The texture must stop being the target before it is destroyed.
    SetTarget(0);
    backend_->DestroyTexture(id);
    return img;
}

Image RenderService::ReadPixels(RenderTexture& t) {
    TextureId id = TextureOf(t);
    if (!id) return Image(std::max(0, t.width), std::max(0, t.height));
    SetTarget(id);
    Vector2Int size = backend_->targetSize();
    Image img = backend_->ReadPixels({0, 0, size.x, size.y});
    SetTarget(0);
    return img;
}

// currentTarget_ mirrors the back end's target so that Submit can tell when a texture would be
// drawn into itself; calling backend_->SetTarget directly would break that check.
void RenderService::SetTarget(TextureId target) {
    backend_->SetTarget(target);
    currentTarget_ = target;
}

// Whether the item paints every pixel of the viewport with opaque texels, so clearing it first is wasted.
bool RenderService::CoversOpaquely(const Queued& q, const CameraView& view, Vector2Int size,
                                   const PixelRect& viewport) {
    // A wrong yes would leave stale pixels, while a wrong no costs only one fill, so doubtful
    // cases answer false.
    if (q.mask != SpriteMaskInteraction::None || q.item.clip || q.item.batches.size() != 1) return false;
    const DrawBatch& b = q.item.batches.front();
    if (b.blend == BlendMode::Additive || !b.texture.image || b.texture.silhouette || b.texture.renderTexture ||
        b.vertices.size() != 4 || !textures_.IsOpaque(b.texture.image))
        return false;
    Vector3 s[4];
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = b.vertices[i];
        if (v.color.a < 1 || v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1) return false;
        s[i] = view.WorldToScreen(v.position);
        // Submit drops triangles with a corner before the near plane, so such a quad would leave a
        // hole.
        if (s[i].z < view.nearClip) return false;
    }
    // The box test rejects turned quads: with corners (5, 0), (10, 5), (5, 10) and (0, 5) the box
    // is 0..10, and x = 5 lies on neither side.
    float x0 = std::min({s[0].x, s[1].x, s[2].x, s[3].x}), x1 = std::max({s[0].x, s[1].x, s[2].x, s[3].x});
    float y0 = std::min({s[0].y, s[1].y, s[2].y, s[3].y}), y1 = std::max({s[0].y, s[1].y, s[2].y, s[3].y});
    constexpr float eps = 1e-3f;
    for (auto& p : s)  // axis-aligned: every corner on the box
        if ((std::fabs(p.x - x0) > eps && std::fabs(p.x - x1) > eps) ||
            (std::fabs(p.y - y0) > eps && std::fabs(p.y - y1) > eps))
            return false;
    float top = float(size.y) - y1, bottom = float(size.y) - y0;
    return x0 <= float(viewport.x) && x1 >= float(viewport.x + viewport.w) && top <= float(viewport.y) &&
           bottom >= float(viewport.y + viewport.h);
}

void RenderService::DrawCamera(Camera& camera, TextureId target, CameraRecord* record) {
    SetTarget(target);
    Vector2Int size = backend_->targetSize();
    if (size.x <= 0 || size.y <= 0) return;
    CameraView view = camera.View(size);
    PixelRect viewport = Intersect(ToPixels(view.pixelRect, size.y), {0, 0, size.x, size.y});
    if (Empty(viewport)) return;

    // The frame's buffers are kept from camera to camera; a camera drawn from inside another's drawing gets
    // its own.
    std::vector<Queued> ownQueue;
    std::vector<uint32_t> ownOrder;
    std::vector<Renderer*> ownRenderers;
    bool nested = drawingCamera_;
    drawingCamera_ = true;
    // Puts the flag back to its value on entry on every way out, so a nested camera does not end
    // the outer one's claim on the buffers.
    struct Done {
        bool& flag;
        bool keep;
        ~Done() { flag = keep; }
    } done{drawingCamera_, nested};
    // A callback may call RenderCamera while queue_ is being filled; sharing it would clear the
    // queue and leave the reference q below dangling.
    std::vector<Queued>& queue = nested ? ownQueue : queue_;
    std::vector<uint32_t>& order = nested ? ownOrder : order_;
    std::vector<Renderer*>& renderers = nested ? ownRenderers : renderersScratch_;
    queue.clear();
    // Loops over a copy, since BuildDrawItem may add or remove renderers and invalidate iterators
    // into renderers_.
    renderers = renderers_;
    for (Renderer* r : renderers) {
        if (!r->isActiveAndEnabled() || !camera.Sees(r->gameObject()->layer)) continue;
        Bounds b = r->bounds();
        if (!view.IsVisible(b)) continue;
        r->MarkVisible(frame_);
        Queued& q = queue.emplace_back();
        q.item.key = {r->sortingLayerValue(), r->sortingOrder, b.center, r->GetInstanceID(), 0};
        q.item.bounds = b;
        q.item.source = r;
        q.item.groups = SortingGroupsOf(*r->gameObject());
        World::SafeCall(r, "BuildDrawItem", [&] { r->BuildDrawItem(view, q.item); });
        if (q.item.batches.empty()) {
            queue.pop_back();
            continue;
        }
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) q.mask = sr->maskInteraction;
    }
    std::vector<WorldDrawProvider*> providers = worldProviders_;
    for (WorldDrawProvider* p : providers) {
        std::vector<DrawItem> items;
        p->CollectWorldItems(camera, items);
        for (auto& it : items) {
            if (it.batches.empty() || (it.bounds && !view.IsVisible(*it.bounds))) continue;
            queue.emplace_back().item = std::move(it);
        }
    }
    for (auto& q : queue) {
        q.path = q.item.groups;
        q.path.push_back(q.item.key);
        // Each key gets its depth from this camera's view, so a group is placed by its own
        // position, not by those of its members.
        for (auto& k : q.path) k.depth = view.ToLocal(k.point).z;
        q.item.key.depth = q.path.back().depth;
    }
    order.resize(queue.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // The first differing key decides, which keeps a group together: a member of order 99 in a
    // group of order 1 has the path 1, 99 and draws before a loose item of order 2. If one path is
    // the start of the other, the shorter goes first. Only indices are moved, not the items.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t ia, uint32_t ib) {
        const Queued& a = queue[ia];
        const Queued& b = queue[ib];
        size_t n = std::min(a.path.size(), b.path.size());
        for (size_t i = 0; i < n; ++i) {
            if (KeyLess(a.path[i], b.path[i])) return true;
            if (KeyLess(b.path[i], a.path[i])) return false;
        }
        return a.path.size() < b.path.size();
    });

    // A nested RenderCamera leaves the screen as target, so this camera's target is set again
    // before the fill.
    SetTarget(target);
    if (camera.clearFlags == CameraClearFlags::SolidColor &&
        !(!order.empty() && CoversOpaquely(queue[order.front()], view, size, viewport)))
        backend_->Fill(viewport, ToColor32(camera.backgroundColor));
    if (record) record->items.reserve(order.size());
    for (uint32_t i : order) {
        Queued& q = queue[i];
        DrawRecord rec;
        std::vector<PixelRect> regions;
        bool masked = q.mask != SpriteMaskInteraction::None;
        if (masked) {
            // Masks are matched against the item's own layer and order, not its groups'. An item
            // with no region left is not recorded either.
            regions = MaskRegions(q.item.key.layer, q.item.key.order, view, size, viewport,
                                  q.mask == SpriteMaskInteraction::VisibleInsideMask);
            if (regions.empty()) continue;
        }
        Submit(q.item, &view, size, viewport, masked ? &regions : nullptr, record ? &rec : nullptr);
        if (record) record->items.push_back(std::move(rec));
    }
}

// Reduces the masks to disjoint pixel rectangles, each mask counting as the bounding box of its
// projected corners. When no mask applies, inside gives an empty list and hides the item, while
// outside gives the whole viewport.
std::vector<PixelRect> RenderService::MaskRegions(int layer, int order, const CameraView& view, Vector2Int size,
                                                  const PixelRect& viewport, bool inside) {
    std::vector<PixelRect> covered;  // disjoint
    for (SpriteMask* m : masks_) {
        if (!m->isActiveAndEnabled() || !m->sprite || !m->Covers(layer, order)) continue;
        Vector3 c[4];
        m->WorldCorners(c);
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& p : c) {
            Vector3 s = view.WorldToScreen(p);
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
        PixelRect r = Intersect(ToPixels(Rect::MinMax(x0, y0, x1, y1), size.y), viewport);
        if (Empty(r)) continue;
        // Cuts away what earlier masks cover, since Submit draws once for each region and an
        // overlap would blend twice. Masks {0, 0, 10, 10} and {5, 0, 10, 10} leave {10, 0, 5, 10}
        // for the second.
        std::vector<PixelRect> pieces{r};
        for (auto& d : covered) {
            std::vector<PixelRect> next;
            for (auto& p : pieces)
                for (auto& s : Subtract(p, d)) next.push_back(s);
            pieces = std::move(next);
        }
        covered.insert(covered.end(), pieces.begin(), pieces.end());
    }
    if (inside) return covered;
    std::vector<PixelRect> outside{viewport};
    for (auto& d : covered) {
        std::vector<PixelRect> next;
        for (auto& p : outside)
            for (auto& s : Subtract(p, d)) next.push_back(s);
        outside = std::move(next);
    }
    return outside;
}

// Lower overlayOrder draws first and so lies underneath; ties keep registration order. With no
// view, Submit takes positions as screen pixels from the bottom-left.
void RenderService::DrawOverlays(std::vector<DrawRecord>* record) {
    std::vector<OverlayDrawProvider*> providers = overlayProviders_;
    std::stable_sort(providers.begin(), providers.end(), [](OverlayDrawProvider* a, OverlayDrawProvider* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    Vector2Int size = backend_->targetSize();
    PixelRect full{0, 0, size.x, size.y};
    for (OverlayDrawProvider* p : providers) {
        std::vector<DrawItem> items;
        p->CollectOverlayItems(items);
        for (auto& item : items) {
            DrawRecord rec;
            Submit(item, nullptr, size, full, nullptr, record ? &rec : nullptr);
            if (record) record->push_back(std::move(rec));
        }
    }
}

TextureId RenderService::Resolve(const DrawTexture& t, TextureId drawingInto) {
    if (t.renderTexture) {
        TextureId id = TextureOf(*t.renderTexture);
        if (id && id == drawingInto) {
            Log::Once(LogLevel::Warning, "render:self", "A render texture cannot be drawn into itself; skipped");
            return 0;
        }
        return id;
    }
    if (t.image) return textures_.Get(t.image, t.silhouette);
    return 0;
}

void RenderService::Submit(const DrawItem& item, const CameraView* view, Vector2Int size, const PixelRect& viewport,
                           const std::vector<PixelRect>* regions, DrawRecord* record) {
    PixelRect base = viewport;
    if (item.clip) base = Intersect(base, ToPixels(*item.clip, size.y));
    if (Empty(base)) return;
    float rx0 = 1e30f, ry0 = 1e30f, rx1 = -1e30f, ry1 = -1e30f;
    int triangles = 0;
    for (const DrawBatch& batch : item.batches) {
        // Tells a batch without a texture, drawn with id 0, from one whose texture could not be
        // resolved, which is skipped.
        bool wantsTexture = batch.texture.image || batch.texture.renderTexture;
        TextureId tex = wantsTexture ? Resolve(batch.texture, currentTarget_) : 0;
        if (wantsTexture && !tex) continue;
        size_t n = batch.vertices.size();
        std::vector<BackendVertex>& projected = projected_;
        std::vector<float>& depth = depth_;
        projected.resize(n);
        depth.assign(n, 1.0f);
        for (size_t i = 0; i < n; ++i) {
            const DrawVertex& dv = batch.vertices[i];
            Vector3 s = view ? view->WorldToScreen(dv.position) : dv.position;
            if (view) depth[i] = s.z;
            projected[i] = {s.x, float(size.y) - s.y, ToColor32(dv.color), dv.uv.x, dv.uv.y};
        }
        // Triangles before the near plane are dropped; texture coordinates outside 0..1 split at the seams.
        bool inRange = true;
        for (auto& v : projected)
            if (v.u < -1e-4f || v.u > 1 + 1e-4f || v.v < -1e-4f || v.v > 1 + 1e-4f) inRange = false;
        std::vector<BackendVertex>& verts = wrapped_;
        std::vector<int>& idx = indices_;
        verts.clear();
        idx.clear();
        // Values within the tolerance are pulled in to 0..1, which the back end requires: 1.00005
        // becomes 1.
        if (inRange) {
            for (auto& v : projected) {
                v.u = Mathf::Clamp01(v.u);
                v.v = Mathf::Clamp01(v.v);
            }
        }
        UvWrapper wrap;
        // Drops an unfinished last triangle: 8 indices give 8 - 2 = 6.
        size_t count = batch.indices.empty() ? n - n % 3 : batch.indices.size() - batch.indices.size() % 3;
        for (size_t t = 0; t < count; t += 3) {
            size_t a = batch.indices.empty() ? t : static_cast<size_t>(batch.indices[t]);
            size_t b = batch.indices.empty() ? t + 1 : static_cast<size_t>(batch.indices[t + 1]);
            size_t c = batch.indices.empty() ? t + 2 : static_cast<size_t>(batch.indices[t + 2]);
            // A negative index becomes a huge size_t in the cast, so this one test catches both
            // ends.
            if (a >= n || b >= n || c >= n) {
                Log::Once(LogLevel::Error, "render:index:" + NameOf(item),
                          "Draw item \"" + NameOf(item) + "\" has a triangle index outside its vertices; skipped");
                continue;
            }
            if (view && (depth[a] < view->nearClip || depth[b] < view->nearClip || depth[c] < view->nearClip)) continue;
            // In range, the indices keep sharing the projected vertices; otherwise Add writes new
            // vertices to verts, and idx refers to those.
            if (inRange) {
                for (size_t k : {a, b, c}) idx.push_back(static_cast<int>(k));
            } else {
                wrap.Add(projected[a], projected[b], projected[c], verts, idx);
            }
            // Measures the triangle before clipping and turns y back to a bottom-left origin, so
            // screenRect can reach beyond the clip.
            for (size_t k : {a, b, c}) {
                rx0 = std::min(rx0, projected[k].x);
                rx1 = std::max(rx1, projected[k].x);
                ry0 = std::min(ry0, float(size.y) - projected[k].y);
                ry1 = std::max(ry1, float(size.y) - projected[k].y);
            }
            ++triangles;
        }
        if (idx.empty()) continue;
        const std::vector<BackendVertex>& drawn = inRange ? projected : verts;
        if (regions) {
            // Each region is a separate draw call, so the back end's triangle count can exceed the
            // record's: a quad through two regions counts 4 triangles in NullBackend and 2 in the
            // record.
            for (const PixelRect& r : *regions) {
                PixelRect clip = Intersect(base, r);
                if (!Empty(clip)) backend_->DrawGeometry(tex, drawn, idx, batch.blend, &clip);
            }
        } else {
            backend_->DrawGeometry(tex, drawn, idx, batch.blend, &base);
        }
    }
    if (record) {
        if (recordNames) record->name = NameOf(item);
        record->source = item.source;
        record->layer = item.key.layer;
        record->order = item.key.order;
        record->depth = item.key.depth;
        record->triangles = triangles;
        // With no triangles the limits still hold their 1e30 starting values, so the rectangle is
        // left alone.
        if (triangles > 0) record->screenRect = Rect::MinMax(rx0, ry0, rx1, ry1);
    }
}

}  // namespace engine
