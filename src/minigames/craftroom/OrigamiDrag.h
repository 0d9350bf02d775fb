#pragma once
// A small piece of the origami game: a sheet of coloured paper or an animal stamp. Dropped on another
// piece it asks the game whether the two fold into an origami (the nearest piece under it counts); then
// it flies back to its place. The object also carries an InteractiveObject, whose sprite the game's
// recipes (CombinationManager) compare.
//   paper: { "type": "OrigamiDrag", "id": "Paper", "animal": "Paper", "color": "#42A5F5" }
//   stamp: { "type": "OrigamiDrag", "id": "Stamp", "animal": "Cat", "animalSound": "Meow",
//            "stages": [ {"sprite": "Origami_Cat_Fold1", "layer": 20}, {"sprite": "Origami_Cat_Fold1_Lines", "layer": 21}, ... ] }
//   (pairs: the coloured layer of a fold, then its white line layer)
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {

enum class ObjectID { Stamp = 0, Paper = 1 };
ENGINE_ENUM(ObjectID, Stamp, Paper)

enum class Animal { Cat = 0, Dog = 1, Mouse = 2, Bird = 3, Butterfly = 4, Fish = 5, Paper = 6 };
ENGINE_ENUM(Animal, Cat, Dog, Mouse, Bird, Butterfly, Fish, Paper)

class OrigamiDrag : public PickUpDragObject {
    ENGINE_OBJECT(OrigamiDrag, PickUpDragObject)
public:
    struct SpriteLayer {
        engine::Sprite* sprite = nullptr;
        int layer = 0;  // sorting order
        template <class V>
        void Fields(V& v) {
            v("sprite", sprite);
            v("layer", layer);
        }
    };

    ObjectID id = ObjectID::Paper;
    nookery::Animal animal = nookery::Animal::Paper;
    engine::Color color = engine::Color::white();
    std::vector<SpriteLayer> stages;
    std::string animalSound;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("animal", animal);
        v("color", color);
        v("stages", stages);
        v("animalSound", animalSound);
    }

    engine::Vector3 originalPosition;
    bool matched = false;

    ObjectID ID() const { return id; }
    engine::Color Color() const { return color; }
    const std::vector<SpriteLayer>& Stages() const { return stages; }
    engine::Vector3 OriginalPosition() const { return originalPosition; }
    bool Matched() const { return matched; }
    nookery::Animal Animal() const { return animal; }

    void Awake() override;
    void OnClickUp() override;
    void OnDrop() override;
    // Unmatched, back in its place and shown.
    void ResetGame();
};

}  // namespace nookery
