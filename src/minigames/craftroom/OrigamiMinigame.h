#pragma once
// The origami game: a paper dropped on a stamp (or a stamp on a paper) that a recipe pairs shows a large
// origami of that animal in the paper's colour; each tap folds it one step further. After the last fold the
// animal calls, its sparkles play, Cratey dances or celebrates and the coloured animal counts for the
// photo; the next tap puts the small pieces back.
//   { "type": "OrigamiMinigame", "id": "Origami", "roomSceneName": "Craftroom",
//     "papers": ["#11/OrigamiDrag", ...], "bigOrigamiWhite": "#31/SpriteRenderer", "bigOrigamiColour": "#30/SpriteRenderer",
//     "smallOrigamiParent": 10, "animationController": "#50/CrateySpineRigAnimationController",
//     "particleSystems": ["#40/ParticleSystem", ...],   (Cat to Fish)
//     "audioBankName": "Origami", "foldSound": "Swish", "successSound": "Chime" }
// The scene also holds the CombinationManager with one recipe per paper and stamp.
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/CrateySpineRigAnimationController.h"
#include "src/minigames/craftroom/OrigamiDrag.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class OrigamiMinigame : public Minigame {
    ENGINE_OBJECT(OrigamiMinigame, Minigame)
public:
    static constexpr float kSuccessBeforeCallEnds = 0.4f;

    std::vector<engine::Ref<OrigamiDrag>> papers;  // every small piece
    engine::Ref<engine::SpriteRenderer> bigOrigamiWhite;
    engine::Ref<engine::SpriteRenderer> bigOrigamiColour;
    engine::Ref<engine::GameObject> smallOrigamiParent;
    engine::Ref<CrateySpineRigAnimationController> animationController;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;  // by Animal, Cat to Fish
    std::string audioBankName;
    std::string foldSound;
    std::string successSound;
    template <class V>
    void Fields(V& v) {
        v("papers", papers);
        v("bigOrigamiWhite", bigOrigamiWhite);
        v("bigOrigamiColour", bigOrigamiColour);
        v("smallOrigamiParent", smallOrigamiParent);
        v("animationController", animationController);
        v("particleSystems", particleSystems);
        v("audioBankName", audioBankName);
        v("foldSound", foldSound);
        v("successSound", successSound);
    }

    std::vector<engine::Ref<InteractiveObject>> resultObjects;
    int index = 0;  // the next stage entry to show
    nookery::Animal animalType = nookery::Animal::Paper;
    std::vector<OrigamiDrag::SpriteLayer> currentSprites;
    engine::Color currentColor = engine::Color::white();
    std::string selectedAnimal;

    void Start() override;
    void ResetGame() override;
    // a: the piece found under the dropped one, b: the dropped piece.
    void CheckForCombination(InteractiveObject* a, InteractiveObject* b) override;
    // The next fold, or the small pieces back once the origami is finished.
    void EnableBigOrigami();

private:
    engine::Routine AnimalSound();
    void TintHintToAskedPaper();
    std::string Where() const;
};

}  // namespace nookery
