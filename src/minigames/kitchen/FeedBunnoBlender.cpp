/*
 * Runs a round of blending, from laying the table to Bunno's reaction. SetupFood deals kinds to
 * the table's foods; a food dropped on the blender arrives in BlendObject, which tints the drink,
 * adds to the four sums and fills the next slot. The third food hides the table and lets the
 * blender be dragged, and OnDrop near Bunno turns the sums into a reaction. ResetBlender empties
 * the blender at once, while ResetGame follows when HandleEatParticles has waited out the
 * reaction. Blending keeps a pointer to the food across its waits, so the FoodStruct must outlive
 * them.
 */
#include "src/minigames/kitchen/FeedBunnoBlender.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/minigames/kitchen/FeedBunnoFood.h"
#include "src/minigames/kitchen/FeedBunnoMinigame.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(FeedBunnoBlender)

namespace {
// A sound without a name is skipped, so a sound field may be left unset.
void PlaySound(const std::string& sound, const std::string& bank, bool loop = false) {
    if (!sound.empty()) Quillforge::QFAudioManager::Play(sound, bank, loop, 1.0f, 0.1f);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void FeedBunnoBlender::Start() {
    PickUpDragObject::Start();
    // Keeps the colour the liquid has in the scene and only puts blenderLiquidAlpha on it.
    SetDrink(blenderLiquid ? blenderLiquid->color : engine::Color{1, 1, 1, 1});
    if (DragCollider) DragCollider->SetEnabled(false);
    // Read before any drag, as OnDrop puts the blender back here.
    originalPosition = transform()->position();
    SetupFood();
}

void FeedBunnoBlender::OnPickUp() {
    // The collider stays on from the hand-over until ResetGame, so this check is what keeps an
    // emptied blender from being dragged during the reaction.
    if (numberOfBlendedFoods < 1) return;
    PickUpDragObject::OnPickUp();
}

void FeedBunnoBlender::OnDrop() {
    if (numberOfBlendedFoods < 1) return;
    PickUpDragObject::OnDrop();
    // The drop point has to be read before the blender jumps back, or the distance below would be
    // measured from its resting place.
    engine::Vector3 at = transform()->position();
    transform()->SetPosition(originalPosition);
    if (bunnoObject) {
        engine::Vector3 bunno = bunnoObject->transform()->position();
        float dx = at.x - bunno.x, dy = at.y - bunno.y;
        // Only x and y count, and the limit itself is still near enough: with a limit of 2, a drop
        // 1.2 across and 1.6 up from Bunno is exactly 2 away and is accepted. Too far away, the
        // blender is back in its place with its contents kept. With no bunnoObject, a drop
        // anywhere gives the drink.
        if (std::sqrt(dx * dx + dy * dy) > maxDistanceFromBunnoToGive) return;
    }
    // The reaction must be worked out and started before ResetBlender; the sums themselves stay
    // until ResetGame.
    DoBunnoAnimationAndClip(GetFoodReaction());
    ResetBlender();
}

// Gives each food on the table a kind. Foods whose sprite has the first name the current challenge
// asks for go to the draw as its include list. Without a running minigame the kinds are taken in
// list order.
void FeedBunnoBlender::SetupFood() {
    if (!blenderFoodList || blenderFoodList->foodList.empty()) {
        engine::Log::Error("FeedBunnoBlender: " + gameObject()->name + " has no blenderFoodList to lay the table from");
        return;
    }
    std::vector<FoodStruct*> foods = blenderFoodList->Foods();
    std::vector<FoodStruct*> include;
    auto* game = Minigame::IfAvailable();
    auto* challenges = ChallengeManager::IfAvailable();
    if (game && challenges) {
        std::vector<std::string> names = challenges->GetSpriteNames(game->GetChallenge());
        if (!names.empty())
            for (auto* f : foods)
                if (f->wholeFoodSprite && f->wholeFoodSprite->name() == names.front()) include.push_back(f);
    }
    MinigameID id = game ? game->ID() : MinigameID::FeedBunno;
    std::vector<FoodStruct*> drawn =
        game ? game->RandomUniqueItems(foods, static_cast<int>(foodItems.size()), id, include) : foods;
    // The shorter list decides: with four table foods and three drawn kinds, the fourth keeps the
    // kind it had. An unset entry still uses up the kind at its index.
    for (size_t i = 0; i < foodItems.size() && i < drawn.size(); ++i)
        if (foodItems[i]) foodItems[i]->SetFoodType(drawn[i]);
}

// Takes in one food. The reference is kept as a pointer by the timer routine, so it must not be to
// a temporary.
void FeedBunnoBlender::BlendObject(const FoodStruct& food) {
    PlaySound(blendStartSound, audioBankName);
    if (blenderBladeAnimator) blenderBladeAnimator->SetBool("blend", true);
    // The cut-off blend never reaches its end step, so its sparkle would loop on.
    if (blenderRoutine_.IsRunning()) {
        // Stopped before the new routine starts, so the old timer can't end the new blend's sound
        // and blade movement early.
        StopRoutine(blenderRoutine_);
        if (blendingFood_) SetActive(blendingFood_->particle, false);
    }
    // Comes after the old particle is hidden: when the same kind is blended twice in a row both
    // are one object, and the other order would leave it off.
    SetActive(food.particle, true);
    blendingFood_ = &food;
    blenderRoutine_ = StartRoutine(BlendTimer(&food));

    // The liquid's own colour holds the running mix; there is no separate copy of it.
    engine::Color drink = blenderLiquid ? blenderLiquid->color : engine::Color{1, 1, 1, 1};
    if (!blenderLiquidHasChanged) {
        drink = food.foodColour;
        blenderLiquidHasChanged = true;
    } else {
        drink = CombineColors(drink, food.foodColour);
    }
    SetDrink(drink);

    AddLikenessToVariables(food);

    // The slot is chosen by the count before it goes up: at count 2 the third slot is filled, then
    // the count becomes 3 and the blender is ready to carry.
    if (engine::SpriteRenderer* slot = GetBlenderSpriteRendererForNextFoodChunk()) {
        if (auto* anim = slot->gameObject()->GetComponentInParent<engine::Animator>()) anim->SetTrigger("filledSpace");
        // The tutorial step shows once for this component, the first time the third slot is
        // filled.
        if (slot == thirdBlendedFood.get() && !shownFTU) {
            shownFTU = true;
            if (auto* ftu = FTUManager::IfAvailable()) ftu->ShowFTU(MinigameID::FeedBunno, true);
        }
        // A food with no chopped sprites shows its whole sprite in the slot.
        slot->sprite = food.choppedFoodSprites.empty() ? food.wholeFoodSprite
                                                       : Quillforge::QFExtensions::RandomItem(food.choppedFoodSprites);
    }

    ++numberOfBlendedFoods;
    if (numberOfBlendedFoods == 3) {
        ShowTable(false);
        if (DragCollider) DragCollider->SetEnabled(true);
    }
}

engine::Routine FeedBunnoBlender::BlendTimer(const FoodStruct* food) {
    float startLength = 0;
    if (const auto* c = Quillforge::QFAudioManager::GetClip(blendStartSound, audioBankName); c && c->clip)
        startLength = c->clip->length();
    co_await engine::Seconds(startLength);
    PlaySound(blendLoopSound, audioBankName, true);
    co_await engine::Seconds(1.5f);
    Quillforge::QFAudioManager::StopSounds(0);
    PlaySound(blendEndSound, audioBankName);
    if (blenderBladeAnimator) blenderBladeAnimator->SetBool("blend", false);
    SetActive(food->particle, false);
}

// Mixes each channel as a root mean square, which stays brighter than a plain average: 1 and 0
// give about 0.71, not 0.5. Order matters, since a third food weighs as much as the first two
// together. SetDrink replaces the alpha of 1.
engine::Color FeedBunnoBlender::CombineColors(engine::Color a, engine::Color b) {
    auto mix = [](float x, float y) { return std::sqrt((x * x + y * y) / 2.0f); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 1.0f};
}

void FeedBunnoBlender::AddLikenessToVariables(const FoodStruct& food) {
    amountLiked += food.amountLiked;
    amountDisliked += food.amountDisliked;
    coldness += food.cold;
    spicyness += food.spicyness;
}

// Must be called before numberOfBlendedFoods goes up. May return null, for an unset slot or a
// count outside 0 to 2.
engine::SpriteRenderer* FeedBunnoBlender::GetBlenderSpriteRendererForNextFoodChunk() {
    switch (numberOfBlendedFoods) {
        case 0: return firstBlendedFood.get();
        case 1: return secondBlendedFood.get();
        case 2: return thirdBlendedFood.get();
        default:
            engine::Log::Warning(std::to_string(numberOfBlendedFoods) + " why is this number above 2?");
            return nullptr;
    }
}

// The largest sum wins, tested in the order liked, disliked, cold, spicy. Sums of 2, 1, 0 and 3
// give Spicy. A tie with the best so far is settled by a random draw, so with equal sums the later
// reactions come up more often, and two calls on the same sums can differ.
FoodReaction FeedBunnoBlender::GetFoodReaction() const {
    int best = amountLiked;
    FoodReaction reaction = FoodReaction::Liked;
    if (amountDisliked > best || (amountDisliked == best && engine::Random::value() >= 0.5f)) {
        best = amountDisliked;
        reaction = FoodReaction::Disliked;
    }
    if (coldness > best || (coldness == best && engine::Random::value() >= 0.5f)) {
        best = coldness;
        reaction = FoodReaction::Cold;
    }
    if (spicyness > best || (spicyness == best && engine::Random::value() >= 0.5f)) reaction = FoodReaction::Spicy;
    return reaction;
}

// Plays the reaction and hides the table until ResetGame. The chosen particle object is kept in
// bunnoParticleObject, and a reaction with no case still goes on to the routine, so the round
// ends.
void FeedBunnoBlender::DoBunnoAnimationAndClip(FoodReaction reaction) {
    SetActive(bunnoParticleObject, true);
    engine::Log::Info("FeedBunnoBlender: Bunno's reaction " + std::string(engine::EnumName(reaction)));
    const char* trigger = nullptr;
    const std::string* sound = nullptr;
    switch (reaction) {
        case FoodReaction::Liked:
            trigger = "LikedFood", sound = &reactGoodSound, bunnoParticleObject = likedParticleObject;
            break;
        case FoodReaction::Disliked:
            trigger = "DislikedFood", sound = &reactDislikeSound, bunnoParticleObject = dislikedParticleObject;
            break;
        case FoodReaction::Spicy:
            trigger = "HotFood", sound = &reactHotSound, bunnoParticleObject = spicyParticleObject;
            break;
        case FoodReaction::Cold:
            trigger = "ColdFood", sound = &reactColdSound, bunnoParticleObject = coldParticleObject;
            break;
        default: engine::Log::Warning("Error for food"); break;
    }
    if (trigger && bunnoAnimator) bunnoAnimator->SetTrigger(trigger);
    if (sound) PlaySound(*sound, audioBankName);
    ShowTable(false);
    StartRoutine(HandleEatParticles(bunnoParticleObject.get()));
}

engine::Routine FeedBunnoBlender::HandleEatParticles(engine::GameObject* particleObject) {
    auto* game = dynamic_cast<FeedBunnoMinigame*>(Minigame::IfAvailable());
    // Keeps foods from being picked up or dropped until the reaction is over. The cast gives null
    // when another kind of minigame is running, and then there is no lock to set.
    if (game) game->SetLockInput(true);
    if (particleObject) {
        particleObject->SetActive(true);
        if (auto* ps = particleObject->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
    }
    co_await engine::Seconds(2.0f);
    if (game) game->SetLockInput(false);
    // Last, after the 2 second wait, so the table comes back only when the reaction has had its
    // time.
    ResetGame();
}

void FeedBunnoBlender::SetDrink(engine::Color colour) {
    if (!blenderLiquid) return;
    // The caller's alpha is always dropped, so colours can be mixed without regard to it.
    colour.a = blenderLiquidAlpha;
    blenderLiquid->color = colour;
}

void FeedBunnoBlender::EmptySlots() {
    for (auto* slot : {firstBlendedFood.get(), secondBlendedFood.get(), thirdBlendedFood.get()}) {
        if (!slot) continue;
        slot->sprite = nullptr;
        if (auto* anim = slot->gameObject()->GetComponentInParent<engine::Animator>()) anim->SetTrigger("filledSpace");
    }
}

void FeedBunnoBlender::ShowTable(bool show) {
    for (auto& food : foodsOnTable)
        if (food) food->EnableFood(show);
}

// Runs at the hand-over, while the table is hidden, so the new kinds are in place before it shows
// again.
void FeedBunnoBlender::ResetBlender() {
    SetDrink({1, 1, 1, 1});
    numberOfBlendedFoods = 0;
    EmptySlots();
    SetupFood();
}

// Opens the next round. It deals no new kinds, as ResetBlender has done that already.
void FeedBunnoBlender::ResetGame() {
    SetDrink({1, 1, 1, 1});
    numberOfBlendedFoods = 0;
    ShowTable(true);
    EmptySlots();
    if (DragCollider) DragCollider->SetEnabled(false);
    amountLiked = amountDisliked = coldness = spicyness = 0;
}

}  // namespace nookery
