#pragma once
// Delivering an event to the handlers on an object, or to the nearest ancestor that handles it:
//
//   ExecuteEvents::Execute<IPointerUpHandler>(button, eventData);           // that object only
//   ExecuteEvents::ExecuteHierarchy<IBeginDragHandler>(parent, eventData);  // passes a drag up
//   GameObject* h = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
//
// A handler is a component implementing the interface; behaviours count only while active and enabled.
// Components are asked in their order on the object; one that is destroyed by an earlier one is skipped.
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/World.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class ExecuteEvents {
public:
    // Calls every handler of H on `target`; false when there was none.
    template <class H>
    static bool Execute(GameObject* target, BaseEventData& data) {
        if (!target || !target->Life()->object) return false;
        std::vector<Ref<Component>> list;
        for (Component* c : target->components())
            if (dynamic_cast<H*>(c) && ShouldSendTo(c)) list.emplace_back(c);
        for (auto& ref : list) {
            Component* c = ref.get();
            if (!c || !ShouldSendTo(c)) continue;
            H* h = dynamic_cast<H*>(c);
            World::SafeCall(c, "event handler", [&] { H::Send(*h, data); });
        }
        return !list.empty();
    }

    // From `root` upwards, the first object with a handler of H gets the event; that object, or null.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data) {
        for (GameObject* g : Chain(root))
            if (Execute<H>(g, data)) return g;
        return nullptr;
    }

    // The object that ExecuteHierarchy would deliver to.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* g : Chain(root))
            if (CanHandleEvent<H>(g)) return g;
        return nullptr;
    }

    template <class H>
    static bool CanHandleEvent(GameObject* go) {
        if (!go || !go->Life()->object) return false;
        for (Component* c : go->components())
            if (dynamic_cast<H*>(c) && ShouldSendTo(c)) return true;
        return false;
    }

private:
    static bool ShouldSendTo(Component* c) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
        return c->gameObject() && c->gameObject()->activeInHierarchy();
    }
    static std::vector<GameObject*> Chain(GameObject* root) {
        std::vector<GameObject*> out;
        if (!root || !root->Life()->object) return out;
        for (Transform* t = root->transform(); t; t = t->parent()) out.push_back(t->gameObject());
        return out;
    }
};

}  // namespace engine::ui
