#pragma once
// The handler interfaces: a component implements the ones it wants, and the event system calls them on
// the object under the pointer (or the nearest ancestor that has one, see ExecuteEvents.h).
//
//   class Lamp : public engine::Behaviour, public engine::ui::IPointerClickHandler {
//       void OnPointerClick(engine::ui::PointerEventData& e) override { on = !on; }
//   };
//
// The same events reach components on objects hit through a PhysicsRaycaster (world objects with
// colliders). Each interface has a static Send used by ExecuteEvents.
#include "engine/ui/EventData.h"

namespace engine::ui {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

#define ENGINE_UI_HANDLER(Interface, Method, Data)                                                  \
    class Interface : public virtual IEventSystemHandler {                                          \
    public:                                                                                         \
        virtual void Method(Data& eventData) = 0;                                                   \
        static void Send(Interface& h, BaseEventData& e) { h.Method(static_cast<Data&>(e)); }       \
    };

ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
// Sent when a drag could start (on press); a handler may turn off the drag threshold.
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
ENGINE_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
ENGINE_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
ENGINE_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
ENGINE_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)

#undef ENGINE_UI_HANDLER

}  // namespace engine::ui
