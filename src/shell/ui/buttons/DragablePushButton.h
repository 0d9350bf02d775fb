#pragma once
// A push button that also reports its drags (the tutorial's drag handle): pointer down and up, begin-drag,
// each drag move and the finish of a drag (at every release, and at the end of a drag while still pressed).
#include <functional>

#include "engine/object/Event.h"
#include "src/shell/ui/buttons/PushButton.h"

namespace nookery {

class DragablePushButton : public PushButton {
    ENGINE_OBJECT(DragablePushButton, PushButton)
public:
    template <class V>
    void Fields(V&) {}

    engine::Event<> onBeginDragActions;
    engine::Event<> onFinishDragActions;
    engine::Event<> onPointerUpActions;
    engine::Event<> onPointerDownActions;
    engine::Event<> onDragActions;

    // Adds the given listeners (an empty one is skipped).
    void SubscribeDragButtonActions(std::function<void()> beginDrag, std::function<void()> drag,
                                    std::function<void()> finishDrag);
    // Removes every listener of the begin-drag, drag and finish-drag lists.
    void UnsubscribeAllButtonActions();

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

}  // namespace nookery
