#pragma once
// A drop-down list: shows the chosen option's text (and image) in captionText / captionImage; a click
// opens a copy of `template` (an inactive rectangle holding one item with a Toggle, and the item's
// itemText / itemImage) with one item per option above everything else, plus a see-through blocker over
// the screen that closes it. Choosing an item sets `value` and closes the list. onValueChanged is raised
// when the value changes, by the list or by code.
//   { "type": "Dropdown", "template": "#61", "captionText": "#60/Text", "itemText": "#64/Text",
//     "options": [ { "text": "Small" }, { "text": "Big" } ], "value": 0 }
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/ui/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Image;
class RectTransform;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
    ENGINE_OBJECT(Dropdown, Selectable)
public:
    struct OptionData {
        std::string text;
        Sprite* image = nullptr;
        template <class V>
        void Fields(V& v) {
            v("text", text);
            v("image", image);
        }
    };

    Ref<RectTransform> templateRect;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<Text> itemText;
    Ref<Image> itemImage;
    std::vector<OptionData> options;
    PersistentEvent<int> onValueChanged;
    template <class V>
    void Fields(V& v) {
        v("template", templateRect);
        v("captionText", captionText);
        v("captionImage", captionImage);
        v("itemText", itemText);
        v("itemImage", itemImage);
        v("options", options);
        v("value", value_);
        v("onValueChanged", onValueChanged);
    }

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Writes the chosen option into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.get() != nullptr; }
    // The open list (null when closed).
    GameObject* list() const { return list_.get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

    void Start() override;
    void OnDisable() override;

private:
    void Set(int v, bool sendCallback);
    void OnSelectItem(int index);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine::ui
