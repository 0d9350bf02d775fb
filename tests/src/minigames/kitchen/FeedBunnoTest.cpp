// The feeding game: Bunno's reaction to the sums, the drink's colour, and a child's play on the shipped
// kitchen scene, from the badge to the photo, by pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "../MinigameTestUtil.h"
#include "engine/art/Png.h"
#include "engine/base/Random.h"
#include "engine/render/RenderService.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/kitchen/FeedBunnoBlender.h"
#include "src/minigames/kitchen/FeedBunnoFood.h"
#include "src/minigames/kitchen/FeedBunnoMinigame.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUManager.h"

using namespace nookery;
using minigametest::House;
using minigametest::Screen;
using minigametest::Shot;

namespace {

// The order matters, since the cases below fill the four sums by position: {3, 1, 0, 0} is liked 3
// and disliked 1.
struct Sums {
    int liked, disliked, cold, spicy;
};

// Sets the sums on the blender directly, without blending any food, and counts how often each
// reaction comes up. The sums are written once for all draws, so the counts rely on
// GetFoodReaction leaving them as they are.
std::map<FoodReaction, int> Reactions(FeedBunnoBlender* b, Sums s, int draws) {
    b->amountLiked = s.liked, b->amountDisliked = s.disliked, b->coldness = s.cold, b->spicyness = s.spicy;
    std::map<FoodReaction, int> seen;
    for (int i = 0; i < draws; ++i) ++seen[b->GetFoodReaction()];
    return seen;
}

std::string SpriteOf(FeedBunnoFood* f) {
    // No food and a food without a picture both give an empty name, so callers can compare names
    // without checking for null first.
    return f->currentFood && f->currentFood->wholeFoodSprite ? f->currentFood->wholeFoodSprite->name() : "";
}

}  // namespace

TEST(FeedBunno, TheLargestSumWinsAndTiesAreDecidedByChanceInOrder) {
    engine::testing::Game game;
    auto* blender = engine::GameObject::Create("Blender")->AddComponent<FeedBunnoBlender>();
    // A fixed seed makes the draws the same on each run, so a share near the edge of the tolerance
    // cannot pass one time and fail the next.
    engine::Random::InitState(2112);
    // Enough draws for the tolerance of 0.03: the spread of a share of one half over 8000 draws is
    // about 0.0056.
    const int n = 8000;
    struct Case {
        Sums sums;
        std::map<FoodReaction, double> share;  // expected share of the draws
    };
    // The last case shows how ties are settled. It fits a walk through liked, disliked, cold and
    // spicy in which each equal sum takes the lead with a chance of one half: spicy ends with 1/2,
    // cold with 1/4, and disliked and liked with 1/8 each. A fair four-way draw would give 0.25
    // apiece.
    const Case cases[] = {
        {{3, 1, 0, 0}, {{FoodReaction::Liked, 1.0}}},
        {{1, 4, 2, 0}, {{FoodReaction::Disliked, 1.0}}},
        {{2, 0, 1, 5}, {{FoodReaction::Spicy, 1.0}}},
        {{0, 1, 3, 2}, {{FoodReaction::Cold, 1.0}}},
        {{3, 1, 3, 0}, {{FoodReaction::Liked, 0.5}, {FoodReaction::Cold, 0.5}}},
        {{0, 0, 0, 0},
         {{FoodReaction::Spicy, 0.5}, {FoodReaction::Cold, 0.25}, {FoodReaction::Disliked, 0.125},
          {FoodReaction::Liked, 0.125}}},
    };
    for (const Case& c : cases) {
        auto seen = Reactions(blender, c.sums, n);
        int total = 0;
        for (auto& [reaction, share] : c.share) {
            // Looking up a reaction that did not come up adds it with a count of 0, so it fails
            // here as a share of 0.
            EXPECT_NEAR(seen[reaction] / double(n), share, 0.03)
                << engine::EnumName(reaction) << " for " << c.sums.liked << c.sums.disliked << c.sums.cold
                << c.sums.spicy;
            total += seen[reaction];
        }
        // Exact, unlike the shares: a single draw of a reaction outside the expected ones makes
        // the total fall short.
        EXPECT_EQ(total, n) << "no other reaction for " << c.sums.liked << c.sums.disliked << c.sums.cold
                            << c.sums.spicy;
    }
}

// Red and blue give sqrt((1 + 0) / 2) = 0.7071 in both channels, where a plain average would give
// 0.5 and a darker drink. The alphas of 0.3 and 0.5 play no part, as the mix comes out opaque.
TEST(FeedBunno, TheDrinkMixesByTheRootOfTheMeanSquares) {
    engine::Color red{1, 0, 0, 0.3f}, blue{0, 0, 1, 0.5f};
    engine::Color mix = FeedBunnoBlender::CombineColors(red, blue);
    EXPECT_NEAR(mix.r, 0.7071f, 1e-3);
    EXPECT_NEAR(mix.g, 0.0f, 1e-6);
    EXPECT_NEAR(mix.b, 0.7071f, 1e-3);
    EXPECT_EQ(mix.a, 1.0f);
}

// The shipped scene, entered from the kitchen's badge.
struct FeedBunnoPlay : ::testing::Test {
    House h{"Kitchen"};
    FeedBunnoBlender* blender = nullptr;
    engine::GameObject* bunno = nullptr;

    // Opens the game through the kitchen and looks up the objects that the tests act on. The hint
    // service is created first so that it is there when the minigame starts.
    void SetUp() override {
        // Frames are drawn in software only when pictures are asked for through the environment;
        // the checks themselves do not depend on it.
        if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
        engine::GameObject::Create("Hints")->AddComponent<FTUManager>();
        ASSERT_TRUE(h.Enter("Trigger_FeedBunno", "FeedBunno"));
        h.game.StepSeconds(1.0);
        engine::GameObject* b = engine::GameObject::Find("Blender");
        ASSERT_NE(b, nullptr);
        blender = b->GetComponent<FeedBunnoBlender>();
        bunno = engine::GameObject::Find("Bunno");
        ASSERT_TRUE(blender && bunno);
        // The helpers index this list without a check, so its size has to be settled before any
        // test runs.
        ASSERT_EQ(blender->foodItems.size(), 3u);
    }
    FeedBunnoFood* Food(int i) { return blender->foodItems[static_cast<size_t>(i)].get(); }
    FeedBunnoFood* FoodShowing(const std::string& sprite) {
        for (auto& f : blender->foodItems)
            if (SpriteOf(f.get()) == sprite) return f.get();
        return nullptr;
    }
    // Takes world positions and drags between their screen points. The two extra frames let the
    // game deal with the drop before the caller looks at the result.
    void DragTo(engine::Vector3 from, engine::Vector3 to) {
        h.input.Drag(Screen(from), Screen(to), 20);
        h.game.StepFrames(2);
    }
    void DropInBlender(FeedBunnoFood* f) {
        DragTo(f->transform()->position(), blender->transform()->position());
    }
    // Looks at the objects laid on the table, which is a different list from the foods themselves.
    // One hidden entry is enough for false.
    bool TableShown() {
        for (auto& f : blender->foodsOnTable)
            if (!f->gameObject()->activeSelf()) return false;
        return true;
    }
};

// Follows one child through the whole game: the asked banana, two other foods, the drink carried
// to Bunno, then the asked chilli on the next table and the photo. The steps build on each other,
// so their order cannot change.
TEST_F(FeedBunnoPlay, ThreeFoodsMakeADrinkThatBunnoReactsToAndTheAskedFoodEarnsThePhoto) {
    engine::LogCapture log;
    ChallengeAsset::Challenge* challenge = Minigame::Instance()->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(challenge->challengeTier, 0);
    FeedBunnoFood* banana = FoodShowing("Food_Banana");
    ASSERT_NE(banana, nullptr) << "the table always offers the asked food";
    engine::Vector3 bananaHome = banana->transform()->position();
    // Copied before the drop, because the same food object then takes a new kind and its
    // currentFood no longer describes the banana.
    engine::Color bananaColour = banana->currentFood->foodColour;
    Shot("feed-1-table.png");

    DropInBlender(banana);
    EXPECT_EQ(blender->numberOfBlendedFoods, 1);
    EXPECT_EQ(minigametest::Flags(*challenge), "10") << "the banana went to Bunno's blender";
    EXPECT_EQ(banana->transform()->position(), bananaHome) << "back on the table, as a new kind";
    engine::Color drink = blender->blenderLiquid->color;
    // With one food in the blender there is nothing to mix, so the drink has the banana's own
    // colour. Its alpha comes from the blender's setting and not from the food.
    EXPECT_NEAR(drink.r, bananaColour.r, 1e-4);
    EXPECT_NEAR(drink.b, bananaColour.b, 1e-4);
    EXPECT_NEAR(drink.a, blender->blenderLiquidAlpha, 1e-4);
    EXPECT_NE(blender->firstBlendedFood->sprite, nullptr);

    // A food let go away from the blender only goes home.
    DragTo(Food(1)->transform()->position(), {-2, 2, 0});
    EXPECT_EQ(blender->numberOfBlendedFoods, 1);

    auto hints = [&] { return log.Count("Showing FTU for FeedBunno"); };
    // Two foods other than the next asked one (the chilli), whatever the table drew.
    auto notAsked = [&] {
        // A chilli blended here would count towards the challenge too early, and the last part of
        // the test needs that step still open.
        for (auto& f : blender->foodItems)
            if (SpriteOf(f.get()) != "Food_Chilli") return f.get();
        return Food(0);
    };
    DropInBlender(notAsked());
    // Read after the second food, so that a hint shown earlier does not count as the one for the
    // full blender.
    int before = hints();
    DropInBlender(notAsked());
    EXPECT_EQ(blender->numberOfBlendedFoods, 3);
    EXPECT_EQ(hints(), before + 1) << "the third food brings the hint to carry the drink to Bunno";
    for (auto& f : blender->foodsOnTable) EXPECT_FALSE(f->gameObject()->activeSelf()) << "the table empties when full";
    // Until now the foods were dragged to the blender; this collider is what lets the finger pick
    // up the blender itself.
    EXPECT_TRUE(blender->DragCollider->enabled());
    h.game.StepSeconds(0.3);
    Shot("feed-2-full.png");
    h.game.StepSeconds(2.5);
    for (auto& food : blender->blenderFoodList->foodList)
        EXPECT_FALSE(food.particle->activeSelf()) << food.particle->name << ": every blend's sparkle ends";

    // 2.5 from Bunno is too far: it comes back full. 1.5 is near enough.
    engine::Vector3 home = blender->transform()->position();
    // Both places are noted before the drags. The first drop has to bring the blender back to
    // exactly this home, and the second drag starts from it again.
    engine::Vector3 at = bunno->transform()->position();
    // The two drops differ only in their distance at Bunno's height, so they place the limit
    // between 1.5 and 2.5.
    DragTo(home, {at.x - 2.5f, at.y, 0});
    EXPECT_EQ(blender->numberOfBlendedFoods, 3);
    EXPECT_EQ(blender->transform()->position(), home);
    DragTo(home, {at.x - 1.5f, at.y, 0});
    EXPECT_EQ(blender->numberOfBlendedFoods, 0) << "Bunno drank it";
    auto* game = dynamic_cast<FeedBunnoMinigame*>(Minigame::Instance());
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->LockInput());
    h.game.StepSeconds(0.3);
    Shot("feed-3-reaction.png");
    FeedBunnoFood* locked = Food(0);
    // The count was just emptied by the drink, so a food accepted during the lock would show as 1.
    DropInBlender(locked);
    EXPECT_EQ(blender->numberOfBlendedFoods, 0) << "nothing while Bunno reacts";
    // Together with the 0.3 s above, more than two seconds have passed since the drink, and the
    // reaction and its lock are over.
    h.game.StepSeconds(1.8);
    EXPECT_FALSE(game->LockInput());
    EXPECT_TRUE(TableShown());
    // The next drink starts from nothing; leftovers from this one would sway the next reaction.
    EXPECT_EQ(blender->amountLiked + blender->amountDisliked + blender->coldness + blender->spicyness, 0);
    FeedBunnoFood* chilli = FoodShowing("Food_Chilli");
    ASSERT_NE(chilli, nullptr) << "the new table offers the next asked food";
    DropInBlender(chilli);
    // The banana's step was met on the first table and survived the emptied blender, so the chilli
    // is the last one needed.
    EXPECT_TRUE(challenge->IsChallengeComplete());

    // The photo: the hint bubble unboxes it.
    engine::GameObject* bubble = engine::GameObject::FindWithTag("ChallengeHint");
    ASSERT_NE(bubble, nullptr);
    h.input.Tap(Screen(bubble->transform()->position()));
    h.game.StepFrames(3);
    auto* box = PanelManager::Instance()->GetPanel<BoxDeliveryPanel>();
    ASSERT_TRUE(box && box->isActiveAndEnabled());
    // The photo is also saved in the player prefs, so it is more than a panel on the screen.
    EXPECT_TRUE(Quillforge::QFPlayerPrefs::GetBool("Challenges/FeedBunno/0"));
    for (int i = 0; i < 60; ++i) h.game.Step();
    Shot("feed-4-unboxing.png");
}

// The challenge asks for a food and a hero. Changing the hero alone keeps the banana right and
// makes the blend count for nothing, while the blender itself works as before.
TEST_F(FeedBunnoPlay, ABlendForAnotherHeroCountsNothingAndTheTableKeepsOfferingTheAskedFood) {
    ChallengeAsset::Challenge* challenge = Minigame::Instance()->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    challenge->heroID = HeroCharacterID::Tolla;
    FeedBunnoFood* banana = FoodShowing("Food_Banana");
    ASSERT_NE(banana, nullptr);
    DropInBlender(banana);
    EXPECT_EQ(blender->numberOfBlendedFoods, 1) << "blended all the same";
    EXPECT_FALSE(challenge->IsChallengeComplete());
    // Bunno is put back so that the layouts below are made for the challenge as it was.
    challenge->heroID = HeroCharacterID::Bunno;

    // The chilli before the banana does not count; every laying of the table offers the banana.
    for (int round = 0; round < 5; ++round) {
        blender->ResetBlender();
        EXPECT_NE(FoodShowing("Food_Banana"), nullptr) << "round " << round;
    }
    // One digit for each asked food. Laying the table five times has met neither step.
    EXPECT_EQ(minigametest::Flags(*challenge), "00");
}

TEST(FeedBunno, AShortOrEmptyFoodListIsLoggedAndTheTableMakesDo) {
    engine::testing::Game game(minigametest::Options());
    // Started before the scene loads, since the complaints about the lists may come while its
    // components start up.
    engine::LogCapture log;
    game.LoadSceneFromText("FeedBunno", R"({"objects": [
      {"id": 1, "name": "Minigame", "components": [{"type": "FeedBunnoMinigame", "id": "FeedBunno"}]},
      {"id": 2, "name": "Foods", "components": [{"type": "BlenderFoodList", "foodList": [
          {"food": "Chilli", "wholeFoodSprite": "Food_Chilli", "foodColour": "#FF0000", "spicyness": 2}]}]},
      {"id": 3, "name": "Empty", "components": [{"type": "BlenderFoodList"}]},
      {"id": 10, "name": "A", "components": [{"type": "SpriteRenderer"}, {"type": "FeedBunnoFood", "BlenderFoodList": "#2/BlenderFoodList"}]},
      {"id": 11, "name": "B", "components": [{"type": "SpriteRenderer"}, {"type": "FeedBunnoFood", "BlenderFoodList": "#2/BlenderFoodList"}]},
      {"id": 20, "name": "Blender", "components": [
          {"type": "FeedBunnoBlender", "blenderLiquid": "#21/SpriteRenderer", "firstBlendedFood": "#22/SpriteRenderer",
           "foodsOnTable": [10, 11], "foodItems": [10, 11], "blenderFoodList": "#2/BlenderFoodList",
           "audioBankName": "NoSuchBank", "blendStartSound": "Whir"}]},
      {"id": 21, "name": "Drink", "parent": 20, "components": [{"type": "SpriteRenderer"}]},
      {"id": 22, "name": "Chunk", "parent": 20, "components": [{"type": "SpriteRenderer"}]},
      {"id": 30, "name": "Bare", "components": [{"type": "FeedBunnoBlender", "foodItems": [10], "blenderFoodList": "#3/BlenderFoodList"}]}
    ]})");
    game.StepFrames(3);
    // This blender has two places and a list with one kind, while the object named Bare points to
    // an empty list. Both faults sit in one scene so that one load shows that neither stops the
    // other.
    auto* blender = engine::GameObject::Find("Blender")->GetComponent<FeedBunnoBlender>();
    for (auto& f : blender->foodItems) EXPECT_EQ(SpriteOf(f.get()), "Food_Chilli") << "one kind for two places";
    EXPECT_TRUE(log.Contains("more items than are available"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bare has no blenderFoodList"));

    // Blends without a drag. The entry names no chopped pieces, and the test shows what the
    // blender displays in their place.
    blender->BlendObject(blender->blenderFoodList->foodList[0]);
    ASSERT_NE(blender->firstBlendedFood->sprite, nullptr) << "no chopped pieces: the whole food goes in";
    EXPECT_EQ(blender->firstBlendedFood->sprite->name(), "Food_Chilli");
    game.StepSeconds(2.0);  // a missing clip waits nothing; the blend still ends
    // The chilli's spicyness of 2 is the only sum that its entry sets, so the answer is not left
    // to chance.
    EXPECT_EQ(blender->GetFoodReaction(), FoodReaction::Spicy);
}
