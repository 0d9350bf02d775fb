#pragma once
// Marks a component as a room background element that handles the pointer itself (the free-draw paper):
// a press that reaches it suspends the room's drag-scroll while it is drawn on. Inherit it beside the
// component's engine base: class FreeDrawPaper : public engine::Behaviour, public IInteractableBackgroundElement.
namespace nookery {

class IInteractableBackgroundElement {
public:
    virtual ~IInteractableBackgroundElement() = default;
};

}  // namespace nookery
