#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this rectangle when unset) along the allowed
// axes. Past the content's edges it is unrestricted, elastic (it stretches with resistance and springs back
// over about `elasticity` seconds) or clamped. Let go, it keeps moving with its velocity, slowing by
// `decelerationRate` per second (inertia), all on real time. normalizedPosition reads and sets the
// position: (0, 0) shows the bottom-left of the content, (0, 1) its top. onValueChanged reports the
// normalized position whenever the content or the view moves or changes size.
//
// Buttons inside the content pass drags up (ExecuteEvents::ExecuteHierarchy from their parent), so a drag
// that starts on a button scrolls the view.
//   { "type": "ScrollRect", "content": "#51", "viewport": "#50", "horizontal": false,
//     "movementType": "Elastic" }
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PersistentEvent.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_OBJECT(ScrollRect, Behaviour)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    ENGINE_NESTED_ENUM(MovementType, Unrestricted, Elastic, Clamped)

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    PersistentEvent<Vector2> onValueChanged;
    template <class V>
    void Fields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("elasticity", elasticity);
        v("inertia", inertia);
        v("decelerationRate", decelerationRate);
        v("scrollSensitivity", scrollSensitivity);
        v("onValueChanged", onValueChanged);
    }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    RectTransform* viewRect() const;

protected:
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Box&) const = default;
    };
    void UpdateBounds() const;
    Box GetBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    static float RubberDelta(float overStretching, float viewSize);
    void UpdatePrevData();

    mutable Box viewBounds_, contentBounds_;
    Box prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    Vector2 velocity_;
    Vector2 pointerStartLocal_, contentStartPosition_;
    bool dragging_ = false;
    bool scrolling_ = false;
};

}  // namespace engine::ui
