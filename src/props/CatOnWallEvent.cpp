/*
 * Keeps several versions of one wall picture on the same spot by comparing each version's
 * currentSpace with the number in the shared first step. A tap reaches MoveCatPicture through that
 * step: equal numbers mean that nobody has drawn a spot yet, different ones mean that the draw is
 * done and has only to be followed. Start has to find the renderer and the shared holder first,
 * since a tap without either leaves the picture where it is.
 */
#include "src/props/CatOnWallEvent.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(CatOnWallEvent)

void CatOnWallEvent::Start() {
    ClickEvent::Start();
    spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (CatSpaces.empty()) engine::Log::Error(this, "CatSpaces is empty: the picture stays where it is");
    if (!spriteRenderer) engine::Log::Error(this, "no sprite renderer among its children: there is no picture to move");
    // A copy cloned after some hops shows the spot it was cloned with (spot 0 in a fresh scene).
    if (currentSpace < 0 || currentSpace >= static_cast<int>(CatSpaces.size())) currentSpace = 0;
    PlacePicture(currentSpace);
    // Taken from triggerEvents, not from triggerEventInstances, because the number has to sit in
    // the one object that the versions share.
    specialTriggerEvent = triggerEvents.empty()
                              ? nullptr
                              : dynamic_cast<CatOnWallTriggerEventOverride*>(triggerEvents.front().get());
    if (!specialTriggerEvent)
        engine::Log::Error(this, "the first of triggerEvents is no CatOnWallTriggerEventOverride: copies cannot agree on a spot");
}

void CatOnWallEvent::AddExtraFunctionsToTriggers() {
    ClickEvent::AddExtraFunctionsToTriggers();
    if (triggerEventInstances.empty() || !triggerEventInstances.front()) return;
    auto& onTrigger = triggerEventInstances.front()->onTrigger;
    // Removed before it is added, so a repeated call leaves one handler. With two, the second
    // would find the numbers equal again and draw another spot for the same tap.
    onTrigger.Remove(this, &CatOnWallEvent::MoveCatPicture);
    onTrigger.Add(this, &CatOnWallEvent::MoveCatPicture);
}

void CatOnWallEvent::PlacePicture(int space) {
    if (!spriteRenderer || space < 0 || space >= static_cast<int>(CatSpaces.size())) return;
    // Counted from this object's position, not from the picture's last place, so hops do not add
    // up.
    spriteRenderer->transform()->SetPosition(transform()->position() + CatSpaces[static_cast<size_t>(space)]);
}

void CatOnWallEvent::MoveCatPicture(InteractiveObject*) {
    if (!specialTriggerEvent) return;
    int shared = specialTriggerEvent->currentSpaceNumber;
    engine::Log::Info(std::to_string(shared));
    if (!spriteRenderer) return;
    int count = static_cast<int>(CatSpaces.size());
    if (currentSpace == shared) {
        // The first version to hear the tap draws the spot; with one spot there is nowhere else to go.
        if (count < 2) return;
        // Draws among the other spots by leaving out one number and stepping over the current one.
        // With 3 spots and current spot 1, the draw gives 0 or 1, and 1 becomes 2, so the picture
        // goes to 0 or 2.
        int next = engine::Random::Range(0, count - 1);
        if (next >= currentSpace) ++next;
        currentSpace = next;
        specialTriggerEvent->currentSpaceNumber = next;
        PlacePicture(next);
        engine::Log::Info(" changed to " + std::to_string(next));
    } else {
        if (shared < 0 || shared >= count) return;
        currentSpace = shared;
        PlacePicture(shared);
    }
}

}  // namespace nookery
