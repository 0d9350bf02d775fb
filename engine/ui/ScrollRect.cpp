/*
 * Moves a content rectangle inside a view rectangle in answer to drags, the wheel and code, and
 * reports its position as fractions. The work rests on two boxes in the view's local space,
 * viewBounds_ and contentBounds_, which UpdateBounds must refresh before anything compares them.
 * CalculateOffset turns the boxes into the correction that brings the content back to an edge. The
 * drag and wheel handlers move the content at once; LateUpdate then adds the glide or the
 * spring-back, estimates the velocity during a drag and raises onValueChanged when the boxes or
 * position differ from the last snapshot.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/app/Time.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

ENGINE_REGISTER(ScrollRect)

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::Awake() { EnsureRectTransform(this); }

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return As<RectTransform>(transform());
}

void ScrollRect::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

// With dragging_ cleared, OnDrag ignores the rest of a drag in progress, so after enabling again
// the content moves with the pointer only from a new OnBeginDrag.
void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

ScrollRect::Box ScrollRect::GetBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = v->worldToLocalMatrix();
    // The limits start reversed so that the first corner replaces both. Taking the extremes of
    // four corners gives an upright box even when the content is rotated against the view.
    Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (auto& w : corners) {
        Vector3 p = toView.MultiplyPoint3x4(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return {mn, mx};
}

// Const because the position getters call it too; the two boxes it writes are mutable. Without
// content the view box is still refreshed and the content box is empty.
void ScrollRect::UpdateBounds() const {
    RectTransform* v = viewRect();
    if (!v) return;
    Rect vr = v->rect();
    viewBounds_ = {vr.min(), vr.max()};
    contentBounds_ = GetBounds();
    RectTransform* c = content.get();
    if (!c) return;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = contentBounds_.size(), center = contentBounds_.center(), pivot = c->pivot();
    Vector2 excess = viewBounds_.size() - size;
    for (int axis = 0; axis < 2; ++axis)
        if (Get(excess, axis) > 0) {
            // Keeps the pivot's side in place while the box grows. With a view 100 high, content
            // 40 high and pivot y 1, the excess is 60 and the centre drops by 30: the top edge
            // stays where it was and the padding goes below.
            At(center, axis) -= Get(excess, axis) * (Get(pivot, axis) - 0.5f);
            At(size, axis) = Get(viewBounds_.size(), axis);
        }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns what must be added to a move of `delta` to leave no gap inside the view, or zero. With a
// view from 0 to 100 and content from 0 to 300, a delta.x of 20 puts the content's left edge at
// 20, so the offset is -20. An axis that can't scroll gets no correction, and gaps up to 0.001 are
// ignored so that rounding doesn't start a spring-back.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Resistance past the edge: the result grows ever more slowly and stays below viewSize. Pulling
// 100 over in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5, with the sign of `over`.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(over);
}

// Holds a locked axis at its present value, whatever the caller asks. After a real move the boxes
// are measured again, so later steps in the same frame compare current ones.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (!(position == now)) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // Stops a glide before a drag has begun, so the content can be caught while it coasts.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                            pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Measured from the start of the drag, not added up from event to event, so resistance in one
    // event doesn't build up in the next.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The boxes were measured at the current position, so the delta passed is the distance from
    // there, not from the start of the drag.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has already put the content back on the edge; subtracting the damped stretch
        // lets part of the pull through. With a pull 100 too far right in a view 100 wide, the
        // offset is -100 and the content ends about 35.5 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above
    // With one axis allowed, the stronger wheel direction drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (e.IsScrolling()) scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only clamped views are corrected here. An elastic one may pass the edge, and LateUpdate
    // brings it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // The velocity estimate below divides by dt. A frame with no elapsed time skips the motion but
    // still reports changes.
    if (dt > 0) {
        if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Past an edge the spring takes over from the glide on this axis. It starts from
                // the current velocity, so content that coasts over the edge slows and turns back
                // instead of stopping dead.
                if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                    float speed = Get(velocity_, axis);
                    float smooth = elasticity;
                    // Wheel input this frame softens the spring, so it fights the wheel less.
                    if (scrolling_) smooth *= 3;
                    At(position, axis) = Mathf::SmoothDamp(Get(c->anchoredPosition(), axis),
                                                           Get(c->anchoredPosition(), axis) + Get(offset, axis), speed,
                                                           smooth, 1e30f, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    At(velocity_, axis) = speed;
                } else if (inertia) {
                    // Raising the rate to the power dt makes the slowdown independent of the frame
                    // rate: at 0.135, a velocity of 1000 falls to 135 after one second, however
                    // many frames that took. Below 1 it is cut to zero, as the decay alone would
                    // not get there.
                    At(velocity_, axis) *= std::pow(decelerationRate, dt);
                    if (std::fabs(Get(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                    At(position, axis) += Get(velocity_, axis) * dt;
                } else {
                    At(velocity_, axis) = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                offset = CalculateOffset(position - c->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        // Builds the velocity that the glide starts with on release. Blending in a share of dt *
        // 10, or 0.2 for a frame of 0.02 s, evens out jerky pointer movement. It must run before
        // UpdatePrevData, which overwrites prevPosition_.
        if (dragging_ && inertia) {
            Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
        }
    }
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        onValueChanged.Invoke(normalizedPosition());
        // Taken after the listeners run, so a move they make through SetNormalizedPosition is
        // already in the snapshot and isn't reported again next frame.
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // Nothing is hidden here, and dividing by cs - vs would fail or blow up, so the answer is one
    // end or the other. Otherwise, with a view from 0 to 100 and content from -50 to 250, the
    // result is 50 / 200 = 0.25.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// The inverse of the getters: with 200 hidden and a value of 0.25, the content's lower edge goes
// 50 before the view's. The value isn't limited to 0..1, and the horizontal and vertical flags
// aren't consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
    float contentMin = Get(viewBounds_.min, axis) - value * hidden;
    // The move in view units, turned into the content's parent's units.
    float move = contentMin - Get(contentBounds_.min, axis);
    if (std::fabs(move) <= 0.01f) return;
    RectTransform* v = viewRect();
    Vector3 viewDelta{axis == 0 ? move : 0, axis == 1 ? move : 0, 0};
    // Goes through world space because the view and the content's parent may differ in scale or
    // rotation.
    Vector3 world = v->TransformVector(viewDelta);
    Vector3 local = c->parent() ? c->parent()->InverseTransformVector(world) : world;
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2{local.x, local.y});
    // Otherwise a glide still under way would carry the content off the position just set.
    At(velocity_, axis) = 0;
    UpdateBounds();
}

}  // namespace engine::ui
