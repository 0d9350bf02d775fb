#pragma once
// The clay-animals minigame of the craft room: a clay cat built in four choices. First a cat shape, then
// a body colour of that cat, then a face, then ears and tail in the chosen colour; the pieces build up
// the cat in the middle, the finished cat shows for a second with sparkles, a fanfare and a dance by
// Cratey and Tolla, and the game starts over.
//
// Each choice row is filled from `stages`: the entries of the current stage, narrowed to the chosen
// colour (not for faces) and the chosen cat. Sprite names carry the words the game reads back:
// "Cat", "Cat2", "Cat3" and "Blue", "Green", "Red", "Yellow".
//   { "type": "ClayAnimalsMinigame", "id": "ClayAnimals", "roomSceneName": "Craftroom",
//     "baseObjects": ["#11010/ClayAnimalTap", ...], "animalObjects": [...],
//     "stages": [ {"id": "Base", "sprites": ["Clay_Cat_Base", "Clay_Cat2_Base", "Clay_Cat3_Base"]},
//                 {"id": "Colour", "animal": "Cat2", "sprites": ["Clay_Cat2_Blue_Body", ...]}, ... ],
//     "feet": [ {"animal": "Cat2", "colour": "Red", "sprites": ["Clay_Cat2_Red_Feet"]} ], ... }
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "src/characters/CrateySpineRigAnimationController.h"
#include "src/characters/TollaSpineRigAnimationController.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class ClayAnimalTap;

class ClayAnimalsMinigame : public Minigame {
    ENGINE_OBJECT(ClayAnimalsMinigame, Minigame)
public:
    enum class Stage { Base = 0, Colour = 1, Face = 2, Extrem = 3 };
    ENGINE_NESTED_ENUM(Stage, Base, Colour, Face, Extrem)
    enum class Animal { None = 0, Cat = 1, Cat2 = 2, Cat3 = 3 };
    ENGINE_NESTED_ENUM(Animal, None, Cat, Cat2, Cat3)
    enum class Colour { None = 0, Blue = 1, Green = 2, Red = 3, Yellow = 4 };
    ENGINE_NESTED_ENUM(Colour, None, Blue, Green, Red, Yellow)

    static constexpr float kFinishTime = 1.0f;

    // One set of pictures to choose from.
    struct StageData {
        Stage id = Stage::Base;
        Animal animal = Animal::None;
        Colour colour = Colour::None;
        std::vector<engine::Sprite*> sprites;
        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("animal", animal);
            v("colour", colour);
            v("sprites", sprites);
        }
    };

    std::vector<engine::Ref<ClayAnimalTap>> baseObjects;
    std::vector<engine::Ref<ClayAnimalTap>> animalObjects;
    std::vector<engine::Ref<engine::SpriteRenderer>> stage2Objects;  // the body
    std::vector<engine::Ref<engine::SpriteRenderer>> stage3Objects;  // ears and tail
    std::vector<engine::Ref<engine::SpriteRenderer>> stage4Objects;  // the face
    std::vector<StageData> stages;
    std::vector<StageData> feet;
    std::vector<engine::Ref<engine::SpriteRenderer>> feetObjects;
    std::vector<engine::Ref<engine::SpriteRenderer>> finalSprites;  // one per stage
    engine::Ref<engine::GameObject> finalParent;
    engine::Ref<engine::ParticleSystem> PickShapeP, PickFaceP, PickFinalP;
    engine::Ref<engine::ParticleSystem> PickColorRP, PickColorYP, PickColorBP;
    engine::Ref<CrateySpineRigAnimationController> animationController;
    engine::Ref<TollaSpineRigAnimationController> tollaAnimationController;
    std::string audioBankName;
    std::string chosenAnimalSound;
    std::string completeAnimalSound;
    template <class V>
    void Fields(V& v) {
        v("baseObjects", baseObjects);
        v("animalObjects", animalObjects);
        v("stage2Objects", stage2Objects);
        v("stage3Objects", stage3Objects);
        v("stage4Objects", stage4Objects);
        v("stages", stages);
        v("feet", feet);
        v("feetObjects", feetObjects);
        v("finalSprites", finalSprites);
        v("finalParent", finalParent);
        v("PickShapeP", PickShapeP);
        v("PickFaceP", PickFaceP);
        v("PickFinalP", PickFinalP);
        v("PickColorRP", PickColorRP);
        v("PickColorYP", PickColorYP);
        v("PickColorBP", PickColorBP);
        v("animationController", animationController);
        v("tollaAnimationController", tollaAnimationController);
        v("audioBankName", audioBankName);
        v("chosenAnimalSound", chosenAnimalSound);
        v("completeAnimalSound", completeAnimalSound);
    }

    // Run-time state.
    Stage currentStage = Stage::Base;
    Animal currentAnimal = Animal::None;
    Colour currentColour = Colour::None;

    void Start() override;
    // Back to the cat shapes; a finished cat still on show is put away at once.
    void ResetGame() override;
    void ResetButtonPressed() override;

    // The child chose this picture at the current stage.
    void SelectedObject(engine::Sprite* sprite);
    void SetupStage();
    void ShowSpriteSet(bool showBase);
    void ShowSpriteSet(bool showBase, bool showAnimals);

    // The last value whose name the text holds (case-insensitive), in enumeration order.
    static Animal AnimalIn(const std::string& name);
    static Colour ColourIn(const std::string& name);

private:
    std::vector<const StageData*> CurrentSets() const;
    void FillChoices(const std::vector<ClayAnimalTap*>& choices, const StageData* data, bool shuffled);
    void MarkColour(ClayAnimalTap* choice);
    void ShowFeet();
    void Celebrate();
    void PlaySound(const std::string& sound, const char* field);
    std::string Where() const;
    engine::Routine Finish();

    engine::RoutineHandle finish_;
};

}  // namespace nookery
