/*
 * Turns a pointer position into a list of hit graphics. Raycast goes through the batches of
 * UIService, keeps the entries assigned to this ray caster that pass the tests, sorts them by
 * depth and appends them to the caller's results. The canvas on the same object supplies the event
 * camera, and without an enabled one nothing is hit.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIService.h"

namespace engine::ui {

ENGINE_REGISTER(GraphicRaycaster)

void GraphicRaycaster::Awake() { EnsureRectTransform(this); }

Canvas* GraphicRaycaster::canvas() const {
    // Looks on this object alone, unlike Graphic::canvas, which climbs the parents.
    for (Canvas* c : GetComponents<Canvas>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

BaseRaycaster::Kind GraphicRaycaster::kind() const {
    Canvas* c = canvas();
    return c && c->EffectiveRenderMode() != RenderMode::ScreenSpaceOverlay ? Kind::CameraGraphics
                                                                           : Kind::OverlayGraphics;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !isActiveAndEnabled()) return;
    Camera* cam = eventCamera();
    Vector2 sp = eventData.position;
    // With a camera, a point outside its pixel rectangle can hit nothing, so the batches need not
    // be searched.
    if (cam && !cam->pixelRect().Contains(sp)) return;
    struct Hit {
        Graphic* graphic;
        const UIService::Batch* batch;
        int depth;
        float distance;
        Vector3 world;
    };
    // Hits are gathered before any result is written, because each result's index must follow the
    // sorted order.
    std::vector<Hit> hits;
    const auto& batches = UIService::Get().Batches();
    for (const auto& b : batches)
        for (const auto& e : b.entries) {
            Graphic* g = e.graphic.get();
            // The batches are not limited to this ray caster, so its own entries are picked out
            // here.
            if (!g || e.raycaster.get() != this || !g->raycastTarget) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam)) continue;
            Vector3 facing = rt->rotation() * Vector3::forward();
            Vector3 view = cam ? cam->transform()->forward() : Vector3::forward();
            // The dot product is positive when the graphic faces the same way as the view. Turned
            // 180 degrees about y it gives -1 and is skipped; edge-on it gives 0 and is skipped
            // too.
            if (ignoreReversedGraphics && Vector3::Dot(facing, view) <= 0) continue;
            if (!g->Raycast(sp, cam)) continue;
            Vector3 world;
            if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, sp, cam, world)) continue;
            float distance = 0;
            if (cam) {
                // Depth along the camera's forward axis, not the straight-line distance, so it
                // compares directly with farClipPlane. Without a camera the distance stays 0.
                distance = Vector3::Dot(world - cam->transform()->position(), cam->transform()->forward());
                if (distance < 0 || distance > cam->farClipPlane) continue;
            }
            hits.push_back({g, &b, e.depth, distance, world});
        }
    // Larger depth comes first; equal depths keep the order in which the batches listed them.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    for (const Hit& h : hits) {
        RaycastResult r;
        r.gameObject = h.graphic->gameObject();
        r.module = this;
        r.distance = h.distance;
        // Counts on from results already in the list, so indices stay unique when the caller
        // passes a list that is not empty.
        r.index = static_cast<int>(results.size());
        r.depth = h.depth;
        r.sortingLayer = h.batch->layer;
        r.sortingOrder = h.batch->order;
        r.worldPosition = h.world;
        r.worldNormal = -(h.graphic->transform()->rotation() * Vector3::forward());
        r.screenPosition = sp;
        results.push_back(std::move(r));
    }
}

}  // namespace engine::ui
