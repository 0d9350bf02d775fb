#pragma once
// The user interface of one application: its canvases, event systems, ray casters and selectables, and
// its place in the frame:
//   before Update:    canvases updated (scalers, root rectangles, rectangle positions, layout), selectables'
//                     states refreshed, then the current event system handles this frame's input;
//   after LateUpdate: colour fades advanced and the canvases updated again;
//   render:           overlay canvases drawn over every camera (one draw item per graphic, clipped by the
//                     masks above it), camera and world canvases among their camera's objects.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/object/Ref.h"
#include "engine/render/DrawProvider.h"

namespace engine::ui {

class BaseRaycaster;
class Canvas;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class Selectable;

class UIService : public Service, public OverlayDrawProvider, public WorldDrawProvider {
public:
    static UIService& Get() { return Application::GetService<UIService>(); }
    static UIService* TryGet() { return Application::TryGetService<UIService>(); }
    UIService();
    ~UIService() override;

    // Registration (the components do it when enabled and disabled).
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    void AddRaycaster(BaseRaycaster* r);
    void RemoveRaycaster(BaseRaycaster* r);
    void AddEventSystem(EventSystem* e);
    void RemoveEventSystem(EventSystem* e);
    void AddSelectable(Selectable* s);
    void RemoveSelectable(Selectable* s);
    void AddFade(Graphic* g);

    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<BaseRaycaster*>& raycasters() const { return raycasters_; }
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    // The first enabled event system.
    EventSystem* currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.front(); }

    // Scalers, root rectangles, rectangle positions and layout of every root canvas.
    void UpdateCanvases();

    // One graphic as the canvas draws it.
    struct Entry {
        Ref<Graphic> graphic;
        std::optional<Rect> clip;  // screen pixels, from the masks above (up to a canvas with its own sorting)
        float alpha = 1;           // canvas groups above
        bool hidden = false;       // a mask's graphic that is not shown (still hit by pointers)
        Ref<GraphicRaycaster> raycaster;  // the nearest ray caster on a canvas at or above it
        int depth = 0;                    // drawing position among all graphics of its render mode
    };
    // The graphics one canvas draws as a unit: a root canvas, or a nested one with its own sorting.
    struct Batch {
        Ref<Canvas> canvas;
        Ref<Canvas> root;
        int layer = 0;  // sorting layer value (camera and world canvases)
        int order = 0;  // sorting order
        std::vector<Entry> entries;
    };
    // Every enabled canvas's batches in drawing order: overlay ones first (by sorting order), then the
    // camera and world ones (by sorting layer and order); depths numbered in that order.
    std::vector<Batch> CollectBatches();
    // The same, shared by everything asking while a scope is open (one traversal for all the ray casters
    // of one pointer, or for all the cameras of one frame); made afresh otherwise.
    const std::vector<Batch>& Batches();
    class BatchScope {
    public:
        explicit BatchScope(UIService& s);
        ~BatchScope();
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;

    private:
        UIService& s_;
    };

    // OverlayDrawProvider and WorldDrawProvider.
    int overlayOrder() const override { return 1000; }
    void CollectOverlayItems(std::vector<DrawItem>& out) override;
    void CollectWorldItems(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    void BeforeUpdate();
    void AfterLateUpdate();
    void CollectFrom(Canvas* root, std::vector<Batch>& out);
    void EmitBatch(const Batch& batch, const Camera* camera, int64_t sequenceBase, std::vector<DrawItem>& out);

    std::vector<Canvas*> canvases_;
    std::vector<BaseRaycaster*> raycasters_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<Selectable*> selectables_;
    std::vector<Ref<Graphic>> fading_;
    std::vector<Batch> batches_;
    bool batchesValid_ = false;
    int scopes_ = 0;
    int preHook_ = 0, postHook_ = 0, renderOpen_ = 0, renderClose_ = 0;
    bool registeredWithRenderer_ = false;
};

}  // namespace engine::ui
