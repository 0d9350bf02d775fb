#pragma once
// The string with its bead places. Beads fill it from the middle outward: a bead dropped on the left or
// right part grows that side (the other when it is full), one dropped on the middle part grows the shorter
// side. When every place is filled the necklace sparkles, Cratey cheers and the loose beads vanish.
//   { "type": "BeadNecklaceNecklace", "NecklaceBeads": ["#1/SpriteRenderer", ...], "particles": [...],
//     "finalNecklaceParticle": "#5/ParticleSystem", "wornNecklace": "#6/WornNecklaceFiller",
//     "animationController": "#7/CrateySpineRigAnimationController", "audioBankName": "BeadNecklace",
//     "beadAddedSound": "BeadClick", "necklaceCompleteSound": "BeadChord" }
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/CrateySpineRigAnimationController.h"
#include "src/core/Singleton.h"

namespace nookery {

class WornNecklaceFiller;

class BeadNecklaceNecklace : public Singleton<BeadNecklaceNecklace> {
    ENGINE_OBJECT(BeadNecklaceNecklace, Singleton<BeadNecklaceNecklace>)
public:
    enum class NecklaceSide { Left = 0, Right = 1, Middle = 2, None = 3 };
    ENGINE_NESTED_ENUM(NecklaceSide, Left, Right, Middle, None)

    engine::Ref<WornNecklaceFiller> wornNecklace;
    std::vector<engine::Ref<engine::SpriteRenderer>> NecklaceBeads;  // the places, left to right
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::ParticleSystem> finalNecklaceParticle;
    engine::Ref<CrateySpineRigAnimationController> animationController;
    std::string audioBankName;
    std::string beadAddedSound;
    std::string necklaceCompleteSound;
    template <class V>
    void Fields(V& v) {
        v("wornNecklace", wornNecklace);
        v("NecklaceBeads", NecklaceBeads);
        v("particles", particles);
        v("finalNecklaceParticle", finalNecklaceParticle);
        v("animationController", animationController);
        v("audioBankName", audioBankName);
        v("beadAddedSound", beadAddedSound);
        v("necklaceCompleteSound", necklaceCompleteSound);
    }

    engine::Event<> onNecklaceFinished;
    std::vector<int> NecklacePlacesFilled;  // ascending, one unbroken run
    int firstNecklaceSpriteToBeFilled = 0;
    int nextNecklaceSpriteToBeFilled = -1;
    bool IsNecklaceFinished = false;
    int currentSpriteNumber = 2;  // drawing order of the next bead picked up
    int nextParticleToPlay = 0;

    void Start() override;
    void ResetNecklace();
    void GiveNecklaceNewBead(engine::Sprite* sprite, NecklaceSide side);
    void PutNecklaceOnCharacter();
    void PlayPlacementParticle(engine::Vector3 position);

private:
    bool SideFull(NecklaceSide side) const;
};

}  // namespace nookery
