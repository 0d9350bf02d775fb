/*
 * Turns one frame of mouse and touch input into handler calls. Process drives it: each pointer is
 * ray-cast once, and the front hit is stored in its event data, which press, release, hover and
 * drag handling then read and update in that order. That data lives in pointers_ between frames,
 * so a press can later be matched with its release, click or drag. Handlers may destroy objects or
 * change the selection, so the code often re-reads its references after calling them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputButtons.h"
#include "engine/ui/UIService.h"

namespace engine::ui {

ENGINE_REGISTER(EventSystem)

namespace {

// Presses on one object count as a series while each comes less than this after the previous one:
// presses at 1.0, 1.2 and 1.45 count 1, 2, 3, and one at 2.0 starts again at 1.
constexpr float kDoubleClickTime = 0.3f;

// Walks up from `a` and tests each step against the whole ancestor line of `b`, so the first match
// is the nearest shared object. That can be `a` or `b` itself; separate trees give null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t1 = a->transform(); t1; t1 = t1->parent())
        for (Transform* t2 = b->transform(); t2; t2 = t2->parent())
            if (t1 == t2) return t1->gameObject();
    return nullptr;
}

// The Behaviour mouse callbacks on the object's behaviours that are active and enabled.
template <class F>
void SendToBehaviours(GameObject* go, const char* what, F call) {
    if (!go) return;
    // Collected before any call, because a callback may destroy or disable a later behaviour; each
    // one is checked again just before its turn.
    std::vector<Ref<Behaviour>> list;
    for (Behaviour* b : go->GetComponents<Behaviour>()) list.emplace_back(b);
    for (auto& r : list)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) World::SafeCall(b, what, [&] { call(b); });
}

}  // namespace

EventSystem* EventSystem::current() {
    UIService* s = UIService::TryGet();
    return s ? s->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { UIService::Get().AddEventSystem(this); }

void EventSystem::OnDisable() {
    // Exits and the deselect go out while this system is still registered with the service.
    ClearPointers();
    if (UIService* s = UIService::TryGet()) s->RemoveEventSystem(this);
}

void EventSystem::Start() {
    // A selection made before Start wins over the configured first object.
    if (firstSelectedGameObject && !selected_) SetSelectedGameObject(firstSelectedGameObject.get());
}

// During OnDeselect the old object still reads as selected; during OnSelect the new one does.
// Selecting the object that is already selected sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData* data) {
    // A select or deselect handler that selects something else lands here: the nested request is
    // dropped, so the outer change finishes undisturbed.
    if (selecting_) {
        Log::Error("EventSystem: an object was selected while another selection was in progress; ignored");
        return;
    }
    if (go == selected_.get()) return;
    BaseEventData fallback(this);
    BaseEventData& e = data ? *data : fallback;
    selecting_ = true;
    GameObject* old = selected_.get();
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, e);
    selected_ = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, e);
    selecting_ = false;
}

// Returns true when `a` is in front of `b`. Keys are tried in turn: ray caster kind (lower value
// first), camera depth (higher first), drawing depth for graphics, distance, then index. With
// equal kinds and cameras, a graphic at depth 7 beats one at depth 3 whatever their distances.
bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
    BaseRaycaster* ma = a.module.get();
    BaseRaycaster* mb = b.module.get();
    if (ma && mb && ma != mb) {
        int ka = static_cast<int>(ma->kind()), kb = static_cast<int>(mb->kind());
        if (ka != kb) return ka < kb;
        Camera* ca = ma->eventCamera();
        Camera* cb = mb->eventCamera();
        if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
    }
    if (ma && ma->kind() != BaseRaycaster::Kind::World) {
        // Graphics: drawing order, front first.
        if (a.depth != b.depth) return a.depth > b.depth;
    }
    // World hits come straight here from the camera test, so the nearest collider wins; graphics
    // get here only when their depths tie.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    UIService* s = UIService::TryGet();
    if (!s) return;
    UIService::BatchScope scope(*s);
    // Iterates over a copy, so a ray caster that is destroyed or disabled during the loop is
    // skipped and the service's own list may change.
    std::vector<Ref<BaseRaycaster>> list(s->raycasters().begin(), s->raycasters().end());
    for (auto& r : list) {
        BaseRaycaster* rc = r.get();
        if (!rc || !rc->isActiveAndEnabled()) continue;
        World::SafeCall(rc, "Raycast", [&] { rc->Raycast(eventData, results); });
    }
    // Full ties keep the order in which the ray casters added them.
    std::stable_sort(results.begin(), results.end(), RaycastComparer);
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    // Any negative id means pointer 0. The lookup never creates an entry.
    auto it = pointers_.find(pointerId < 0 ? 0 : pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerEventData(pointerId);
    return d && d->pointerEnter.get() != nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const PointerEventData* d = GetPointerEventData(pointerId);
    // Judges by the front hit alone, so a world object in front of everything else gives false.
    if (!d || !d->pointerCurrentRaycast.gameObject) return false;
    BaseRaycaster* m = d->pointerCurrentRaycast.module.get();
    return m && m->kind() != BaseRaycaster::Kind::World;
}

// Finds or creates the pointer's data. `created` tells the caller that there is no earlier
// position to measure movement from. The map holds pointers, so adding other fingers does not move
// existing data.
PointerEventData& EventSystem::Data(int id, bool& created) {
    auto& slot = pointers_[id];
    created = !slot;
    if (!slot) {
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = id;
    }
    return *slot;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    SendSubmitCancel();
    // Pointer 0: the mouse or first finger.
    bool created = false;
    PointerEventData& d0 = Data(0, created);
    bool pressed = Input::GetMouseButtonDown(0), released = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
    ProcessPointer(d0, Input::mousePosition(), pressed, released, held, true, created);
    SendMouseCallbacks(d0, pressed, released, held);
    // Other fingers.
    std::vector<int> seen{0};
    for (const Touch& t : Input::touches()) {
        // Finger 0 was already handled as pointer 0 through the mouse calls; handling it here
        // would send its events twice.
        if (t.fingerId == 0) continue;
        seen.push_back(t.fingerId);
        bool tp = t.phase == TouchPhase::Began;
        bool tr = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        PointerEventData& d = Data(t.fingerId, created);
        ProcessPointer(d, t.position, tp, tr, !tr, false, created);
        // Dropping the data also drops lastPress, so click counts above 1 build up only on pointer
        // 0.
        if (tr) pointers_.erase(t.fingerId);
    }
    // Removes fingers that are no longer reported. Pointer 0 is always in `seen`, so it survives.
    for (auto it = pointers_.begin(); it != pointers_.end();)
        it = std::find(seen.begin(), seen.end(), it->first) == seen.end() ? pointers_.erase(it) : std::next(it);
}

void EventSystem::ProcessPointer(PointerEventData& d, Vector2 position, bool pressed, bool released, bool held,
                                 bool isMouse, bool created) {
    d.Reset();
    // Moving from (100, 50) to (103, 54) gives (3, 4); a new pointer gets zero rather than a jump
    // from the origin.
    d.delta = created ? Vector2{} : position - d.position;
    d.position = position;
    d.scrollDelta = {};
    d.button = InputButton::Left;
    std::vector<RaycastResult> results;
    RaycastAll(d, results);
    d.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    // Press and release are tested separately, so a tap that begins and ends within one frame
    // still gets both.
    if (pressed) ProcessPress(d, !isMouse);
    if (released) ProcessRelease(d, !isMouse);
    // A lifted finger has just left everything, and a move here would make it enter again.
    if (isMouse || (held && !released)) {
        ProcessMove(d);
        ProcessDrag(d);
    }
}

// With nothing under the pointer the handler is null, so any selection is cleared.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr, &data);
}

void EventSystem::ProcessPress(PointerEventData& d, bool isTouch) {
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();
    d.eligibleForClick = true;
    // Zero movement keeps ProcessDrag from starting a drag in the frame of the press.
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Runs before pointer-down, so an object that selects itself in that handler stays selected.
    DeselectIfSelectionChanged(over, d);
    // A finger has no hover before it touches, so enter is sent here to come ahead of down.
    if (isTouch && d.pointerEnter.get() != over) HandlePointerExitAndEnter(d, over);
    over = d.pointerCurrentRaycast.gameObject.get();  // handlers may have destroyed it
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d);
    // Without a pointer-down handler, the nearest click handler takes the press, so that release
    // can still click it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = float(Time::unscaledTime());
    if (pressed && pressed == d.lastPress.get())
        d.clickCount = now - d.clickTime < kDoubleClickTime ? d.clickCount + 1 : 1;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d);
}

void EventSystem::ProcessRelease(PointerEventData& d, bool isTouch) {
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();
    if (GameObject* p = d.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(p, d);
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pressed = d.pointerPress.get();
    // The click needs the release to resolve to the same object that took the press. An object
    // that handles both press and drag stays eligible, so it is clicked even after a drag if
    // released over itself.
    if (pressed && pressed == upHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, d);
    else if (d.pointerDrag.get() && d.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, d);
    d.eligibleForClick = false;
    if (d.pointerPress.get()) d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    // End drag follows drop, and `dragging` is still true while its handler runs.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging) ExecuteEvents::Execute<IEndDragHandler>(drag, d);
    d.dragging = false;
    d.pointerDrag = nullptr;
    if (isTouch) {
        HandlePointerExitAndEnter(d, nullptr);  // a lifted finger is over nothing
    } else {
        over = d.pointerCurrentRaycast.gameObject.get();
        if (over != d.pointerEnter.get()) {
            // Leaves the old objects completely, shared ancestors included, before entering the
            // new ones.
            HandlePointerExitAndEnter(d, nullptr);
            HandlePointerExitAndEnter(d, over);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& d) { HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        float threshold = float(std::max(0, pixelDragThreshold));
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and starts the drag.
        bool start = !d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold;
        if (start) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, d);
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    GameObject* press = d.pointerPress.get();
    // Also covers a handler on an ancestor: a list dragged by one of its buttons takes the press
    // away from that button.
    if (press && press != d.pointerDrag.get()) {
        // The drag took the pointer: the press ends without a click.
        ExecuteEvents::Execute<IPointerUpHandler>(press, d);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (GameObject* g = d.pointerDrag.get()) ExecuteEvents::Execute<IDragHandler>(g, d);
}

// Moves the hover to `newEnter`, or to nothing when null. Going from Panel/A to Panel/B, A exits
// and B enters while Panel, their common root, gets neither.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter) {
    // Also taken when the hovered object is gone: its surviving ancestors exit here, then the
    // whole new chain enters, as there is no common root.
    if (!newEnter || !d.pointerEnter.get()) {
        auto hovered = d.hovered;
        for (auto& h : hovered)
            if (GameObject* g = h.get()) ExecuteEvents::Execute<IPointerExitHandler>(g, d);
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter) return;
    GameObject* common = FindCommonRoot(d.pointerEnter.get(), newEnter);
    if (GameObject* old = d.pointerEnter.get()) {
        std::vector<Ref<GameObject>> chain;
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && t == common->transform()) break;
            chain.emplace_back(t->gameObject());
        }
        // The chain was gathered beforehand because exit handlers may reparent or destroy objects.
        for (auto& r : chain) {
            GameObject* g = r.get();
            if (!g) continue;
            ExecuteEvents::Execute<IPointerExitHandler>(g, d);
            std::erase_if(d.hovered, [&](const Ref<GameObject>& h) { return h.get() == g; });
        }
    }
    // Exit handlers above still saw the old object here; enter handlers see the new one.
    d.pointerEnter = newEnter;
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent())
        chain.emplace_back(t->gameObject());
    for (auto& r : chain) {
        GameObject* g = r.get();
        if (!g) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(g, d);
        d.hovered.emplace_back(g);
    }
}

void EventSystem::SendSubmitCancel() {
    GameObject* sel = selected_.get();
    if (!sendNavigationEvents || !sel) return;
    BaseEventData e(this);
    if (InputButtons::GetButtonDown("Submit")) ExecuteEvents::Execute<ISubmitHandler>(sel, e);
    // The submit handler may have changed the selection, so cancel goes to whatever is selected
    // now.
    sel = selected_.get();
    if (sel && InputButtons::GetButtonDown("Cancel")) ExecuteEvents::Execute<ICancelHandler>(sel, e);
}

// Only a world hit at the very front gives a target; a graphic in front leaves it null, which
// sends OnMouseExit to the object behind.
void EventSystem::SendMouseCallbacks(const PointerEventData& d, bool pressed, bool released, bool held) {
    GameObject* target = nullptr;
    const RaycastResult& r = d.pointerCurrentRaycast;
    if (BaseRaycaster* m = r.module.get(); m && m->kind() == BaseRaycaster::Kind::World)
        if (Collider* c = r.collider.get()) target = c->gameObject();
    if (target != mouseOver_.get()) {
        GameObject* old = mouseOver_.get();
        mouseOver_ = target;
        SendToBehaviours(old, "OnMouseExit", [](Behaviour* b) { b->OnMouseExit(); });
        SendToBehaviours(target, "OnMouseEnter", [](Behaviour* b) { b->OnMouseEnter(); });
    }
    if (pressed && target) {
        mouseDown_ = target;
        SendToBehaviours(target, "OnMouseDown", [](Behaviour* b) { b->OnMouseDown(); });
    } else if (held && !released) {
        // Goes to the object that was pressed, even when the pointer has since moved off it.
        SendToBehaviours(mouseDown_.get(), "OnMouseDrag", [](Behaviour* b) { b->OnMouseDrag(); });
    }
    if (released && mouseDown_.get()) {
        GameObject* down = mouseDown_.get();
        mouseDown_ = nullptr;
        SendToBehaviours(down, "OnMouseUp", [](Behaviour* b) { b->OnMouseUp(); });
        if (down == target) SendToBehaviours(down, "OnMouseUpAsButton", [](Behaviour* b) { b->OnMouseUpAsButton(); });
    }
}

void EventSystem::ClearPointers() {
    // Sends exits for everything hovered before the data is freed; held presses and drags end
    // without up or end-drag events.
    for (auto& [id, d] : pointers_) HandlePointerExitAndEnter(*d, nullptr);
    pointers_.clear();
    if (selected_.get() && !selecting_) SetSelectedGameObject(nullptr);
    mouseOver_ = nullptr;
    mouseDown_ = nullptr;
}

}  // namespace engine::ui
