/*
 * Turns the live particles of the system on the same object into textured quads inside draw items.
 * Cameras ask through CollectWorldItems, the screen overlay pass through CollectOverlayItems and a
 * canvas host through BuildOverlayItems, and they all end in FillBatches. While overlayHost()
 * gives a host, the first two return early, so particles are not drawn twice. The host is looked
 * up on enable and again in LateUpdate, and given up on disable.
 */
#include "engine/fx/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/ParticleOverlayHost.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderService.h"
#include "engine/render/SortingLayer.h"

namespace engine {

ENGINE_REGISTER(ParticleSystemRenderer)

namespace {

// Held in a function-local static, so it is constructed on first use, whatever order the program's
// statics start in. It stays empty until a finder is installed, and RefreshHost reads an empty one
// as "no host".
ParticleSystemRenderer::HostFinder& Finder() {
    static ParticleSystemRenderer::HostFinder finder;
    return finder;
}

}  // namespace

void ParticleSystemRenderer::SetOverlayHostFinder(HostFinder finder) { Finder() = std::move(finder); }

// Built on the first call and shared afterwards, so consecutive dots have the same image pointer
// and stay in one batch in FillBatches. Distances run from pixel centres, with 1 at the middle of
// an edge: alpha is full out to 0.55, about half at 0.775 and zero from 1 outwards, which leaves
// the corners clear.
const std::shared_ptr<Image>& ParticleSystemRenderer::DefaultDot() {
    static const std::shared_ptr<Image> dot = [] {
        constexpr int n = 32;
        auto img = std::make_shared<Image>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (float(x) + 0.5f - n / 2.0f) / (n / 2.0f), dy = (float(y) + 0.5f - n / 2.0f) / (n / 2.0f);
                float d = std::sqrt(dx * dx + dy * dy);
                float a = 1.0f - Mathf::SmoothStep(0, 1, Mathf::InverseLerp(0.55f, 1.0f, d));
                img->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
            }
        return img;
    }();
    return dot;
}

ParticleSystem* ParticleSystemRenderer::system() const { return GetComponent<ParticleSystem>(); }

// host_ is a raw pointer and would dangle once a host object is destroyed; hostLife_ reads null
// then, which hides it. The flag is needed because hostLife_ is also null for a live host that is
// not an Object. Read the host through here rather than from host_.
ParticleOverlayHost* ParticleSystemRenderer::overlayHost() const {
    if (hostIsObject_ && !hostLife_) return nullptr;
    return host_;
}

void ParticleSystemRenderer::OnEnable() {
    RenderService& rs = RenderService::Get();
    rs.AddWorldProvider(this);
    rs.AddOverlayProvider(this);
    RefreshHost();
}

void ParticleSystemRenderer::OnDisable() {
    if (auto* rs = RenderService::TryGet()) {
        rs->RemoveWorldProvider(this);
        rs->RemoveOverlayProvider(this);
    }
    SetHost(nullptr);
}

void ParticleSystemRenderer::LateUpdate() { RefreshHost(); }

// Compares with overlayHost(), not host_, so a new host that happens to reuse a destroyed one's
// address still counts as a change and gets registered.
void ParticleSystemRenderer::RefreshHost() {
    ParticleOverlayHost* h = Finder() ? Finder()(*gameObject()) : nullptr;
    if (h != overlayHost()) SetHost(h);
}

// The old host is told first, while host_ still names it, and a destroyed one is skipped. The
// fields are complete before AddParticleRenderer, so overlayHost() already answers correctly if
// the new host asks during that call.
void ParticleSystemRenderer::SetHost(ParticleOverlayHost* host) {
    if (ParticleOverlayHost* old = overlayHost()) old->RemoveParticleRenderer(this);
    host_ = host;
    hostLife_ = nullptr;
    hostIsObject_ = false;
    if (!host) return;
    if (auto* o = dynamic_cast<Object*>(host)) {
        hostLife_ = o;
        hostIsObject_ = true;
    }
    host->AddParticleRenderer(this);
}

// Only forgets the host and does not call back into it. A call from a host that is no longer the
// current one is ignored.
void ParticleSystemRenderer::ReleaseHost(ParticleOverlayHost* host) {
    if (host_ != host) return;
    host_ = nullptr;
    hostLife_ = nullptr;
    hostIsObject_ = false;
}

// With no particles this is a zero-size box at the object. Otherwise it encloses the particle
// centres, then widens by the largest particle's margin on every side, so it can be looser than
// the quads but not tighter.
Bounds ParticleSystemRenderer::bounds() const {
    ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) return Bounds(transform()->position(), {});
    bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    Vector3 scale = transform()->lossyScale();
    // WorldPosition already places the centres, but sizes are still in local units here. A local
    // system scaled (2, -3) grows them by 3.
    float grow = local ? std::max(std::fabs(scale.x), std::fabs(scale.y)) : 1.0f;
    float largest = 0;
    bool first = true;
    Bounds b;
    for (const Particle& p : ps->particles()) {
        Vector3 w = ps->WorldPosition(p);
        // The first particle seeds the box; encapsulating into a default box would drag in a point
        // that holds no particle.
        if (first) b = Bounds(w, {});
        else b.Encapsulate(w);
        first = false;
        largest = std::max(largest, ps->GetCurrentSize(p));
    }
    // Half the largest quad's diagonal covers any rotation.
    float margin = largest * grow * 0.7072f;
    b.extents = b.extents + Vector3{margin, margin, 0};
    return b;
}

// Appends quads to `item` in particle order, and leaves its key and bounds to the caller. A null
// `toScreen` keeps the corners in world space.
void ParticleSystemRenderer::FillBatches(DrawItem& item, const Matrix4x4* toScreen) const {
    ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) return;
    bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    Color tint = MaterialColor();
    BlendMode blend = blendMode == ParticleBlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
    const TextureSheetAnimationModule& sheet = ps->textureSheetAnimation;
    bool grid = sheet.enabled && sheet.mode == ParticleSystemAnimationMode::Grid;
    bool sprites = sheet.enabled && sheet.mode == ParticleSystemAnimationMode::Sprites && !sheet.sprites.empty();
    // At least one tile each way, as both counts are divisors below.
    int tx = std::max(1, sheet.tilesX), ty = std::max(1, sheet.tilesY);

    DrawBatch* batch = nullptr;
    const Image* current = nullptr;
    for (const Particle& p : ps->particles()) {
        if (p.remainingLifetime <= 0) continue;
        float size = ps->GetCurrentSize(p);
        if (size <= 0) continue;
        Sprite* sp = sprite;
        if (sprites) {
            int i = std::clamp(p.frame, 0, static_cast<int>(sheet.sprites.size()) - 1);
            // An empty slot in the sheet's list falls back to the renderer's own sprite.
            if (Sprite* s = sheet.sprites[static_cast<size_t>(i)]) sp = s;
        }
        const std::shared_ptr<Image>& img = sp ? sp->imagePtr() : DefaultDot();
        Vector4 uv{0, 0, 1, 1};
        float aspect = sp ? float(sp->width()) / float(std::max(1, sp->height())) : 1.0f;
        if (grid && sp) {
            // Frames count along a row first: frame 5 of a 4 by 2 sheet is column 1, row 1, giving
            // uv 0.25, 0.5 to 0.5, 1. On a 128 by 32 image each tile is 32 by 16, so the aspect is
            // 2 and a particle of size 1 becomes 1 wide and 0.5 high.
            int f = std::clamp(p.frame, 0, tx * ty - 1);
            int col = f % tx, row = f / tx;
            uv = {float(col) / float(tx), float(row) / float(ty), float(col + 1) / float(tx), float(row + 1) / float(ty)};
            aspect = (float(sp->width()) / float(tx)) / std::max(1.0f, float(sp->height()) / float(ty));
        }
        float w = aspect >= 1 ? size : size * aspect;
        float h = aspect >= 1 ? size / aspect : size;
        float a = p.rotation * Mathf::Deg2Rad;
        float c = std::cos(a), s = std::sin(a);
        // Half-width and half-height vectors turned by the rotation; at 90 degrees `ax` points up
        // and `ay` left.
        Vector3 ax{c * w / 2, s * w / 2, 0}, ay{-s * h / 2, c * h / 2, 0};
        Vector3 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay, p.position - ax + ay};
        for (Vector3& q : corners) {
            // Mapping corners rather than centres lets the object's rotation and scale shape the
            // quad too. World must come before screen, since `toScreen` expects world points.
            if (local) q = toWorld.MultiplyPoint3x4(q);
            if (toScreen) q = toScreen->MultiplyPoint3x4(q);
        }
        // A new batch starts at each image change, even back to an earlier image: A, A, B, A makes
        // three. Merging the A quads would break the oldest-first order.
        if (!batch || img.get() != current) {
            batch = &item.AddBatch({img}, blend);
            current = img.get();
        }
        batch->AddQuad(corners, ps->GetCurrentColor(p) * tint, uv);
    }
}

void ParticleSystemRenderer::BuildDrawItem(const CameraView&, DrawItem& item) { FillBatches(item, nullptr); }

void ParticleSystemRenderer::CollectWorldItems(const Camera& camera, std::vector<DrawItem>& out) {
    if (overlayHost() || renderSpace != ParticleRenderSpace::World) return;
    if (!isActiveAndEnabled() || !camera.Sees(gameObject()->layer)) return;
    ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) return;
    Bounds b = bounds();
    if (!camera.IsVisible(b)) return;
    if (auto* rs = RenderService::TryGet()) MarkVisible(rs->frameNumber());
    DrawItem item;
    // The object's position gives the depth, so the whole system sorts as one item however far its
    // particles spread.
    item.key = {sortingLayerValue(), sortingOrder, transform()->position(), GetInstanceID(), 0};
    item.groups = RenderService::SortingGroupsOf(*gameObject());
    item.bounds = b;
    item.source = this;
    FillBatches(item, nullptr);
    // Particles can exist and still give no quads, when each has run out of lifetime or has no
    // size.
    if (!item.batches.empty()) out.push_back(std::move(item));
}

void ParticleSystemRenderer::CollectOverlayItems(std::vector<DrawItem>& out) {
    if (overlayHost() || renderSpace != ParticleRenderSpace::Overlay || !isActiveAndEnabled()) return;
    BuildOverlayItems(Matrix4x4::identity(), out);
}

void ParticleSystemRenderer::BuildOverlayItems(const Matrix4x4& worldToScreen, std::vector<DrawItem>& out) {
    DrawItem item;
    item.key.order = sortingOrder;
    item.source = this;
    FillBatches(item, &worldToScreen);
    if (!item.batches.empty()) out.push_back(std::move(item));
}

}  // namespace engine
