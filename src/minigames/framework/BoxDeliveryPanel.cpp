/*
 * Runs the unboxing as a chain of gates for door, box and photo: an animation event opens each
 * gate, and a tap passes through it and shuts it. Show stores the photo and the exit choice, then
 * OnShow resets the gates and fits the pictures to the active room and challenge. OnHide updates
 * the challenge, then either hands over to AllPolaroidsCollectedPanel or unpauses the game itself
 * and leaves or resumes it.
 */
#include "src/minigames/framework/BoxDeliveryPanel.h"

#include "engine/app/Time.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/framework/AllPolaroidsCollectedPanel.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/services/PanelLookup.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/tutorials/FTUHandPanel.h"

namespace nookery {
ENGINE_REGISTER(BoxDeliveryPanel)
ENGINE_METHOD(BoxDeliveryPanel, SetCanOpenDoor)
ENGINE_METHOD(BoxDeliveryPanel, SetCanOpenBox)
ENGINE_METHOD(BoxDeliveryPanel, SetCanClosePolaroid)
ENGINE_METHOD(BoxDeliveryPanel, OpenDoor)
ENGINE_METHOD(BoxDeliveryPanel, OpenBox)
ENGINE_METHOD(BoxDeliveryPanel, ClosePolaroid)

using Quillforge::QFAudioManager;

namespace {
constexpr float kFlightTime = 1.2f;
}

const char* BoxDeliveryPanel::PickupSound(int room) {
    // Indexed by the number of roomName, so the order must follow that enum and the limit of 7
    // must follow the table's length. Room -1 or 7 gives an empty string, not null, so the caller
    // can test the first character directly.
    static const char* const sounds[] = {"BunnoPickup",       "FinnetPickup",     "CratelingPickup", "PetalwingPickup",
                                         "DJBopplePickup",    "VroomiePickup",    "SnoozlePickup"};
    return room >= 0 && room < 7 ? sounds[room] : "";
}

void BoxDeliveryPanel::Show(bool exiting, engine::Sprite* photo) {
    // Stored before Panel::Show and kept until OnHide, which reads it to decide between leaving
    // and playing on.
    exitAfterShow = exiting;
    if (polaroidImage) {
        polaroidImage->sprite = photo;
        // ClosePolaroid flies this image to the album button, so it is put back in place for the
        // next delivery.
        polaroidImage->transform()->SetLocalPosition({0, 0, 0});
    }
    Panel::Show();
}

void BoxDeliveryPanel::OnShow() {
    animator = gameObject()->GetComponent<engine::Animator>();
    // The panel is used again for later deliveries. A gate left open by one that closed early
    // would let a tap through before the new animation allows it.
    canOpenDoor = canOpenBox = shownHand = false;
    closePolaroid = false;
    time = 0;
    RoomManager* rooms = RoomManager::IfAvailable();
    if (Room* room = rooms ? rooms->ActiveRoom() : nullptr) {
        // A room that names no box of its own gets the one drawn in its colours.
        std::string name = engine::EnumName(room->roomName);
        // When neither the room nor the name lookup yields a sprite, the loops below leave the
        // images as they are.
        engine::Sprite* boxSprite = room->BoxSprite() ? room->BoxSprite() : engine::Sprite::Find("Box_" + name);
        engine::Sprite* lidSprite = room->BoxLidSprite() ? room->BoxLidSprite() : engine::Sprite::Find("BoxLid_" + name);
        for (auto* box : {boxImage.get(), boxImage2.get()})
            if (box && boxSprite) box->sprite = boxSprite;
        for (auto* lid : {boxLidImage.get(), boxLidImage2.get()})
            if (lid && lidSprite) lid->sprite = lidSprite;
    }
    if (auto* challenges = ChallengeManager::IfAvailable()) {
        if (pawPrintImage) pawPrintImage->sprite = challenges->GetChallengePawImage();
        if (nameText) nameText->SetTerm(challenges->GetChallengeRoomName());
        if (countText) countText->text = challenges->GetChallengeNumber();
    }
    if (deliverySound)
        QFAudioManager::PlayMusic(deliverySound, 1.0f, 0.5f, false, QFAudioManager::FadeTypes::FadeOutFadeIn, true);
}

void BoxDeliveryPanel::Update() {
    if (!canOpenDoor || shownHand) return;
    // Real time: the unboxing holds game time still while it waits on the door.
    time += engine::Time::unscaledDeltaTime();
    // The time must go past the delay, not just reach it: with a delay of 2 s and frames of 0.5 s,
    // the sum of 2.0 still waits and 2.5 brings the hand.
    if (time <= handDelay) return;
    if (auto* hand = FindPanel<FTUHandPanel>())
        hand->SetupShow(handPosition ? handPosition->position() : transform()->position());
    // Set even when no hand panel was found, so the hint is tried once per delivery, not on each
    // frame.
    shownHand = true;
    time = 0;
}

void BoxDeliveryPanel::SetCanOpenDoor() { canOpenDoor = true; }
void BoxDeliveryPanel::SetCanOpenBox() { canOpenBox = true; }

void BoxDeliveryPanel::SetCanClosePolaroid() {
    // Opened before the room is looked up, so the photo can be closed even when there is no active
    // room and no sound to play.
    closePolaroid = true;
    RoomManager* rooms = RoomManager::IfAvailable();
    Room* room = rooms ? rooms->ActiveRoom() : nullptr;
    if (!room) return;
    const char* sound = PickupSound(static_cast<int>(room->roomName));
    if (*sound) QFAudioManager::Play(sound, kPickupBank, false, 1.0f, 0.1f);
}

void BoxDeliveryPanel::OpenDoor() {
    if (!canOpenDoor) return;
    if (animator) animator->SetTrigger("Door");
    // Shut after the first tap, so tapping again cannot set the trigger twice. It also stops the
    // hint timer in Update if the hand has not appeared yet.
    canOpenDoor = false;
    // The child found the door: the hint hand pointing at it has done its job.
    if (PanelShowing<FTUHandPanel>())
        if (auto* hand = FindPanel<FTUHandPanel>()) hand->Hide();
}

void BoxDeliveryPanel::OpenBox() {
    if (!canOpenBox) return;
    if (animator) animator->SetTrigger("Open");
    canOpenBox = false;
}

void BoxDeliveryPanel::ClosePolaroid() {
    if (!closePolaroid) return;
    // Cleared first, so a second tap starts neither another flight nor another Hide.
    closePolaroid = false;
    // The photo heads for where the button is at the moment of the tap; the position is not
    // followed afterwards.
    if (polaroidImage && albumButton)
        engine::Tween::Move(polaroidImage->transform(), albumButton->transform()->position(), kFlightTime)
            .SetUnscaledTime();
    if (auto* panel = FindPanel<MinigamePanel>()) panel->ShowBackButton();
    Hide();  // "Close": the hide animation, then OnHide
}

void BoxDeliveryPanel::OnHide() {
    Minigame* game = Minigame::IfAvailable();
    RoomManager* leaving = RoomManager::IfAvailable();
    // Nothing below runs in this case: the challenge is not reconfigured, the game is not unpaused
    // and no other panel is shown.
    if (!game || (leaving && leaving->IsTransitionRunning())) return;  // closed as the minigame is left
    auto* challenges = ChallengeManager::IfAvailable();
    if (challenges && game) challenges->Reconfigure(game->GetChallenge());
    // Without a ChallengeManager this is false, and the delivery ends in the ordinary way.
    collectedAllPolaroids = challenges && game && challenges->CheckRoomCompletion(game->GetChallengeAsset());
    if (collectedAllPolaroids) {
        // The exit choice is passed on through the other panel's static flag, which its own OnHide
        // reads once the celebration is over.
        AllPolaroidsCollectedPanel::exitAfterShow = exitAfterShow;
        if (auto* all = FindPanel<AllPolaroidsCollectedPanel>()) {
            all->Show();
            // Returns with the game still paused, as the celebration panel unpauses it when it
            // hides. If that panel is not found, the code falls through and ends the delivery
            // here, so the game does not stay paused.
            return;
        }
    }
    if (game) game->Unpause();
    if (exitAfterShow) {
        if (RoomManager* rooms = RoomManager::IfAvailable()) rooms->StartRoutine(rooms->ExitMinigame());
    } else if (auto* panel = FindPanel<MinigamePanel>()) {
        panel->Show();
    }
}

}  // namespace nookery
