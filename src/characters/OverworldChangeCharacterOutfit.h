#pragma once
// A character's wardrobe: a list of outfits (index 0 is its everyday look), most unlocked by tasks. A tap
// on the character cycles to its next available outfit: always in the overworld, in the rooms only until
// the wardrobe task is done (then the magic platform changes outfits). The outfit shown is saved per
// character in the engine's preference store and put back when the character is shown again.
//   { "type": "OverworldChangeCharacterOutfit", "TriggerTapTiming": "ShortTap", "repeatListWhenFinished": true,
//     "triggerEvents": ["Steps/Characters/OutfitTap"], "HeroCharacterID": "Tolla",
//     "PlayerPrefsOutfitKey": "Outfit/Tolla", "CharacterSkeletonMechanim": "#1/Skeleton",
//     "tollaMeshRender": "#2/SpriteRenderer", "outfitParticleSystem": "#30/ParticleSystem",
//     "clothingSets": [ { "setName": "Everyday", "RequiresUnlock": false }, ... ] }
// A slot or attachment the skeleton lacks is logged and that item is left out; the rest of the outfit shows.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/CharacterTypes.h"
#include "src/characters/OverworldClothingSet.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class SpineRig;

class OverworldChangeCharacterOutfit : public ClickEvent {
    ENGINE_OBJECT(OverworldChangeCharacterOutfit, ClickEvent)
public:
    using MainTaskType = UnlockContentTaskTypes::MainTaskType;
    static constexpr MainTaskType kWardrobeTask = MainTaskType::TaskPack22;
    static constexpr int kMaxCandidates = 30;

    std::vector<OverworldClothingSet> clothingSets;
    engine::Ref<engine::Skeleton> CharacterSkeletonMechanim;
    engine::Ref<engine::SpriteRenderer> tollaMeshRender;
    std::string PlayerPrefsOutfitKey;
    engine::Ref<SpineRig> characterSpineRig;
    engine::Ref<engine::ParticleSystem> outfitParticleSystem;
    nookery::HeroCharacterID HeroCharacterID = nookery::HeroCharacterID::Tolla;
    engine::Ref<engine::Collider> ClickCollider;
    template <class V>
    void Fields(V& v) {
        v("clothingSets", clothingSets);
        v("CharacterSkeletonMechanim", CharacterSkeletonMechanim);
        v("tollaMeshRender", tollaMeshRender);
        v("PlayerPrefsOutfitKey", PlayerPrefsOutfitKey);
        v("characterSpineRig", characterSpineRig);
        v("outfitParticleSystem", outfitParticleSystem);
        v("HeroCharacterID", HeroCharacterID);
        v("ClickCollider", ClickCollider);
    }

    int currentOutfitIndex = 0;
    int previousOutfit = 0;

    engine::Skeleton* Skeleton();
    int CurrentOutfitIndex() const { return currentOutfitIndex; }

    void Start() override;
    void AddExtraFunctionsToTriggers() override;
    void TriggerSound() override;

    void SetToOutfit(int outfitNumber);
    void SetToOutfit(const std::string& outfitName);
    void SetToOutfit(MainTaskType task);
    void SetDefault() { SetToOutfit(0); }
    void SetNextOutfit(InteractiveObject* interactiveObject);
    void SetToPreviousOutfit();
    int SavedOutfitOption() const;
    void SetToSavedOutfit();
    bool CheckOutfitAvailable(int outfitNumber) const;
    int GetNumberOfOutfitsAvailable() const;
    const OverworldClothingSet* GetClothingSetForTask(MainTaskType task) const;
    void AllowOutfitChanging();
    void WaitForTaskManager(std::function<void()> onComplete);

private:
    static bool InOverworld();
    static bool WardrobeTaskComplete();
    engine::Routine WaitForTaskManagerRoutine(std::function<void()> onComplete);
    void Apply(int n);
};

}  // namespace nookery
