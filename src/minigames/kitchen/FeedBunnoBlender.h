/*
 * Holds what the scene sets up for the blender, the state of the current round and the steps that
 * move it on. Foods call BlendObject from outside; the drag overrides then give the drink to
 * Bunno. The private routines do the timed parts, the blend and the reaction, and the round's
 * counters are shared by all these steps. A change to one counter therefore has to be checked
 * against both ResetBlender and ResetGame.
 */
#pragma once
// The feeding game's blender: up to three foods go in and mix into a drink; carried to Bunno, the drink
// gets Bunno's reaction (liked, disliked, too hot, too cold), decided by the sums the foods bring.
//   { "type": "FeedBunnoBlender", "blenderLiquid": "#4021/SpriteRenderer", "bunnoObject": 4030, ... }
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "src/minigames/framework/PickUpDragObject.h"
#include "src/minigames/kitchen/BlenderFoodList.h"

namespace nookery {

// Enough for the Refs below; the .cpp includes the full type before calling into a food.
class FeedBunnoFood;

class FeedBunnoBlender : public PickUpDragObject {
    ENGINE_OBJECT(FeedBunnoBlender, PickUpDragObject)
public:
    engine::Ref<engine::SpriteRenderer> blenderLiquid;
    // Put on every colour the drink is given, whatever alpha the food's colour has.
    float blenderLiquidAlpha = 0.85f;
    // Filled in this order, picked by numberOfBlendedFoods.
    engine::Ref<engine::SpriteRenderer> firstBlendedFood, secondBlendedFood, thirdBlendedFood;
    engine::Ref<engine::Animator> blenderBladeAnimator;
    // foodsOnTable are shown and hidden together; foodItems are dealt their kinds by SetupFood. A
    // food needs to be in both lists to get both.
    std::vector<engine::Ref<nookery::FeedBunnoFood>> foodsOnTable, foodItems;
    engine::Ref<nookery::BlenderFoodList> blenderFoodList;
    engine::Ref<engine::Collider> DragCollider;  // on only while the blender is full
    engine::Ref<engine::Animator> bunnoAnimator;
    engine::Ref<engine::GameObject> bunnoObject;
    // In world units, over x and y only.
    float maxDistanceFromBunnoToGive = 2.0f;
    // The first is overwritten with the one chosen from the other four at each reaction.
    engine::Ref<engine::GameObject> bunnoParticleObject, likedParticleObject, dislikedParticleObject,
        spicyParticleObject, coldParticleObject;
    std::string audioBankName;
    std::string blendStartSound, blendLoopSound, blendEndSound;
    std::string reactGoodSound, reactDislikeSound, reactHotSound, reactColdSound;
    // The quoted keys are the names used in the scene data, so renaming a member must leave its
    // key as it is.
    template <class V>
    void Fields(V& v) {
        v("blenderLiquid", blenderLiquid);
        v("blenderLiquidAlpha", blenderLiquidAlpha);
        v("firstBlendedFood", firstBlendedFood);
        v("secondBlendedFood", secondBlendedFood);
        v("thirdBlendedFood", thirdBlendedFood);
        v("blenderBladeAnimator", blenderBladeAnimator);
        v("foodsOnTable", foodsOnTable);
        v("foodItems", foodItems);
        v("blenderFoodList", blenderFoodList);
        v("DragCollider", DragCollider);
        v("bunnoAnimator", bunnoAnimator);
        v("bunnoObject", bunnoObject);
        v("maxDistanceFromBunnoToGive", maxDistanceFromBunnoToGive);
        v("bunnoParticleObject", bunnoParticleObject);
        v("likedParticleObject", likedParticleObject);
        v("dislikedParticleObject", dislikedParticleObject);
        v("spicyParticleObject", spicyParticleObject);
        v("coldParticleObject", coldParticleObject);
        v("audioBankName", audioBankName);
        v("blendStartSound", blendStartSound);
        v("blendLoopSound", blendLoopSound);
        v("blendEndSound", blendEndSound);
        v("reactGoodSound", reactGoodSound);
        v("reactDislikeSound", reactDislikeSound);
        v("reactHotSound", reactHotSound);
        v("reactColdSound", reactColdSound);
    }

    // Run-time state.
    engine::Vector3 originalPosition;
    // While false, the next food's colour replaces the drink's instead of mixing with it.
    bool blenderLiquidHasChanged = false;
    // Also the index of the next slot to fill: 0 to 2 while foods go in, 3 when full.
    int numberOfBlendedFoods = 0;
    // Added to by each food and compared in GetFoodReaction; back to 0 in ResetGame, not in
    // ResetBlender.
    int amountLiked = 0, amountDisliked = 0, coldness = 0, spicyness = 0;
    bool shownFTU = false;

    void Start() override;
    void OnPickUp() override;
    void OnDrop() override;

    void SetupFood();
    void BlendObject(const FoodStruct& food);
    static engine::Color CombineColors(engine::Color a, engine::Color b);
    void AddLikenessToVariables(const FoodStruct& food);
    engine::SpriteRenderer* GetBlenderSpriteRendererForNextFoodChunk();
    // Const, but it may draw a random number on a tie, so call it once per drink and keep the
    // answer.
    FoodReaction GetFoodReaction() const;
    void DoBunnoAnimationAndClip(FoodReaction reaction);
    void ResetBlender();
    void ResetGame();

private:
    engine::Routine BlendTimer(const FoodStruct* food);
    engine::Routine HandleEatParticles(engine::GameObject* particleObject);
    void SetDrink(engine::Color colour);
    void EmptySlots();
    void ShowTable(bool show);
    // Tells whether a blend is still running, so that a new food can cut it off.
    engine::RoutineHandle blenderRoutine_;
    // Not owned. Read only while blenderRoutine_ runs, to hide the particle of a blend that is cut
    // off.
    const FoodStruct* blendingFood_ = nullptr;
};

}  // namespace nookery
