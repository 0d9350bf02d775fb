#pragma once
// The bedroom's magic platform: a stage that snaps a character dropped onto it to its standing point and,
// when that character has more than one outfit to wear, shows two arrows that cycle the outfit. Taking the
// character off hides the arrows. Every room copy has one; they keep in step.
//
// Beside a trigger collider with depth 0 (so it sees characters carried over it):
//   { "type": "MagicPlatform", "positioningGameobject": "#7301", "arrowTriggers": ["#7302", "#7303"],
//     "characterPlacedAudioName": "Sparkle", "characterPlacedAudioBank": "SFX_Common",
//     "characterChangeOutfitFX": "#7304/ParticleSystem" }
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "src/characters/CharacterTypes.h"

namespace nookery {

class InteractiveObject;
class OverworldChangeCharacterOutfit;
class PlatformArrowTrigger;

class MagicPlatform : public engine::Behaviour {
    ENGINE_OBJECT(MagicPlatform, engine::Behaviour)
public:
    engine::Ref<engine::Transform> positioningGameobject;
    engine::Ref<engine::ParticleSystem> characterPlacedFX;
    std::string characterPlacedAudioName;
    std::string characterPlacedAudioBank;
    engine::Ref<engine::ParticleSystem> characterChangeOutfitFX;
    std::vector<engine::Ref<PlatformArrowTrigger>> arrowTriggers;
    template <class V>
    void Fields(V& v) {
        v("positioningGameobject", positioningGameobject);
        v("characterPlacedFX", characterPlacedFX);
        v("characterPlacedAudioName", characterPlacedAudioName);
        v("characterPlacedAudioBank", characterPlacedAudioBank);
        v("characterChangeOutfitFX", characterChangeOutfitFX);
        v("arrowTriggers", arrowTriggers);
    }

    std::vector<engine::Ref<InteractiveObject>> spineRigsSubscribed;  // one entry per character
    engine::Event<> characterPlacedOnPlatform;

    OverworldChangeCharacterOutfit* CurrentCharacterChangeOutfit() const { return currentCharacterChangeOutfit_.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void ToggleArrowsEnabled(bool toggle);
    PlatformArrowTrigger* GetPlatformArrowTrigger(Direction whichTrigger) const;
    void SubscribeToCharactersOnDrop(InteractiveObject* spineRig, bool toggle);
    // Every version of the character goes onto the platform of its own room copy.
    void PlaceAllOfCharacterOnPlatform(InteractiveObject* otherSpine);
    void PlaceCharacterOnPlatform(InteractiveObject* Characterspine);
    void RemoveAllCharactersFromPlatform();
    void RemoveCharacterFromPlatform();
    std::vector<InteractiveObject*> GetAllOfHero(InteractiveObject* spine);

private:
    engine::Ref<OverworldChangeCharacterOutfit> currentCharacterChangeOutfit_;
    bool currentWasHere_ = false;  // the look below was taken when the current character stepped on
    std::string previousLayer_ = "Default";
    engine::RigidbodyConstraints previousConstraints_ = engine::RigidbodyConstraints::FreezeRotation;
    std::map<int, int> collidersInside_;  // per character, how many of its colliders are in
    uint64_t placedFrame_ = UINT64_MAX;  // the frame this platform last took a character
};

}  // namespace nookery
