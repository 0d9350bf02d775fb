#pragma once
// The event system: once a frame (before Update) it asks every enabled ray caster what is under each
// pointer and delivers the pointer events through ExecuteEvents (EventHandlers.h):
//   enter / exit     to each object the pointer comes into or leaves (and their ancestors up to the one
//                    shared with the previous object);
//   down             to the nearest object at or above the hit with a pointer-down handler;
//   up, click        up to the pressed object on release; click only when released over the same handler
//                    and no drag has taken the press;
//   begin drag, drag, end drag
//                    to the nearest drag handler at or above the press, once the pointer has moved
//                    `pixelDragThreshold` pixels from the press (handlers may turn the threshold off on
//                    initialize-potential-drag); when the drag goes to another object than the press, the
//                    press gets its up and will not click;
//   submit / cancel  to the selected object when "Submit" or "Cancel" (the back key) goes down.
// Pointer 0 is the mouse or first finger (it keeps hovering after a release, like a mouse); other fingers
// are touches that leave when they lift. A press on anything that is not the selected object (or its
// select handler) clears the selection; selectables select themselves on press.
//
// World objects: with a PhysicsRaycaster on a camera, pointer 0's hits on colliders also deliver the
// Behaviour mouse callbacks to behaviours on the hit collider's object: OnMouseEnter/Exit (hover),
// OnMouseDown, OnMouseDrag (every later frame while held), OnMouseUp and OnMouseUpAsButton (released
// over the same object). User-interface hits come before world hits, so a panel in front blocks them.
//
// One event system is current (the first enabled one); a scene has one:
//   { "name": "EventSystem", "components": [ { "type": "EventSystem", "pixelDragThreshold": 10 } ] }
#include <map>
#include <memory>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class EventSystem : public Behaviour {
    ENGINE_OBJECT(EventSystem, Behaviour)
public:
    int pixelDragThreshold = 10;
    Ref<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;  // submit and cancel
    template <class V>
    void Fields(V& v) {
        v("pixelDragThreshold", pixelDragThreshold);
        v("firstSelectedGameObject", firstSelectedGameObject);
        v("sendNavigationEvents", sendNavigationEvents);
    }

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object (IDeselectHandler) and selects the new (ISelectHandler); null clears.
    void SetSelectedGameObject(GameObject* go, BaseEventData* data = nullptr);
    bool alreadySelecting() const { return selecting_; }

    // What is under the event's position, from every enabled ray caster, front to back: overlay graphics,
    // then camera and world canvases' graphics, then world hits (see RaycastComparer).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

    // Whether the pointer (-1: pointer 0) was over anything a ray caster hits (world objects too) / over a
    // user-interface graphic, at this frame's event handling.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    bool IsPointerOverUI(int pointerId = -1) const;
    // The pointer's event data (null when that pointer is not down and has not been seen).
    const PointerEventData* GetPointerEventData(int pointerId) const;

    // This frame's input (by the user-interface service, for the current event system).
    void Process();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Data(int id, bool& created);
    void ProcessPointer(PointerEventData& d, Vector2 position, bool pressed, bool released, bool held, bool isMouse,
                        bool created);
    void ProcessPress(PointerEventData& d, bool isTouch);
    void ProcessRelease(PointerEventData& d, bool isTouch);
    void ProcessMove(PointerEventData& d);
    void ProcessDrag(PointerEventData& d);
    void HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data);
    void SendSubmitCancel();
    void SendMouseCallbacks(const PointerEventData& d, bool pressed, bool released, bool held);
    void ClearPointers();

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    Ref<GameObject> mouseOver_, mouseDown_;
};

}  // namespace engine::ui
