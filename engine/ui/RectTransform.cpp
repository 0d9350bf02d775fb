/*
 * Places an element from its anchors, pivot and size, and folds outside writes to the local
 * position back into the anchored position. The setters take in such writes through
 * SyncFromTransform, change their value, then call Apply or ApplyTree, which writes the local
 * position and records the reference point, position and parent used. The next sync compares
 * against that record. Clearing synced_ makes the stored anchored position win over the current
 * local position. Sizes are worked out from the parent on demand, so changes to size or anchors
 * are pushed down the tree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

// The field functions of ENGINE_REGISTER, written out: read from a file or copied, the values are
// applied at once (the parent is in place by then), so positions are right before anything wakes.
void RectTransform::ReadFields(FieldReader& r) {
    VisitAllFields<RectTransform>(*this, r);
    // Without this, the sync inside Apply could take a differing local position for a move and
    // overwrite the anchored position just read.
    synced_ = false;
    ApplyTree();
}
void RectTransform::CollectFieldPointers(std::vector<void*>& out) {
    PointerCollector c{out};
    VisitAllFields<RectTransform>(*this, c);
}
void RectTransform::CloneFieldsFrom(Object& source, CloneContext& ctx) {
    CloneFieldsOf<RectTransform>(*this, source, ctx);
    synced_ = false;
    ApplyTree();
}
static const bool registered = TypeRegistry::Register(TypeOf<RectTransform>());

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* RectTransform::parentRect() const { return As<RectTransform>(parent()); }

Rect RectTransform::RectIn(Vector2 parentSize) const {
    // Parent width 400, anchors 0 to 1 and size delta -40 give width 360; with pivot 0.5 the
    // rectangle starts at x -180.
    Vector2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRectNow() const {
    RectTransform* p = parentRect();
    // Without a parent RectTransform the rectangle is empty, so the anchors add nothing and the
    // size delta is the size.
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const { return RectIn(ParentRectNow().size()); }

Vector2 RectTransform::ReferencePoint(const Rect& pr) const {
    // The pivot also picks the point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give
    // 0.4 of the parent's size.
    Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + Mul(pr.size(), a);
}

void RectTransform::SyncFromTransform() const {
    if (!synced_) return;
    Vector3 lp = localPosition();
    Vector2 local{lp.x, lp.y};
    if (parent() != lastParent_) {
        // Re-parented: a kept local position keeps the anchored position (the element's own values); a
        // changed one (world position kept) is taken as it is, relative to the new parent's rectangle.
        if (!(local == lastLocal_)) anchoredPosition_ = local - ReferencePoint(ParentRectNow());
        lastParent_ = parent();
        lastLocal_ = local;
        synced_ = false;  // the next Apply places it against the new parent
        return;
    }
    if (!(local == lastLocal_)) {
        // Measured from the reference point of the last write, so a parent resized since then is
        // not mistaken for a move. Reference 10 and a local x set to 35 give an anchored x of 25.
        anchoredPosition_ = local - lastReference_;
        lastLocal_ = local;
    }
}

void RectTransform::Apply() const { Apply(ParentRectNow()); }

void RectTransform::Apply(const Rect& parentRect) const {
    // Must come before the target is computed, or a position written from outside would be
    // overwritten instead of kept.
    SyncFromTransform();
    Vector2 ref = ReferencePoint(parentRect);
    Vector2 want = ref + anchoredPosition_;
    Vector3 lp = localPosition();
    // Writes only when something changed, and leaves z alone since the anchors do not govern it.
    if (!synced_ || lp.x != want.x || lp.y != want.y)
        const_cast<RectTransform*>(this)->SetLocalPosition({want.x, want.y, lp.z});
    lastReference_ = ref;
    lastLocal_ = want;
    lastParent_ = parent();
    synced_ = true;
}

void RectTransform::ApplyTree() const { ApplyTree(ParentRectNow()); }

void RectTransform::ApplyTree(const Rect& parentRect) const {
    Apply(parentRect);
    // Handing the rectangle down spares each child a climb through its ancestors. The walk stops
    // at a child with a plain transform, so elements below that are not updated.
    Rect mine = RectIn(parentRect.size());
    for (Transform* c : children())
        if (auto* r = As<RectTransform>(c)) r->ApplyTree(mine);
}

void RectTransform::ForceUpdateRectTransforms() { ApplyTree(); }

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // A pending outside write is absorbed first; otherwise the sync inside Apply would find it and
    // replace the new value. Only this element is applied, as its size, and so its children's
    // layout, stays the same.
    SyncFromTransform();
    anchoredPosition_ = v;
    Apply();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SyncFromTransform();
    anchoredPosition_ = {v.x, v.y};
    Vector3 lp = localPosition();
    // Goes before Apply, which carries over whatever z it finds.
    if (lp.z != v.z) SetLocalPosition({lp.x, lp.y, v.z});
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    // Taken in while the old anchors still hold, because after a parent change the sync works out
    // the anchored position from them.
    SyncFromTransform();
    anchorMin_ = v;
    ApplyTree();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    SyncFromTransform();
    anchorMax_ = v;
    ApplyTree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    SyncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyTree();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    SyncFromTransform();
    pivot_ = v;
    ApplyTree();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    SyncFromTransform();
    sizeDelta_ = v;
    ApplyTree();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The upper-right corner stays put. With size 100, pivot 0.5 and anchored x 0, moving the left
    // offset from -50 to -70 gives size 120 and anchored x -10, so the right offset is still 50.
    Vector2 offset = v - offsetMin();
    SyncFromTransform();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2{1, 1} - pivot_);
    ApplyTree();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // Mirror case: the lower-left corner stays, so the anchored position shifts by the pivot's
    // share of the growth.
    Vector2 offset = v - offsetMax();
    SyncFromTransform();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    ApplyTree();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    // Brings this element's own local position up to date before its matrix is read; ancestors are
    // not applied here.
    Apply();
    GetLocalCorners(out);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2{};
    Vector2 sd = sizeDelta_;
    Vector2 span = anchorMax_ - anchorMin_;
    // Parent width 400 with anchors 0.25 and 0.75 spans 200, so a wanted width of 150 needs a size
    // delta of -50.
    At(sd, a) = size - At(parentSize, a) * At(span, a);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    SyncFromTransform();
    float anchor = end ? 1.0f : 0.0f;
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(sizeDelta_, axis) = size;
    float p = At(pivot_, axis);
    // Top edge, inset 10, size 40, pivot 0.5: -10 - 20 = -30, which puts the element's top at -10.
    // From the bottom the same values give 30.
    At(anchoredPosition_, axis) = end ? -inset - size * (1 - p) : inset + size * p;
    ApplyTree();
}

void RectTransform::CopyLocalFrom(const Transform& other) {
    Transform::CopyLocalFrom(other);
    if (auto* r = As<RectTransform>(&other)) {
        // Lets the source take in its own pending position writes, so that the copy gets current
        // values.
        r->SyncFromTransform();
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        anchoredPosition_ = r->anchoredPosition_;
        sizeDelta_ = r->sizeDelta_;
        pivot_ = r->pivot_;
    } else {
        Vector3 lp = other.localPosition();
        // A plain transform has no anchors, so its local x and y become the anchored position.
        anchoredPosition_ = {lp.x, lp.y};
    }
    synced_ = false;
}

RectTransform* EnsureRectTransform(Component* c) {
    if (!c || !c->gameObject()) return nullptr;
    RectTransform* rt = c->gameObject()->UseTransform<RectTransform>();
    rt->ForceUpdateRectTransforms();  // placed now, for code that reads positions before the next frame
    return rt;
}

}  // namespace engine::ui
