#pragma once
// A value between minValue and maxValue (whole numbers when wholeNumbers), set by pressing or dragging
// anywhere along the slider (the handle keeps the point where it was taken). The fill rectangle's anchors
// cover the part up to the value (or the fill image's fill amount, for a filled image) and the handle's
// anchors sit at the value. onValueChanged is raised whenever the value changes, by the pointer or by
// code (SetValueWithoutNotify does not raise it).
//   { "type": "Slider", "fillRect": "#41", "handleRect": "#43", "minValue": 0, "maxValue": 10,
//     "wholeNumbers": true, "value": 5, "onValueChanged": [ ... ] }
#include "engine/base/Enum.h"
#include "engine/ui/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_OBJECT(Slider, Selectable)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    ENGINE_NESTED_ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    PersistentEvent<float> onValueChanged;
    template <class V>
    void Fields(V& v) {
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("direction", direction);
        v("minValue", minValue_);
        v("maxValue", maxValue_);
        v("wholeNumbers", wholeNumbers_);
        v("value", value_);
        v("onValueChanged", onValueChanged);
    }

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void Start() override;

private:
    void Set(float input, bool sendCallback);
    float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e, Camera* cam);
    bool MayDrag(const PointerEventData& e) const;
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reverse() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vector2 offset_;
};

}  // namespace engine::ui
