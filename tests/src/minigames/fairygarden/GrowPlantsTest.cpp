// The plant pot as a child plays it: a seed dragged onto the pot, the can poured over it, the plant of
// that kind growing, and the row of seeds always showing different kinds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "../MinigameTestUtil.h"
#include "engine/art/Png.h"
#include "engine/base/Random.h"
#include "engine/render/RenderService.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "src/minigames/fairygarden/FlowerPotManager.h"
#include "src/minigames/fairygarden/GrowPlantsWateringCan.h"
#include "src/minigames/fairygarden/PlantSeed.h"
#include "src/minigames/fairygarden/PlantSeedSpawner.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::DragTo;
using minigametest::House;
using minigametest::Screen;
using minigametest::Shot;
using minigametest::TapBubbleToUnbox;

namespace {

class PlantPot : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the game opens, so that the kinds drawn while it loads are the same on
        // each run.
        engine::Random::InitState(35);
        minigametest::OpenAlone(game, "GrowPlants");
        pot = FlowerPotManager::Instance();
        spawner = PlantSeedSpawner::Instance();
        can = game.Find<GrowPlantsWateringCan>();
        ASSERT_TRUE(pot && spawner && can);
        ASSERT_EQ(spawner->allSeeds.size(), 2u);
    }
    // A slot in the row, not a kind: the same seed object shows another kind after it is planted.
    PlantSeed* Seed(size_t i) { return spawner->allSeeds[i].get(); }

    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    FlowerPotManager* pot = nullptr;
    PlantSeedSpawner* spawner = nullptr;
    GrowPlantsWateringCan* can = nullptr;
};

TEST_F(PlantPot, TheSeedsAlwaysShowDifferentKinds) {
    std::vector<PlantSeedParam> all = spawner->possiblePlantSeeds;
    // With three kinds and two slots one kind is spare. If the row shows A and B, slot 0 can only
    // turn into C, as A is its own and B is next to it. With two kinds nothing is spare, so a slot
    // may keep its own.
    for (size_t kinds : {3u, 2u}) {
        SCOPED_TRACE(kinds);
        spawner->possiblePlantSeeds.assign(all.begin(), all.begin() + static_cast<long>(kinds));
        // The pool is refilled and both seeds are emptied before either draws. A kind left over
        // from the previous round could otherwise get back into play, even one that the shorter
        // list no longer has.
        spawner->seedsNotInPlay = spawner->possiblePlantSeeds;
        for (auto& s : spawner->allSeeds) s->currentPlantSeedParams = {};
        for (auto& s : spawner->allSeeds) s->SetAsNewSeed();
        for (int turn = 0; turn < 30; ++turn) {
            // The two slots take turns, so each draws while the other holds a kind.
            PlantSeed* s = Seed(static_cast<size_t>(turn % 2));
            engine::Sprite* before = s->currentPlantSeedParams.seedSprite;
            s->SetAsNewSeed();  // a pool with nothing left must not be drawn from
            ASSERT_NE(Seed(0)->currentPlantSeedParams.seedSprite, Seed(1)->currentPlantSeedParams.seedSprite);
            if (kinds == 3) { EXPECT_NE(s->currentPlantSeedParams.seedSprite, before) << "never its own kind back at once"; }
            EXPECT_EQ(s->thisSeedRenderer->sprite, s->currentPlantSeedParams.seedSprite);
        }
    }
}

TEST_F(PlantPot, ASeedDroppedJustInsideTheDistanceIsPlantedAndItGoesBackToTheRow) {
    // The limit itself is too far: 4.9 plants the seed and exactly 5.0 does not.
    pot->MaxDistanceToDropOnFlowerPot = 5;
    struct Case { float offset; bool planted; };
    for (Case c : {Case{4.9f, true}, Case{5.0f, false}}) {
        SCOPED_TRACE(c.offset);
        // Clears what the planted case left behind, so that the missed drop is judged by its own
        // result.
        pot->plantRenderer->sprite = nullptr;
        pot->potParticles->SetActive(false);
        PlantSeed* seed = Seed(0);
        // Read before the drop, because planting changes the kind that the seed shows.
        engine::Sprite* kind = seed->currentPlantSeedParams.seedSprite;
        seed->transform()->SetPosition(pot->transform()->position() + Vector3{c.offset, 0, 0});
        seed->OnDrop();
        EXPECT_EQ(pot->plantRenderer->sprite, c.planted ? kind : nullptr);
        EXPECT_EQ(seed->currentPlantSeedParams.seedSprite != kind, c.planted) << "a planted seed turns into another kind";
        // Holds in both cases: planted or missed, the seed returns to its place in the row.
        EXPECT_EQ(seed->transform()->position(), seed->originalPosition);
        EXPECT_EQ(pot->potParticles->activeSelf(), c.planted);
    }
}

TEST_F(PlantPot, WateringBeforeAnySeedGrowsNothing) {
    DragTo(input, can, pot->transform()->position());
    // Time enough for the can to pour and return, so the checks see the end of the pour and not
    // its beginning.
    game.StepSeconds(1.5);
    EXPECT_EQ(pot->plantRenderer->sprite, nullptr);
    for (auto& kind : spawner->possiblePlantSeeds) EXPECT_FALSE(kind.particle->isPlaying());
    EXPECT_EQ(can->transform()->position(), can->originalPosition) << "back after pouring";
}

TEST_F(PlantPot, ASeedPlantedAndWateredGrowsItsOwnPlant) {
    PlantSeed* seed = Seed(1);
    // A copy, not a reference: once planted, the seed already describes its next kind, while the
    // checks below need the sprites and the particle of the one in the pot.
    PlantSeedParam kind = seed->currentPlantSeedParams;
    DragTo(input, seed, pot->transform()->position());
    EXPECT_EQ(pot->plantRenderer->sprite, kind.seedSprite);
    EXPECT_EQ(seed->transform()->position(), seed->originalPosition);
    EXPECT_EQ(seed->thisSeedRenderer->sortingOrder, 10) << "back in the row in front of the table";
    // Half a unit up and to the side, so the can does not have to be held exactly over the pot to
    // water it.
    DragTo(input, can, pot->transform()->position() + Vector3{0.5f, 0.5f, 0});
    game.StepSeconds(1.0);
    // The same renderer first shows the seed in the pot and then, after watering, the grown plant.
    EXPECT_EQ(pot->plantRenderer->sprite, kind.plantSprite);
    EXPECT_TRUE(kind.particle->isPlaying());
    EXPECT_EQ(pot->plantRenderer->transform()->position(), pot->originalPosition);
}

}  // namespace

TEST(GrowPlantsFromTheGarden, ASunflowerThenAChilliEarnThePhoto) {
    engine::Random::InitState(7);
    House h("FairyGarden");
    // Real pictures are drawn only when the environment variable asks for screenshots.
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    ASSERT_TRUE(h.Enter("Trigger_GrowPlants", "GrowPlants"));
    h.game.StepSeconds(1.0);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    ChallengeAsset::Challenge* challenge = Minigame::Instance()->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    FlowerPotManager* pot = FlowerPotManager::Instance();
    PlantSeedSpawner* spawner = PlantSeedSpawner::Instance();
    auto* can = engine::FindObjectOfType<GrowPlantsWateringCan>();
    ASSERT_TRUE(pot && spawner && can);

    // Both kinds have to be grown before the challenge is checked, the sunflower first.
    for (const char* want : {"GrowPlants_Seed_Sunflower", "GrowPlants_Seed_Chilli"}) {
        SCOPED_TRACE(want);
        // Plant whatever the row offers until it offers the wanted kind, then that.
        for (int tries = 0; tries < 12; ++tries) {
            // Slot 0 is the fallback. Planting it makes it turn into another kind, so the row
            // changes between tries and does not offer the same two seeds over and over.
            PlantSeed* pick = spawner->allSeeds[0].get();
            bool found = false;
            for (auto& s : spawner->allSeeds)
                if (s->currentPlantSeedParams.seedSprite->name() == want) { pick = s.get(); found = true; }
            DragTo(h.input, pick, pot->transform()->position());
            DragTo(h.input, can, pot->transform()->position());
            // The wait lets the can finish and go back before the next drag picks it up. The loop
            // is left only after this, so the wanted plant has grown too.
            h.game.StepSeconds(1.5);
            if (found) break;
        }
    }
    // Also catches a wanted kind that never turned up within the twelve tries, since the loop
    // itself reports nothing.
    EXPECT_TRUE(challenge->IsChallengeComplete());
    Shot("grow-1-grown.png");

    auto* box = TapBubbleToUnbox(h.game, h.input);
    ASSERT_NE(box, nullptr) << "the photo is unboxed";
}
