/*
 * Moves through a list of objects, one entry per step trigger. SwapGameobjects switches the
 * current entry off, moves the index round the list and switches the new entry on; with
 * dontTurnOffObject the entries stay on and add up until the list is used up, then start over. At
 * start the index is taken from another version of the object, if there is one.
 */
#include "src/shell/events/SwapActiveGameObjectsClickEvent.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(SwapActiveGameObjectsClickEvent)

void SwapActiveGameObjectsClickEvent::Start() {
    // Creates the clones and, through AddExtraFunctionsToTriggers, connects them to
    // SwapGameobjects.
    ClickEvent::Start();
    UpdateActiveObjectNumber();
}

void SwapActiveGameObjectsClickEvent::AddExtraFunctionsToTriggers() {
    for (auto& step : triggerEventInstances)
        if (step) step->onTrigger.Add(this, &SwapActiveGameObjectsClickEvent::SwapGameobjects);
}

void SwapActiveGameObjectsClickEvent::SwapGameobjects(InteractiveObject*) {
    auto& list = gameobjectsToSwapBetween;
    if (list.empty() || !list.front()) return;
    int count = static_cast<int>(list.size());
    auto entry = [&](int i) -> engine::GameObject* {
        return i >= 0 && i < count ? list[static_cast<size_t>(i)].get() : nullptr;
    };
    if (!dontTurnOffObject)
        if (engine::GameObject* current = entry(currentActiveGameobject)) current->SetActive(false);
    if (alwaysTurnOffObject) alwaysTurnOffObject->SetActive(false);
    // With 3 entries and index 2, dontTurnOffObject clears the whole list and begins again at 0.
    // Otherwise the index goes to 3 and the line below wraps it to 0.
    if (currentActiveGameobject >= count - 1 && dontTurnOffObject) {
        for (auto& g : list)
            if (g) g->SetActive(false);
        currentActiveGameobject = 0;
    } else {
        ++currentActiveGameobject;
    }
    // A C++ remainder keeps the sign, so count is added to bring a negative index into range: with
    // 3 entries, -2 becomes 1.
    currentActiveGameobject = ((currentActiveGameobject % count) + count) % count;
    if (engine::GameObject* next = entry(currentActiveGameobject)) {
        next->SetActive(true);
        if (playParticle)
            for (auto* ps : next->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play(false);
    }
    // Comes after the swap, so the objects have already changed when the click event does.
    if (SwappingGameobjectsSwapsClickEvents && TriggerTapTiming == TapTriggerType::LongTap && interactiveObject)
        interactiveObject->SwapInAvailableClickEvent();
}

void SwapActiveGameObjectsClickEvent::UpdateActiveObjectNumber() {
    RoomManager* rm = RoomManager::IfAvailable();
    Room* room = rm ? rm->ActiveRoom() : nullptr;
    if (!room || !interactiveObject) return;
    auto versions = room->GetNearestInstancesOfObject(interactiveObject.get(), gameObject()->name);
    if (versions.size() <= 1) return;
    // The same component on the other version: same place among the object's components of this kind.
    auto mine = GetComponents<SwapActiveGameObjectsClickEvent>();
    size_t slot = 0;
    while (slot < mine.size() && mine[slot] != this) ++slot;
    for (InteractiveObject* v : versions) {
        if (v == interactiveObject.get()) continue;
        auto theirs = v->gameObject()->GetComponents<SwapActiveGameObjectsClickEvent>();
        // Only the first version other than this object is asked. If it has no component at that
        // slot, the index stays as it was.
        if (slot < theirs.size()) currentActiveGameobject = theirs[slot]->currentActiveGameobject;
        return;
    }
}

}  // namespace nookery
