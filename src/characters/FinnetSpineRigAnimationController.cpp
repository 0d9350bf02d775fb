/*
 * Drives Finnet's reactions to minigames and potions on top of the shared rig controller. Awake
 * finds the skeleton and subscribes to the current minigame, whose start event then changes his
 * draw order or his idle. The potion methods each start a routine that waits a set time and then
 * undoes the effect.
 */
#include "src/characters/FinnetSpineRigAnimationController.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {
ENGINE_REGISTER(FinnetSpineRigAnimationController)
ENGINE_METHOD(FinnetSpineRigAnimationController, TurnCharacterOrange)

void FinnetSpineRigAnimationController::Awake() {
    SpineRigAnimationController::Awake();
    // Order matters: the mesh renderer falls back to skeletonRenderer, so that one must be looked
    // up first. References set in the scene data are kept.
    if (!skeletonRenderer) skeletonRenderer = GetComponent<engine::Skeleton>();
    if (!finnetMeshRenderer) finnetMeshRenderer = skeletonRenderer;
    CheckTriggerFields({{"finnetDragTrigger", finnetDragTrigger},
                        {"finnetFallTrigger", finnetFallTrigger},
                        {"fishingCastLineTrigger", fishingCastLineTrigger},
                        {"fishingReelLineTrigger", fishingReelLineTrigger},
                        {"spicyTrigger", spicyTrigger},
                        {"dizzyTrigger", dizzyTrigger},
                        {"floatBubbleTrigger", floatBubbleTrigger},
                        {"shrinkAndGrowTrigger", shrinkAndGrowTrigger}});
    if (Minigame::Available()) {
        Minigame* m = Minigame::Instance();
        m->MinigameStart.Add(this, &FinnetSpineRigAnimationController::MinigameStart);
        m->MinigameEnd.Add(this, &FinnetSpineRigAnimationController::MinigameEnd);
        // Records that the handlers were added; if no minigame existed at Awake, OnDestroy has
        // nothing to remove.
        subscribed_ = true;
    }
}

void FinnetSpineRigAnimationController::OnDestroy() {
    // The minigame may already be gone at teardown, so it is looked up again before its events are
    // touched.
    if (subscribed_ && Minigame::Available()) {
        Minigame* m = Minigame::Instance();
        m->MinigameStart.Remove(this, &FinnetSpineRigAnimationController::MinigameStart);
        m->MinigameEnd.Remove(this, &FinnetSpineRigAnimationController::MinigameEnd);
    }
    SpineRigAnimationController::OnDestroy();
}

void FinnetSpineRigAnimationController::MinigameStart(MinigameID id) {
    if (id == MinigameID::MirrorDrawing) {
        if (finnetMeshRenderer) {
            finnetMeshRenderer->SetSortingLayerName("MirrorSteam");
            finnetMeshRenderer->SetSortingOrder(5);
        }
    } else if (id == MinigameID::RugFishing) {
        // This trigger is a literal, not a field, so scene data cannot rename it.
        SetTrigger("FishingIdleTrigger");
    }
}

void FinnetSpineRigAnimationController::MinigameEnd(MinigameID) {}

void FinnetSpineRigAnimationController::SetSkin(const char* skin) {
    if (skeletonRenderer) skeletonRenderer->SetSkin(skin);
}

void FinnetSpineRigAnimationController::TurnCharacterOrange() { StartRoutine(OrangeFor()); }

// Always ends on the Blue skin, whatever was worn before. With potionOrangeTime at 3, Blue returns
// about three seconds after the Orange skin and the shrink-and-grow trigger are set.
engine::Routine FinnetSpineRigAnimationController::OrangeFor() {
    SetSkin("Orange");
    SetTrigger(shrinkAndGrowTrigger);
    co_await engine::Seconds(potionOrangeTime);
    SetSkin("Blue");
}

// Does not activate the item; it only schedules the switch-off, so the item must already be
// showing.
void FinnetSpineRigAnimationController::TurnOnPotionItem(engine::GameObject* objectToTurnOff) {
    StartRoutine(TurnOffLater(objectToTurnOff));
}

engine::Routine FinnetSpineRigAnimationController::TurnOffLater(engine::Ref<engine::GameObject> item) {
    co_await engine::Seconds(potionGreenAndBlueTime);
    // Tested after the wait, because the item can disappear while the routine sleeps.
    if (item) item->SetActive(false);
}

}  // namespace nookery
