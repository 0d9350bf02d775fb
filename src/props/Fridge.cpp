/*
 * Opens and closes a fridge on a tap and shows or hides what is in it. The press position is kept
 * until the release, and a tap goes through Open to ToggleThis on each matching fridge.
 * ApplyOpenState then brings contents, shelf colliders and sprite in line with the open flag,
 * while AddToFridge and RemoveFromFridge edit the contents list.
 */
#include "src/props/Fridge.h"

#include <algorithm>
#include <cmath>

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {
ENGINE_REGISTER(Fridge)

void Fridge::Start() { ApplyOpenState(); }

void Fridge::OnPointerDown(engine::ui::PointerEventData& eventData) { touchedPosition = eventData.position; }

void Fridge::OnPointerUp(engine::ui::PointerEventData& eventData) {
    // With the default of 7.5, a press at x 100 released at 107 is a tap and one released at 108
    // is not.
    if (std::fabs(eventData.position.x - touchedPosition.x) > dragThreshold) return;
    // Taking something off a shelf is not a tap on the door.
    if (InputHandler* input = InputHandler::IfAvailable())
        if (!input->LastObjectsInteractedWith.empty() &&
            dynamic_cast<MoveableObject*>(input->LastObjectsInteractedWith.front().get()))
            return;
    Open();
}

void Fridge::Open() {
    // Each fridge inverts its own flag instead of copying this one's, so fridges that matched
    // before the tap match after it.
    for (Fridge* f : engine::FindObjectsOfType<Fridge>(true))
        if (&f->GetTypeInfo() == &GetTypeInfo() && !f->gameObject()->IsPendingDestroy()) f->ToggleThis();
}

void Fridge::ToggleThis() {
    open = !open;
    ApplyOpenState();
}

void Fridge::ApplyOpenState() {
    for (auto& o : ObjectsInFridge) {
        if (!o) continue;
        o->gameObject()->SetActive(open);
        if (engine::Rigidbody* body = o->GetRigidbody()) body->SetIsKinematic(!open);
    }
    for (auto& c : insideColliders)
        if (c) c->SetEnabled(open);
    if (!spriteRenderer) return;
    engine::Sprite* look = open ? openState : closedState;
    // The object's own cached sprite must follow, since its versions are matched by it.
    auto* io = GetComponent<InteractiveObject>();
    auto renderers = io ? io->GetObjectRenderers() : std::vector<engine::Renderer*>{};
    if (!renderers.empty() && renderers.front() == spriteRenderer.get())
        io->SetSprite(look);
    else
        spriteRenderer->sprite = look;
}

void Fridge::AddToFridge(engine::Collider* other) {
    if (!open || !other) return;
    auto* item = other->GetComponentInParent<MoveableObject>();
    if (!item) return;
    if (std::find(objectsToIgnore.begin(), objectsToIgnore.end(), item->gameObject()->name) != objectsToIgnore.end())
        return;
    // An item may report more than one collider, but it is listed once.
    for (auto& o : ObjectsInFridge)
        if (o.get() == item) return;
    ObjectsInFridge.emplace_back(item);
}

void Fridge::RemoveFromFridge(engine::Collider* other) {
    // ToggleThis clears the flag before the contents are hidden, so a removal reported during or
    // after closing is ignored and the list lasts until the next opening.
    if (!open || !other) return;
    auto* item = other->GetComponentInParent<MoveableObject>();
    if (!item) return;
    std::erase_if(ObjectsInFridge, [&](const engine::Ref<InteractiveObject>& o) { return o.get() == item; });
}

}  // namespace nookery
