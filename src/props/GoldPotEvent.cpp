/*
 * Takes dropped coins into a pot and empties it on a tap, moving the pot to its next look each
 * time. Start makes this pot's own instances of the two extra steps, and GetEventInstance hands
 * them out in place of their assets. OnContact fires the full step and EmptyBin the empty one, and
 * both end in the shared swapIndex moving on.
 */
#include "src/props/GoldPotEvent.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {
ENGINE_REGISTER(GoldPotEvent)

namespace {
engine::Ref<TriggerEvent> CloneStep(TriggerEvent* asset) {
    if (!asset) return nullptr;
    auto* clone = engine::Instantiate(asset);
    if (clone) clone->DoTriggerSubscriptions();
    return clone;
}
}  // namespace

void GoldPotEvent::Start() {
    ClickEvent::Start();
    binEmptyInstance = CloneStep(BinEmptyEvent.get());
    binFullInstance = CloneStep(BinFullEvent.get());
    if (CoinPrefab)
        if (auto* sr = CoinPrefab->GetComponentInChildren<engine::SpriteRenderer>(true)) coinSprite = sr->sprite;
}

void GoldPotEvent::OnDestroy() {
    if (binEmptyInstance) engine::Destroy(binEmptyInstance.get());
    if (binFullInstance) engine::Destroy(binFullInstance.get());
    ClickEvent::OnDestroy();
}

void GoldPotEvent::AddExtraFunctionsToTriggers() {
    if (!triggerEventInstances.empty() && triggerEventInstances[0])
        triggerEventInstances[0]->onTrigger.Add(this, &GoldPotEvent::EmptyBin);
}

ClickEvent::Step* GoldPotEvent::GetEventInstance(Step* asset) {
    // The null test matters when BinEmptyEvent is unset: a null asset would otherwise match it
    // here and never reach the base lookup.
    if (asset && asset == BinEmptyEvent.get()) return binEmptyInstance.get();
    if (asset && asset == BinFullEvent.get()) return binFullInstance.get();
    return ClickEvent::GetEventInstance(asset);
}

void GoldPotEvent::OnContact(engine::Collider* other) {
    if (!other || !coinSprite) return;
    auto* coin = other->GetComponentInParent<MoveableObject>();
    // Contact is reported again on later physics steps, so a coin already waiting to be destroyed
    // must not be taken twice.
    if (!coin || coin->gameObject()->IsPendingDestroy()) return;
    // A coin still being carried across the pot is left alone until it is dropped.
    if (coin->State() != InteractionState::Dropped || coin->GetSprite() != coinSprite) return;
    if (binFullInstance) binFullInstance->TriggerTriggerEvent(coin);
    isGoldPotFull = !AlwaysEmpty;
    SwapGameObjects();
    if (PlayAudioOnDeposit) Quillforge::QFAudioManager::Play("MoffinAwesome", "CharacterInteraction_AudioBank");
    onGivenCoin.Invoke();
    engine::Destroy(coin->gameObject());
}

void GoldPotEvent::EmptyBin(InteractiveObject*) {
    if (!isGoldPotFull || AlwaysEmpty) return;
    if (binEmptyInstance) binEmptyInstance->TriggerTriggerEvent(interactiveObject.get());
    isGoldPotFull = false;
    SwapGameObjects();
}

void GoldPotEvent::SwapGameObjects() {
    if (GameobjectsToSwapBetween.empty()) return;
    auto n = static_cast<int>(GameobjectsToSwapBetween.size());
    // The modulo guards a stored index beyond the list: with two looks and an index of 3, look 1
    // is hidden and look 0 is shown.
    if (auto& g = GameobjectsToSwapBetween[static_cast<size_t>(swapIndex % n)]) g->SetActive(false);
    swapIndex = (swapIndex + 1) % n;
    if (auto& g = GameobjectsToSwapBetween[static_cast<size_t>(swapIndex)]) g->SetActive(true);
}

}  // namespace nookery
