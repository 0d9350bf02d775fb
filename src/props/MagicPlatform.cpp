/*
 * Holds one character at a time on a stage and restores it when it leaves. Entering the trigger
 * subscribes the platform to the character's drop event, and the drop leads through
 * PlaceAllOfCharacterOnPlatform to the platform in each version's own room copy. Leaving the
 * trigger ends the subscription and, if that character was the one standing here, clears the
 * platforms of the room's active copies. currentCharacterChangeOutfit_ says who stands here, and
 * currentWasHere_ says that the saved layer and constraints belong to that character, so the two
 * must change together.
 */
#include "src/props/MagicPlatform.h"

#include <algorithm>
#include <limits>

#include "engine/app/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/OverworldChangeCharacterOutfit.h"
#include "src/characters/SpineRig.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"
#include "src/props/PlatformArrowTrigger.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"

namespace nookery {
ENGINE_REGISTER(MagicPlatform)
ENGINE_METHOD(MagicPlatform, RemoveAllCharactersFromPlatform)
ENGINE_METHOD(MagicPlatform, RemoveCharacterFromPlatform)

namespace {
// Placed: x and z and every rotation frozen, only y free. Taken off: z and rotations frozen.
constexpr auto kOnPlatform = engine::RigidbodyConstraints::FreezePositionXAndRotation;
constexpr auto kOffPlatform = engine::RigidbodyConstraints::FreezeRotation;
}  // namespace

void MagicPlatform::Start() { ToggleArrowsEnabled(false); }

void MagicPlatform::Update() {
    // A character taken out of the room while it stood here leaves the stage empty.
    if (currentWasHere_ && !currentCharacterChangeOutfit_) {
        // If this stayed true, the next character would not have its own layer and constraints
        // saved and would later be given those of the one that vanished.
        currentWasHere_ = false;
        ToggleArrowsEnabled(false);
    }
}

void MagicPlatform::OnDestroy() {
    // Characters can outlive the platform, so each remaining subscription is undone here. The
    // entry is popped even when its character is already gone, which is what ends the loop.
    while (!spineRigsSubscribed.empty()) {
        InteractiveObject* rig = spineRigsSubscribed.back().get();
        if (rig) rig->OnPlayerDropThisEvent.Remove(this, &MagicPlatform::PlaceAllOfCharacterOnPlatform);
        spineRigsSubscribed.pop_back();
    }
}

void MagicPlatform::ToggleArrowsEnabled(bool toggle) {
    for (auto& arrow : arrowTriggers)
        if (arrow) arrow->gameObject()->SetActive(toggle);
}

PlatformArrowTrigger* MagicPlatform::GetPlatformArrowTrigger(Direction whichTrigger) const {
    for (auto& arrow : arrowTriggers)
        if (arrow && arrow->ArrowDirection() == whichTrigger) return arrow.get();
    return nullptr;
}

void MagicPlatform::SubscribeToCharactersOnDrop(InteractiveObject* spineRig, bool toggle) {
    if (!spineRig) return;
    if (toggle) {
        spineRig->OnPlayerDropThisEvent.Add(this, &MagicPlatform::PlaceAllOfCharacterOnPlatform);
        spineRigsSubscribed.emplace_back(spineRig);
        return;
    }
    spineRig->OnPlayerDropThisEvent.Remove(this, &MagicPlatform::PlaceAllOfCharacterOnPlatform);
    // Searches from the back, so the newest matching entry goes first.
    auto it = std::find_if(spineRigsSubscribed.rbegin(), spineRigsSubscribed.rend(),
                           [&](auto& r) { return r.get() == spineRig; });
    // A reverse iterator's base() points one element further on, hence the step. For a list of A
    // and B with B found, base() is the end of the list and std::next(it).base() is B.
    if (it != spineRigsSubscribed.rend()) spineRigsSubscribed.erase(std::next(it).base());
}

void MagicPlatform::OnTriggerEnter(engine::Collider* other) {
    SpineRig* rig = other ? other->GetComponentInParent<SpineRig>() : nullptr;
    if (!rig) return;
    // One subscription per character, however many of its colliders come in.
    if (collidersInside_[rig->GetInstanceID()]++ == 0) SubscribeToCharactersOnDrop(rig, true);
}

void MagicPlatform::OnTriggerExit(engine::Collider* other) {
    SpineRig* rig = other ? other->GetComponentInParent<SpineRig>() : nullptr;
    if (!rig) return;
    auto it = collidersInside_.find(rig->GetInstanceID());
    // An exit without a counted entry is ignored, so a count never falls below zero.
    if (it == collidersInside_.end()) return;
    // With two colliders inside, the first exit takes the count from 2 to 1 and stops here; the
    // second takes it to 0 and ends the visit.
    if (--it->second > 0) return;
    collidersInside_.erase(it);
    SubscribeToCharactersOnDrop(rig, false);
    OverworldChangeCharacterOutfit* current = currentCharacterChangeOutfit_.get();
    // The outfit and the rig are different components, so their game objects are compared. Another
    // character carried across the stage does not clear it.
    if (current && current->gameObject() == rig->gameObject()) RemoveAllCharactersFromPlatform();
}

std::vector<InteractiveObject*> MagicPlatform::GetAllOfHero(InteractiveObject* spine) {
    // A null spine comes back as a list with one null entry, so callers must check the entries,
    // not just the size.
    if (!spine || !RoomManager::Available()) return {spine};
    std::vector<InteractiveObject*> all = RoomManager::Instance()->GetAllMatchingInteractiveObjects(spine);
    if (all.empty()) all.push_back(spine);
    return all;
}

void MagicPlatform::PlaceAllOfCharacterOnPlatform(InteractiveObject* otherSpine) {
    if (!otherSpine) return;
    std::vector<InteractiveObject*> versions = GetAllOfHero(otherSpine);
    // The dropped version may not be back in its copy yet when its drop is heard.
    if (std::find(versions.begin(), versions.end(), otherSpine) == versions.end()) versions.push_back(otherSpine);
    for (InteractiveObject* version : versions) {
        if (!version) continue;
        MagicPlatform* platform = nullptr;
        if (auto* copy = version->GetComponentInParent<RoomPoolable>(true); copy && copy->FixedObjects)
            platform = copy->FixedObjects->GetComponentInChildren<MagicPlatform>(true);
        // Only the version that was dropped falls back to this platform. Another version without a
        // platform in its copy is skipped, not pulled into this one.
        if (!platform && version == otherSpine) platform = this;
        if (!platform) continue;
        // Every version's drop reaches the platforms: each platform places its version once a frame.
        auto* outfit = version->GetComponent<OverworldChangeCharacterOutfit>();
        // The frame alone is not enough: the occupant must also be this version, so that a
        // different character dropped in the same frame is still tried.
        if (platform->placedFrame_ == engine::Time::frameCount() && outfit &&
            platform->currentCharacterChangeOutfit_.get() == outfit)
            continue;
        platform->PlaceCharacterOnPlatform(version);
        // PlaceCharacterOnPlatform turns a character away when another stands there, so the
        // occupant is compared to learn whether this one was taken.
        if (platform->currentCharacterChangeOutfit_.get() == outfit) platform->placedFrame_ = engine::Time::frameCount();
    }
}

void MagicPlatform::PlaceCharacterOnPlatform(InteractiveObject* Characterspine) {
    if (!Characterspine) return;
    auto* outfit = Characterspine->GetComponent<OverworldChangeCharacterOutfit>();
    if (!outfit) return;
    // The first character keeps the stage. The same one dropped again passes, and is snapped back
    // to the standing point.
    if (currentCharacterChangeOutfit_ && currentCharacterChangeOutfit_.get() != outfit) return;
    characterPlacedOnPlatform.Invoke();
    currentCharacterChangeOutfit_ = outfit;
    engine::Transform* t = Characterspine->transform();
    if (positioningGameobject) t->SetPosition(positioningGameobject->position());
    t->SetParent(transform(), true);
    engine::Rigidbody* body = Characterspine->GetRigidbody();
    // Movement up and down stays free on the platform, so speed left over from the drop would
    // carry the character off its point.
    if (body) body->SetVelocity({0, 0});
    // Saved only on the first placement. On a second drop the body already has the platform's
    // constraints, and saving those would lose the character's own.
    if (!currentWasHere_) {
        auto renderers = Characterspine->GetObjectRenderers();
        previousLayer_ = renderers.empty() ? "Default" : renderers.front()->sortingLayerName();
        previousConstraints_ = body ? body->constraints() : kOffPlatform;
        currentWasHere_ = true;
    }
    // The character keeps its own sorting layer: the rooms' furniture shares it, and a character moved behind
    // it would vanish behind the curtains.
    if (body) body->SetConstraints(kOnPlatform);
    if (characterChangeOutfitFX) {
        characterChangeOutfitFX->Stop();
        characterChangeOutfitFX->Play();
    }
    if (!characterPlacedAudioName.empty())
        Quillforge::QFAudioManager::Play(characterPlacedAudioName, characterPlacedAudioBank);
    if (outfit->GetNumberOfOutfitsAvailable() > 1) ToggleArrowsEnabled(true);
}

void MagicPlatform::RemoveAllCharactersFromPlatform() {
    // Without an active room there are no copies to walk, so only this platform is cleared.
    Room* room = RoomManager::Available() ? RoomManager::Instance()->ActiveRoom() : nullptr;
    if (!room) {
        RemoveCharacterFromPlatform();
        return;
    }
    for (const RoomIndex& copy : room->ActiveInstances()) {
        if (!copy.instance) continue;
        for (auto* platform : copy.instance->gameObject()->GetComponentsInChildren<MagicPlatform>(true))
            platform->RemoveCharacterFromPlatform();
    }
}

void MagicPlatform::RemoveCharacterFromPlatform() {
    OverworldChangeCharacterOutfit* outfit = currentCharacterChangeOutfit_.get();
    // Clearing visits empty platforms too, and a second call may follow the first; both stop here
    // before any saved look is applied.
    if (!outfit) return;
    Quillforge::QFLog::Log("Character removed from platform.");
    if (auto* rig = outfit->GetComponent<InteractiveObject>()) {
        // Back to how it was before it stepped on: its own layer and its own constraints.
        if (engine::Rigidbody* body = rig->GetRigidbody()) body->SetConstraints(previousConstraints_);
        rig->SetSortingLayer(previousLayer_);  // in case something moved it while it stood here
    }
    // Cleared along with the flag below, so Update does not take this for a character that
    // vanished.
    currentCharacterChangeOutfit_ = nullptr;
    currentWasHere_ = false;
    ToggleArrowsEnabled(false);
}

}  // namespace nookery
