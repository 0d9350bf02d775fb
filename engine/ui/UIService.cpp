/*
 * Runs the user interface's frame: lays out the canvases, feeds the event system, advances fades
 * and hands the renderer its draw items. BeforeUpdate lays out before events are processed, and
 * AfterLateUpdate lays out again so that drawing sees what the update changed. For drawing,
 * CollectFrom walks a root canvas into batches of graphics, CollectBatches sorts and numbers them,
 * and EmitBatch builds the meshes. Batches keeps the collected result while a BatchScope or the
 * render hooks hold scopes_ above zero; outside a scope each call collects anew. The component
 * lists hold plain pointers, so what is added must be removed before it is destroyed.
 */
#include "engine/ui/UIService.h"

#include <algorithm>
#include <functional>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UICast.h"

namespace engine::ui {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Root canvases in a fixed order (the order they were made).
std::vector<Canvas*> Roots(const std::vector<Canvas*>& canvases) {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // canvases_ is in the order of the AddCanvas calls, which shifts when a canvas is removed and
    // added again; sorting by instance ID undoes that.
    std::sort(roots.begin(), roots.end(),
              [](const Canvas* a, const Canvas* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return roots;
}

}  // namespace

UIService::UIService() {
    preHook_ = Application::AddFrameHook(FramePhase::PreUpdate, -1000, [this] { BeforeUpdate(); });
    postHook_ = Application::AddFrameHook(FramePhase::PostLateUpdate, 1000, [this] { AfterLateUpdate(); });
    // The renderer (order 0) asks once for the overlay and once per camera: one traversal serves them all.
    renderOpen_ = Application::AddFrameHook(FramePhase::Render, -1, [this] { ++scopes_, batchesValid_ = false; });
    // Closes the scope that the hook before the renderer opened. The last scope to close drops the
    // kept batches, as objects may change before the next frame.
    renderClose_ = Application::AddFrameHook(FramePhase::Render, 1, [this] {
        if (scopes_ > 0 && --scopes_ == 0) batchesValid_ = false;
    });
    RenderService& r = RenderService::Get();
    r.AddOverlayProvider(this);
    r.AddWorldProvider(this);
    registeredWithRenderer_ = true;
}

UIService::~UIService() {
    Application::RemoveFrameHook(preHook_);
    Application::RemoveFrameHook(postHook_);
    Application::RemoveFrameHook(renderOpen_);
    Application::RemoveFrameHook(renderClose_);
    // TryGet, since the render service may already be gone when this one is destroyed.
    if (registeredWithRenderer_)
        if (RenderService* r = RenderService::TryGet()) {
            r->RemoveOverlayProvider(this);
            r->RemoveWorldProvider(this);
        }
}

void UIService::AddCanvas(Canvas* c) { AddOnce(canvases_, c); }
void UIService::RemoveCanvas(Canvas* c) { std::erase(canvases_, c); }
void UIService::AddRaycaster(BaseRaycaster* r) { AddOnce(raycasters_, r); }
void UIService::RemoveRaycaster(BaseRaycaster* r) { std::erase(raycasters_, r); }
void UIService::AddEventSystem(EventSystem* e) { AddOnce(eventSystems_, e); }
void UIService::RemoveEventSystem(EventSystem* e) { std::erase(eventSystems_, e); }
void UIService::AddSelectable(Selectable* s) { AddOnce(selectables_, s); }
void UIService::RemoveSelectable(Selectable* s) { std::erase(selectables_, s); }

// One entry per graphic, or AdvanceFade would run twice a frame for it and the fade would go too
// fast.
void UIService::AddFade(Graphic* g) {
    for (auto& f : fading_)
        if (f.get() == g) return;
    fading_.emplace_back(g);
}

void UIService::UpdateCanvases() {
    for (Canvas* root : Roots(canvases_)) {
        // Scalers act first, then the root, and layout comes last so that it works from what they
        // have set.
        for (CanvasScaler* s : root->GetComponents<CanvasScaler>())
            if (s->isActiveAndEnabled()) s->Handle();
        root->DriveRoot();
        LayoutRebuilder::ForceRebuildLayoutImmediate(root->rectTransform());
    }
}

void UIService::BeforeUpdate() {
    UpdateCanvases();
    // Handles in a separate list: RefreshState may lead to selectables being removed or destroyed,
    // and a destroyed one comes back null and is skipped.
    std::vector<Ref<Selectable>> list(selectables_.begin(), selectables_.end());
    for (auto& s : list)
        if (Selectable* p = s.get()) p->RefreshState();
    if (EventSystem* es = currentEventSystem())
        es->Process();
    else if (!raycasters_.empty() && Input::GetMouseButtonDown(0))
        Log::Once(LogLevel::Warning, "ui:no-event-system",
                  "The scene has ray casters but no enabled EventSystem: pointer events reach nobody");
}

void UIService::AfterLateUpdate() {
    float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    // Copied so that a fade added during AdvanceFade cannot upset the loop; finished and destroyed
    // ones are dropped afterwards.
    auto list = fading_;
    for (auto& f : list)
        if (Graphic* g = f.get()) g->AdvanceFade(dt, udt);
    std::erase_if(fading_, [](const Ref<Graphic>& f) { return !f.get() || !f->isFading(); });
    UpdateCanvases();
}

void UIService::CollectFrom(Canvas* root, std::vector<Batch>& out) {
    Camera* cam = root->eventCamera();
    struct Context {
        std::optional<Rect> clip;
        float alpha = 1;
        GraphicRaycaster* raycaster = nullptr;
        // An index and not a pointer, since out grows and may move its elements. It starts at 0,
        // so the caller must pass an empty vector.
        size_t batch = 0;
    };
    Batch first;
    first.canvas = root;
    first.root = root;
    first.layer = root->sortingLayerValue();
    first.order = root->sortingOrder;
    out.push_back(std::move(first));
    // Goes depth-first, parents before children, which gives the drawing order. ctx is passed by
    // value, so what an object changes reaches its descendants and not its siblings.
    std::function<void(GameObject*, Context)> visit = [&](GameObject* g, Context ctx) {
        if (!g->activeInHierarchy()) return;
        Mask* mask = nullptr;
        bool clips = false;
        // A first pass over the components gathers the state, so a canvas, group or mask counts
        // for the object's graphics whatever the component order.
        for (Component* c : g->components()) {
            if (auto* canvas = As<Canvas>(c)) {
                if (canvas != root && canvas->isActiveAndEnabled() && canvas->overrideSorting) {
                    Batch b;
                    b.canvas = canvas;
                    b.root = root;
                    b.layer = canvas->sortingLayerValue();
                    b.order = canvas->sortingOrder;
                    out.push_back(std::move(b));
                    ctx.batch = out.size() - 1;
                    ctx.clip.reset();  // it sorts on its own: the masks above do not clip it
                }
            } else if (auto* gr = As<GraphicRaycaster>(c)) {
                if (gr->isActiveAndEnabled()) ctx.raycaster = gr;
            } else if (auto* group = As<CanvasGroup>(c)) {
                if (!group->isActiveAndEnabled()) continue;
                // Under a parent at 0.5, a group at 0.5 gives 0.25; with ignoreParentGroups it
                // gives 0.5.
                if (group->ignoreParentGroups)
                    ctx.alpha = Mathf::Clamp01(group->alpha);
                else
                    ctx.alpha *= Mathf::Clamp01(group->alpha);
            } else if (auto* m = As<Mask>(c)) {
                if (m->isActiveAndEnabled()) {
                    mask = m;
                    clips = true;
                }
            } else if (auto* rm = As<RectMask2D>(c)) {
                if (rm->isActiveAndEnabled()) clips = true;
            }
        }
        for (Component* c : g->components()) {
            auto* graphic = As<Graphic>(c);
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            Entry e;
            e.graphic = graphic;
            e.clip = ctx.clip;
            e.alpha = ctx.alpha;
            // Affects graphics on the mask's own object only. The entry is still collected and
            // numbered, and EmitBatch skips it.
            e.hidden = mask && !mask->showMaskGraphic;
            e.raycaster = ctx.raycaster;
            out[ctx.batch].entries.push_back(std::move(e));
        }
        // Done after the object's own graphics are recorded, so its rectangle clips the
        // descendants and not the object itself. Nested clips intersect.
        if (clips)
            if (auto* rt = As<RectTransform>(g->transform())) {
                Rect r = RectTransformUtility::ScreenRect(rt, cam);
                ctx.clip = ctx.clip ? Intersect(*ctx.clip, r) : r;
            }
        for (Transform* child : g->transform()->children()) visit(child->gameObject(), ctx);
    };
    visit(root->gameObject(), Context{});
}

std::vector<UIService::Batch> UIService::CollectBatches() {
    std::vector<Batch> overlay, other;
    for (Canvas* root : Roots(canvases_)) {
        std::vector<Batch> mine;
        CollectFrom(root, mine);
        auto& into = root->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? overlay : other;
        for (auto& b : mine) into.push_back(std::move(b));
    }
    // Stable, so equal orders keep the order of the roots and, within a root, of the hierarchy.
    std::stable_sort(overlay.begin(), overlay.end(), [](const Batch& a, const Batch& b) { return a.order < b.order; });
    std::stable_sort(other.begin(), other.end(), [](const Batch& a, const Batch& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<Batch> all;
    all.reserve(overlay.size() + other.size());
    for (auto& b : overlay) all.push_back(std::move(b));
    for (auto& b : other) all.push_back(std::move(b));
    // Both counters run across all batches, overlay first: if the first batch has 3 entries they
    // get depths 0 to 2, and the next batch starts at 3. Hidden entries use up a number too.
    int depth = 0, order = 0;
    for (auto& b : all) {
        if (b.canvas) b.canvas->SetRenderOrder(order++);
        for (auto& e : b.entries) {
            e.depth = depth++;
            if (Graphic* g = e.graphic.get()) g->SetDepth(e.depth);
        }
    }
    return all;
}

UIService::BatchScope::BatchScope(UIService& s) : s_(s) {
    if (s_.scopes_++ == 0) s_.batchesValid_ = false;
}

UIService::BatchScope::~BatchScope() {
    if (--s_.scopes_ == 0) s_.batchesValid_ = false;
}

const std::vector<UIService::Batch>& UIService::Batches() {
    // Outside a scope the result is not marked valid, so the next call collects again. The
    // returned reference is to batches_ itself, whose contents a later rebuild replaces.
    if (scopes_ == 0 || !batchesValid_) {
        batches_ = CollectBatches();
        batchesValid_ = scopes_ > 0;
    }
    return batches_;
}

void UIService::EmitBatch(const Batch& batch, const Camera* camera, int64_t sequenceBase, std::vector<DrawItem>& out) {
    Canvas* root = batch.root.get();
    if (!root) return;
    UIMeshContext ctx;
    ctx.pixelsPerUnit = root->scaleFactor();
    ctx.referencePixelsPerUnit = root->referencePixelsPerUnit;
    Vector3 point = root->transform()->position();
    for (const Entry& e : batch.entries) {
        Graphic* g = e.graphic.get();
        if (!g || e.hidden) continue;
        Color tint = g->tint();
        // The canvas groups' alpha is applied here and not in the mesh; a result of 0 or less
        // skips building the mesh altogether.
        tint.a *= e.alpha;
        if (tint.a <= 0) continue;
        UIMesh mesh;
        World::SafeCall(g, "BuildMesh", [&] { g->BuildMesh(ctx, mesh); });
        if (mesh.empty()) continue;
        DrawItem& item = out.emplace_back();
        item.source = g;
        item.label = g->gameObject()->name;
        item.clip = e.clip;
        // Overlay items keep the default key. For a camera, graphics of one batch share layer,
        // order and point, so the depth added to the sequence is what tells them apart.
        if (camera) item.key = {batch.layer, batch.order, point, sequenceBase + e.depth, 0};
        DrawBatch& b = item.AddBatch(mesh.texture);
        const Matrix4x4& m = g->transform()->localToWorldMatrix();
        b.vertices.reserve(mesh.vertices.size());
        for (const DrawVertex& v : mesh.vertices) b.vertices.push_back({m.MultiplyPoint3x4(v.position), v.color * tint, v.uv});
        b.indices = std::move(mesh.indices);
    }
}

void UIService::CollectOverlayItems(std::vector<DrawItem>& out) {
    for (const Batch& b : Batches())
        if (b.root && b.root->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay) EmitBatch(b, nullptr, 0, out);
}

void UIService::CollectWorldItems(const Camera& camera, std::vector<DrawItem>& out) {
    constexpr int64_t kSequenceBase = int64_t(1) << 40;  // after every renderer of equal sorting
    for (const Batch& b : Batches()) {
        Canvas* root = b.root.get();
        if (!root) continue;
        // A camera-space canvas goes to its own camera alone, a world-space one to each camera
        // that sees its root's layer; an overlay canvas matches neither branch.
        RenderMode mode = root->EffectiveRenderMode();
        if (mode == RenderMode::ScreenSpaceCamera && root->worldCamera.get() == &camera)
            EmitBatch(b, &camera, kSequenceBase, out);
        else if (mode == RenderMode::WorldSpace && camera.Sees(root->gameObject()->layer))
            EmitBatch(b, &camera, kSequenceBase, out);
    }
}

}  // namespace engine::ui
