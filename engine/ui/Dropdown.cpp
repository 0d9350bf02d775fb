/*
 * Keeps a chosen index into a list of options and shows it in a caption. Show copies the template,
 * makes one row per option from the template's item, and puts an invisible blocker behind the
 * list. Picking a row sets the value and closes the list; pressing the blocker, cancelling or
 * disabling the dropdown closes it with no pick. The list and blocker exist only while it is open,
 * and Hide removes both.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

ENGINE_REGISTER(Dropdown)

namespace {

constexpr int kListSortingOrder = 30000;

// The path from `root` down to `target` ("" for root itself); false when target is not under root.
bool RelativePath(const Transform* root, const Transform* target, std::string& path) {
    // Gathered from the target upwards, so read back in reverse: Item, then Content, becomes
    // "Content/Item".
    std::vector<std::string> names;
    for (const Transform* t = target; t; t = t->parent()) {
        if (t == root) {
            path.clear();
            for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
            return true;
        }
        names.push_back(t->gameObject()->name);
    }
    return false;
}

// Finds the component in a copied hierarchy that matches `original`, by following the same path of
// names. Null when `original` is null or outside `originalRoot`, or when nothing matches in the
// copy.
template <class T>
T* Counterpart(const Transform* originalRoot, const T* original, Transform* copyRoot) {
    if (!original) return nullptr;
    std::string path;
    if (!RelativePath(originalRoot, original->transform(), path)) return nullptr;
    Transform* t = path.empty() ? copyRoot : copyRoot->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas, not under the dropdown, so it would stay behind and
    // go on catching presses.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset directly, so no onValueChanged call is made.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool sendCallback) {
    int n = static_cast<int>(options.size());
    // With 3 options, 7 becomes 2 and -1 becomes 0; with none the value is 0.
    v = n > 0 ? std::clamp(v, 0, n - 1) : 0;
    // Compared after clamping, so an out-of-range request that lands on the current value neither
    // refreshes nor notifies.
    if (v == value_) return;
    value_ = v;
    // The caption is updated before the callback, so listeners already see the new choice.
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const OptionData* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText.get()) t->text = o ? o->text : "";
    if (Image* i = captionImage.get()) {
        i->sprite = o ? o->image : nullptr;
        // Switched off without a sprite, so that no blank graphic is drawn.
        i->SetEnabled(i->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) Show();
}
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
    RectTransform* tmpl = templateRect.get();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!tmpl || !canvas) {
        Log::Once(LogLevel::Error, "ui:dropdown:" + std::to_string(GetInstanceID()),
                  "Dropdown \"" + gameObject()->name + "\": " + (tmpl ? "not under a canvas" : "no template") +
                      "; it cannot open");
        return;
    }
    Toggle* itemToggle = tmpl->gameObject()->GetComponentInChildren<Toggle>(true);
    // A toggle on the template itself will not do: rows are created under the item's parent, which
    // would then lie outside the list.
    if (!itemToggle || itemToggle->gameObject() == tmpl->gameObject()) {
        Log::Once(LogLevel::Error, "ui:dropdown-item:" + std::to_string(GetInstanceID()),
                  "Dropdown \"" + gameObject()->name + "\": its template has no item with a Toggle; it cannot open");
        return;
    }
    Canvas* root = canvas->rootCanvas();

    // The list: a copy of the template on top of everything.
    GameObject* list = Instantiate(tmpl->gameObject(), tmpl->parent(), false);
    list->name = "Dropdown List";
    list_ = list;
    Canvas* listCanvas = list->GetComponent<Canvas>();
    if (!listCanvas) listCanvas = list->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = kListSortingOrder;
    if (!list->GetComponent<GraphicRaycaster>()) list->AddComponent<GraphicRaycaster>();

    // Paths are taken from the original template, whose references the dropdown holds; the text
    // and image are then looked up relative to the item. A missing text or image only leaves that
    // part of the row unset.
    Toggle* itemCopy = Counterpart(tmpl->transform(), itemToggle, list->transform());
    Text* textCopy = Counterpart(itemToggle->transform(), itemText.get(), itemCopy->transform());
    Image* imageCopy = Counterpart(itemToggle->transform(), itemImage.get(), itemCopy->transform());
    GameObject* item = itemCopy->gameObject();
    auto* itemRect = As<RectTransform>(item->transform());
    auto* contentRect = As<RectTransform>(item->transform()->parent());
    float itemHeight = itemRect ? itemRect->rect().height : 0;
    // The content's height beyond one item, kept as padding. Content of 28 with an item of 20
    // gives 8, so three options need 8 + 3 * 20 = 68, with rows placed 0, 20 and 40 below the
    // first position.
    float extra = contentRect && itemRect ? contentRect->rect().height - itemHeight : 0;
    Vector2 firstPosition = itemRect ? itemRect->anchoredPosition() : Vector2{};
    // Measured first, then hidden: the item serves only as the pattern for the rows and is not one
    // of them.
    item->SetActive(false);

    // One item per option, top to bottom.
    for (size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        // Texts and images are set on the template item before copying, so each copy keeps its own.
        if (textCopy) textCopy->text = options[i].text;
        if (imageCopy) {
            imageCopy->sprite = options[i].image;
            imageCopy->SetEnabled(options[i].image != nullptr);
        }
        GameObject* copy = Instantiate(item, item->transform()->parent(), false);
        copy->name = "Item " + std::to_string(i) + ": " + options[i].text;
        if (auto* r = As<RectTransform>(copy->transform()))
            r->SetAnchoredPosition(firstPosition - Vector2{0, itemHeight * float(i)});
        copy->SetActive(true);
        if (Toggle* t = copy->GetComponent<Toggle>()) {
            // Ticked silently and before the listener is added, as a notification here could pick
            // an option while the list is still being built.
            t->SetIsOnWithoutNotify(index == value_);
            // The new state is ignored, so switching off the row that was already on also counts
            // as a pick and closes the list.
            t->onValueChanged.listeners.AddOwned(this, [this, index](bool) { OnSelectItem(index); });
        }
    }
    if (contentRect)
        contentRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, extra + itemHeight * float(options.size()));
    // Switched on once filled, so a template kept inactive still gives an open list.
    list->SetActive(true);

    // The blocker: catches presses outside the list and closes it.
    GameObject* blocker = GameObject::Create("Blocker", root->transform());
    auto* br = blocker->UseTransform<RectTransform>();
    br->SetAnchors({0, 0}, {1, 1});
    br->SetSizeDelta({0, 0});
    br->SetAnchoredPosition({0, 0});
    Canvas* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list, so rows get presses first and the blocker takes those that miss them,
    // over the rest of the interface.
    bc->sortingOrder = kListSortingOrder - 1;
    blocker->AddComponent<GraphicRaycaster>();
    Image* shade = blocker->AddComponent<Image>();
    // Fully clear: the image is there to be hit, not seen.
    shade->color = Color::clear();
    Button* close = blocker->AddComponent<Button>();
    // No transition, so hovering or pressing does not tint the blocker.
    close->transition = Selectable::Transition::None;
    close->onClick.listeners.AddOwned(this, [this] { Hide(); });
    blocker_ = blocker;
}

void Dropdown::Hide() {
    if (GameObject* l = list_.get()) {
        // Deactivated before Destroy, so it is out of use even if destruction comes later.
        l->SetActive(false);
        Destroy(l);
    }
    if (GameObject* b = blocker_.get()) {
        b->SetActive(false);
        Destroy(b);
    }
    // Cleared so that a second Hide, such as a disable after a pick, finds nothing to do.
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::OnSelectItem(int index) {
    SetValue(index);
    Hide();
    // The pick may have disabled the dropdown; if not, selection returns to it, since the row is
    // going away.
    if (isActiveAndEnabled()) Select();
}

}  // namespace engine::ui
