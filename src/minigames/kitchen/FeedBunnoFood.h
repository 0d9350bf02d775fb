#pragma once
// A food on the feeding game's table. Dropped on the blender it is blended (and counts for the photo when
// the photo's hero is Bunno), and takes a new random kind; dropped anywhere it goes back to its place.
//   { "type": "FeedBunnoFood", "foodSpriteRenderer": "#4011/SpriteRenderer", "BlenderFoodList": "#4002/BlenderFoodList" }
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/minigames/framework/PickUpDragObject.h"
#include "src/minigames/kitchen/BlenderFoodList.h"

namespace nookery {

class FeedBunnoBlender;

class FeedBunnoFood : public PickUpDragObject {
    ENGINE_OBJECT(FeedBunnoFood, PickUpDragObject)
public:
    engine::Ref<engine::SpriteRenderer> foodSpriteRenderer;
    engine::Ref<nookery::BlenderFoodList> blenderFoodList;
    template <class V>
    void Fields(V& v) {
        v("foodSpriteRenderer", foodSpriteRenderer);
        v("BlenderFoodList", blenderFoodList);
    }

    engine::Vector3 originalPosition;
    FoodStruct* currentFood = nullptr;

    void Start() override;
    void OnPickUp() override;
    void OnDrop() override;

    void SetFoodType(FoodStruct* food);
    void EnableFood(bool enable);
    void CheckBlend();
    void BlendObject(FeedBunnoBlender* blender);
    void ChangeFoodType();
    void ResetPositionOfThis();

private:
    static bool Locked();
};

}  // namespace nookery
