/*
 * Dropped objects come in through HoldObject, which turns away anything but a live hunt egg,
 * passes the colour to ActivateEgg and then destroys the egg. ActivateEgg shows the colour, plays
 * the sounds, reports to analytics and keeps the count that decides when the basket is full. The
 * hunt egg's own state change lives here too, and lifts its sprite to the front layer while it
 * moves.
 */
#include "src/props/EasterBasket.h"

#include "engine/base/Enum.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/props/EasterHuntEgg.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(EasterBasket)
ENGINE_REGISTER(EasterHuntEgg)

void EasterBasket::Start() {
    MoveableObject::Start();
    if (completeParticle) completeParticle->Stop(true);
}

bool EasterBasket::HoldObject(InteractiveObject* objectToHold) {
    auto* egg = dynamic_cast<EasterHuntEgg*>(objectToHold);
    // An egg already on its way out is refused, so one egg can't count twice.
    if (!egg || egg->gameObject()->IsPendingDestroy()) return false;
    ActivateEgg(egg->EasterEgg());
    engine::Destroy(egg->gameObject());
    return true;
}

engine::GameObject* EasterBasket::EggObject(EasterEgg egg) const {
    switch (egg) {
        case EasterEgg::Blue: return blueEgg.get();
        case EasterEgg::Green: return greenEgg.get();
        case EasterEgg::Pink: return pinkEgg.get();
        case EasterEgg::Purple: return purpleEgg.get();
        case EasterEgg::Yellow: return yellowEgg.get();
    }
    return nullptr;
}

void EasterBasket::ActivateEgg(EasterEgg egg) {
    if (engine::GameObject* shown = EggObject(egg)) shown->SetActive(true);
    Quillforge::QFAudioManager::Play(holdSound, holdSoundBank);
    engine::Renderer* first = FirstRenderer();
    bool onScreen = first && first->isVisible();
    auto* analytics = Quillforge::QFAnalyticsManager::IfAvailable();
    RoomManager* rooms = RoomManager::IfAvailable();
    std::string roomName = rooms ? std::string(engine::EnumName(rooms->GetRoom())) : "";
    if (onScreen && analytics) analytics->SendEasterBasketEvent(std::string(engine::EnumName(egg)), roomName);
    // Testing for equality makes completion happen once: with a total of 5, the fifth egg sets it
    // off and a sixth only raises the count. A repeated colour counts as well, though its object
    // is already showing.
    if (++eggCount != eggTotal) return;
    Quillforge::QFAudioManager::Play(completeSound, completeSoundBank);
    if (completeParticle) completeParticle->Play(true);
    if (onScreen && analytics) {
        Room* room = activeRoom();
        analytics->SendEasterBasketCompleteEvent(room ? room->gameObject()->name : roomName);
    }
}

void EasterHuntEgg::SetState(InteractionState targetState) {
    MoveableObject::SetState(targetState);
    // Runs after the base call, so this layer has the last word.
    if (targetState != InteractionState::Moving) return;
    auto& defaults = GetDefaultRendererValues();
    if (!defaults.empty() && defaults.front().spriteRendererReference)
        defaults.front().spriteRendererReference->SetSortingLayerName("Foreground");
}

}  // namespace nookery
