/*
 * Lets a table food be dragged and hands its kind to a blender it is dropped on. OnDrop looks for
 * blenders under the food's collider, reports the food to the challenge, blends it, draws a new
 * kind and goes back to the start position. Pick-up and drop are both refused while the minigame's
 * input lock is on. The current kind is a pointer the food doesn't own.
 */
#include "src/minigames/kitchen/FeedBunnoFood.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/kitchen/FeedBunnoBlender.h"
#include "src/minigames/kitchen/FeedBunnoMinigame.h"

namespace nookery {
ENGINE_REGISTER(FeedBunnoFood)

bool FeedBunnoFood::Locked() {
    // Under any other kind of minigame the cast gives null and the food counts as unlocked.
    auto* game = dynamic_cast<FeedBunnoMinigame*>(Minigame::IfAvailable());
    return game && game->LockInput();
}

void FeedBunnoFood::Start() {
    PickUpDragObject::Start();
    // A food with no renderer of its own set draws with the base class's.
    if (!foodSpriteRenderer) foodSpriteRenderer = spriteRenderer;
    originalPosition = transform()->position();
}

void FeedBunnoFood::OnPickUp() {
    if (Locked()) return;
    PickUpDragObject::OnPickUp();
}

void FeedBunnoFood::OnDrop() {
    if (Locked()) return;
    PickUpDragObject::OnDrop();
    // Must come before the position is reset, as the search uses the collider where the food was
    // dropped.
    CheckBlend();
    ResetPositionOfThis();
}

void FeedBunnoFood::SetFoodType(FoodStruct* food) {
    currentFood = food;
    // A null food clears the sprite, and CheckBlend then does nothing.
    if (foodSpriteRenderer) foodSpriteRenderer->sprite = food ? food->wholeFoodSprite : nullptr;
}

void FeedBunnoFood::EnableFood(bool enable) { gameObject()->SetActive(enable); }

void FeedBunnoFood::CheckBlend() {
    if (!thisCollider || !currentFood) return;
    engine::Bounds b = thisCollider->bounds();
    // Straight down through the scene: whatever the food's box covers in x and y.
    auto hits = engine::Physics::OverlapBoxAll({b.center.x, b.center.y}, {b.size().x, b.size().y});
    std::vector<FeedBunnoBlender*> blenders;
    for (auto* hit : hits) {
        auto* blender = hit ? hit->gameObject()->GetComponent<FeedBunnoBlender>() : nullptr;
        // A blender with two colliders is hit twice; without this check one drop would count as
        // two foods.
        if (!blender || std::find(blenders.begin(), blenders.end(), blender) != blenders.end()) continue;
        blenders.push_back(blender);
        // Reported before blending, because BlendObject changes currentFood to the next kind.
        if (auto* challenges = ChallengeManager::IfAvailable()) {
            auto* game = Minigame::IfAvailable();
            challenges->ProgressChallengeGiveItem(game ? game->GetChallenge() : nullptr, currentFood->wholeFoodSprite,
                                                  HeroCharacterID::Bunno);
        }
        BlendObject(blender);
    }
}

void FeedBunnoFood::BlendObject(FeedBunnoBlender* blender) {
    blender->BlendObject(*currentFood);
    // Only points currentFood at another kind; the food just blended is left as it was for the
    // running blend.
    ChangeFoodType();
}

void FeedBunnoFood::ChangeFoodType() {
    if (!blenderFoodList) return;
    if (auto* next = blenderFoodList->GetRandomFood(currentFood)) SetFoodType(next);
}

void FeedBunnoFood::ResetPositionOfThis() { transform()->SetPosition(originalPosition); }

}  // namespace nookery
