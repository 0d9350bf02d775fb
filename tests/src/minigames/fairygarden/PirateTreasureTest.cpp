// The treasure hunt as a child plays it: the map shrunk with a tap, a dig close to the X finds the chest
// and brings a new map, digs near trinkets show them, and presses on the map or the buttons never dig.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../MinigameTestUtil.h"
#include "engine/art/Png.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/render/RenderService.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/minigames/fairygarden/PirateTreasureGameManager.h"
#include "src/minigames/fairygarden/TreasureMapClick.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::House;
using minigametest::Playing;
using minigametest::Shot;

namespace {

using minigametest::Screen;
using minigametest::TapBubbleToUnbox;
// Lets flat positions, such as those of the chest, be used as touch points by placing them at z =
// 0. The using declaration above puts both overloads in one scope, so the inner call finds the
// Vector3 one.
Vector2 Screen(Vector2 world) { return Screen(Vector3{world.x, world.y, 0}); }

// Taps the map and waits for its fold to finish.
void TapMap(engine::testing::Game& game, engine::InputSimulator& input, TreasureMapClick* map) {
    // The same tap works both ways: it shrinks the enlarged map and enlarges the shrunk one. Which
    // of the two happens depends on the state the caller starts from.
    input.Tap(Screen(map->transform()->position()));
    game.StepSeconds(0.7);
}

class TreasureHunt : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(32);
        if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
        minigametest::OpenAlone(game, "PirateTreasure");
        hunt = game.Find<PirateTreasureGameManager>();
        ASSERT_NE(hunt, nullptr);
        map = hunt->treasureMapClick.get();
        ASSERT_NE(map, nullptr);
        // The map in play is taken out of the list, so the list holds two while the third is
        // current.
        ASSERT_EQ(hunt->maps.size() + 1, 3u) << "three maps, one of them in play";
    }
    ChallengeAsset::Challenge* Challenge() { return Minigame::Instance()->GetChallenge(); }
    // Only this map from now on.
    void OnlyMap(std::vector<engine::Vector2> points) {
        // The pictures are read from the current map before it is cleared. Clearing it keeps the
        // old map from going back into the list, and the new points count only from the next
        // ResetGame.
        hunt->maps = {TreasureMapStruct{hunt->currentMap.mapImage, hunt->currentMap.roomImage, std::move(points)}};
        hunt->currentMap = {};
    }

    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    PirateTreasureGameManager* hunt = nullptr;
    TreasureMapClick* map = nullptr;
};

TEST_F(TreasureHunt, AMapPointLandsOnTheHidingAreaAndItsXOnTheMap) {
    hunt->allowedTreasureSpawnAreaSize = {20, 10};
    engine::Bounds b = hunt->worldSpaceRoomRenderer->bounds();
    // The scale is the wanted size divided by the measured one, so the bounds have to be read
    // before it is changed.
    hunt->worldSpaceRoomRenderer->transform()->SetLocalScale({20 / b.size().x, 10 / b.size().y, 1});
    // The map below has a single point and the chest takes it, so no trinkets are asked for.
    hunt->numberOfMiniTreasures = 0;
    OnlyMap({{75, 50}});
    hunt->ResetGame();
    // Map points are percentages measured from one corner, while the area is centred on the
    // origin: (0.75 - 0.5) * 20 = 5 across and (0.5 - 0.5) * 10 = 0 up.
    EXPECT_NEAR(hunt->currentMainTreasureWorldPosition.x, 5, 1e-4);
    EXPECT_NEAR(hunt->currentMainTreasureWorldPosition.y, 0, 1e-4);
    EXPECT_NEAR(hunt->currentMainTreasureWorldPercentPosition.x, 0.75, 1e-4);
    EXPECT_NEAR(hunt->currentMainTreasureWorldPercentPosition.y, 0.5, 1e-4);
    EXPECT_EQ(PirateTreasureGameManager::treasureLocationForFTU, hunt->currentMainTreasureWorldPosition);
    Vector3 x = map->XImage->transform()->localPosition();
    // The same fraction placed on a map 9 units wide and centred on zero, then drawn in a little:
    // 0.75 * 9 - 4.5 = 2.25, times 0.95 = 2.1375.
    EXPECT_NEAR(x.x, (0.75f * 9 - 4.5f) * 0.95f, 1e-4);
    EXPECT_NEAR(x.y, 0, 1e-4);
}

TEST_F(TreasureHunt, ADigWithinReachFindsTheChestAndANewMapFollows) {
    hunt->maxDistanceClickFindsTreasure = 2;
    // The game opens with the map enlarged, and digging is off until it is shrunk.
    TapMap(game, input, map);
    ASSERT_FALSE(hunt->isShowingOverlay) << "the map is shrunk: digging is on";
    // Kept as a copy, because the map that follows hides its chest elsewhere and the tap further
    // down still needs this place.
    Vector2 chest = hunt->currentMainTreasureWorldPosition;
    engine::Sprite* before = hunt->currentMap.mapImage;
    // The reach is inclusive: 2.01 away misses, and exactly 2.0 finds the chest. The miss comes
    // first, since a find turns digging off.
    hunt->Dig(chest + Vector2{2.01f, 0});
    EXPECT_EQ(hunt->index, 0) << "just out of reach";
    hunt->Dig(chest + Vector2{2.0f, 0});
    EXPECT_EQ(hunt->index, 1);
    EXPECT_TRUE(hunt->mainTreasureImage->gameObject()->activeSelf());
    EXPECT_TRUE(Challenge()->challengeSteps[0].complete);
    EXPECT_TRUE(hunt->isShowingOverlay) << "no more digging until the next map";
    EXPECT_EQ(Playing("TreasureThud"), 1);
    EXPECT_EQ(Playing("TreasureChime"), 1);
    // Aimed straight at the chest, so that only the overlay can keep it from being counted a
    // second time.
    input.Tap(Screen(chest));
    input.Step();
    EXPECT_EQ(hunt->index, 1) << "a press while the chest shows digs nothing";
    // The chest stays in view for about a second, then it is hidden and the next map is chosen.
    game.StepSeconds(1.1);
    EXPECT_FALSE(hunt->mainTreasureImage->gameObject()->activeSelf());
    EXPECT_NE(hunt->currentMap.mapImage, before) << "never the same map twice in a row";
    EXPECT_EQ(hunt->mapImage->sprite, hunt->currentMap.mapImage);
    EXPECT_EQ(hunt->worldSpaceRoomRenderer->sprite, hunt->currentMap.roomImage);
    // The map needs as long to unfold here as after a tap, so its animator is checked only after
    // this.
    game.StepSeconds(0.7);
    EXPECT_TRUE(map->treasureMapAnimator->IsInState("Big")) << "the new map comes enlarged";
}

TEST_F(TreasureHunt, ADigNearTwoTrinketsShowsTheFirstListedOnly) {
    TapMap(game, input, map);
    // The dig at 1.15 is 0.15 from the trinkets at 1 and 1.3, so both are within 0.5 and the order
    // of the list decides. The third trinket and the chest are moved well out of reach.
    hunt->maxDistanceClickFindsTreasure = 0.5f;
    hunt->currentMainTreasureWorldPosition = {-4, -2};
    hunt->currentMiniTreasureWorldLocations = {{1, 0, 0}, {1.3f, 0, 0}, {4, 0, 0}};
    hunt->Dig({1.15f, 0});
    EXPECT_EQ(hunt->numberOfMiniTreasuresFound, 1);
    ASSERT_EQ(hunt->currentMiniTreasureWorldLocations.size(), 2u);
    // The found trinket has left the list, and the one at 1.3 has moved up into its place.
    EXPECT_EQ(hunt->currentMiniTreasureWorldLocations[0].x, 1.3f);
    engine::SpriteRenderer* shown = hunt->miniTreasureImages[0].get();
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    // The picture appears where the child dug, at 1.15, and not at the trinket's own place at 1.
    EXPECT_EQ(shown->transform()->position(), (Vector3{1.15f, 0, 0}));
    EXPECT_EQ(hunt->miniTreasureSpritesCopy.size(), 4u) << "a trinket is shown once per map";
    EXPECT_EQ(Playing("TreasureBoing"), 1);
    // The animator needs a few frames to get into its new state.
    game.StepFrames(8);
    EXPECT_TRUE(hunt->scrimpAnimator->animator->IsInState("EnGuarde"));
    // This is 0.3 from the place of the trinket already found, so it would be found again if it
    // were still listed. The one at 1.3 is 0.6 away, out of reach.
    hunt->Dig({0.7f, 0});
    EXPECT_EQ(hunt->numberOfMiniTreasuresFound, 1) << "where the trinket was, nothing more";
    EXPECT_EQ(hunt->index, 0);
}

TEST_F(TreasureHunt, OneMapComesEveryTimeAndTwoTakeTurns) {
    std::vector<TreasureMapStruct> all = hunt->maps;
    // The list lacks the map in play, so it is added back to have all three to choose from.
    all.push_back(hunt->currentMap);
    for (size_t count : {1u, 2u}) {
        SCOPED_TRACE(count);
        hunt->maps.assign(all.begin(), all.begin() + static_cast<long>(count));
        // Cleared so that a map outside the chosen ones cannot return to the list at the first
        // reset.
        hunt->currentMap = {};
        std::vector<engine::Sprite*> seen;
        for (int i = 0; i < 6; ++i) {
            hunt->ResetGame();
            seen.push_back(hunt->currentMap.mapImage);
            EXPECT_FALSE(hunt->currentMiniTreasureWorldLocations.empty());
        }
        for (size_t i = 1; i < seen.size(); ++i) {
            // With one map the same picture has to come back each time. With two, the map in play
            // is never chosen again at once, so they alternate.
            if (count == 1) { EXPECT_EQ(seen[i], all[0].mapImage); }
            else { EXPECT_NE(seen[i], seen[i - 1]); }
        }
    }
}

TEST_F(TreasureHunt, APressOnTheShrunkMapOpensItAndDigsNothingUnderIt) {
    TapMap(game, input, map);
    ASSERT_TRUE(map->treasureMapAnimator->IsInState("Small"));
    // Read after the map has shrunk, because the chest and a trinket are about to be hidden right
    // under where it now lies. Any dig from the tap would then find something and show up in the
    // counts.
    Vector3 small = map->transform()->position();
    hunt->currentMainTreasureWorldPosition = {small.x, small.y};
    hunt->currentMiniTreasureWorldLocations = {{small.x, small.y, 0}};
    TapMap(game, input, map);
    EXPECT_EQ(hunt->index, 0);
    EXPECT_EQ(hunt->numberOfMiniTreasuresFound, 0);
    EXPECT_TRUE(hunt->isShowingOverlay) << "the map opened instead";
    EXPECT_TRUE(map->treasureMapAnimator->IsInState("Big"));
}

TEST_F(TreasureHunt, AMapWithTooFewPointsHidesWhatItCan) {
    // The chest takes one of the three points, which leaves two for trinkets.
    OnlyMap({{20, 20}, {50, 50}, {80, 80}});
    hunt->ResetGame();
    EXPECT_EQ(hunt->currentMiniTreasureWorldLocations.size(), 2u);
    // The number of trinkets is also limited by the pictures there are to show: two points are
    // free, but one picture allows only one.
    hunt->miniTreasureSprites.resize(1);  // and only one trinket to show
    hunt->ResetGame();
    EXPECT_EQ(hunt->currentMiniTreasureWorldLocations.size(), 1u);
    OnlyMap({});
    hunt->ResetGame();
    EXPECT_TRUE(hunt->currentMiniTreasureWorldLocations.empty());
    // Digging has to be on, otherwise the dig below would find nothing whatever the map holds.
    TapMap(game, input, map);
    // Dug at the origin, where a chest position of zero would be hit if the empty map were treated
    // as having a chest.
    hunt->Dig({0, 0});
    EXPECT_EQ(hunt->index, 0) << "a map without points hides no chest";
}

}  // namespace

TEST(PirateTreasureFromTheGarden, TwoChestsEarnThePhotoAndTheBackButtonDigsNothing) {
    engine::Random::InitState(9);
    House h("FairyGarden");
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    // Used for both visits. The checks inside are EXPECT and not ASSERT, because a gtest ASSERT
    // returns without a value and this lambda has to return the manager.
    auto enter = [&] {
        EXPECT_TRUE(h.Enter("Trigger_PirateTreasure", "PirateTreasure"));
        h.game.StepSeconds(1.0);
        EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
        return engine::FindObjectOfType<PirateTreasureGameManager>();
    };
    // Shrinks the map, then digs the chest up.
    auto findChest = [&](PirateTreasureGameManager* hunt, bool trinketFirst) {
        TapMap(h.game, h.input, hunt->treasureMapClick.get());
        ASSERT_FALSE(hunt->isShowingOverlay);
        // The count is compared with its value on entry, so the helper works whatever index the
        // visit has reached.
        int before = hunt->index;
        if (trinketFirst) {
            // The trinket comes before the chest, because finding the chest ends digging on this
            // map. It is copied, since the dig removes it from the list.
            Vector3 trinket = hunt->currentMiniTreasureWorldLocations.front();
            hunt->maxDistanceClickFindsTreasure = 0.3f;  // only that trinket
            h.input.Tap(Screen(trinket));
            h.game.StepFrames(2);
            EXPECT_EQ(hunt->numberOfMiniTreasuresFound, 1);
            hunt->maxDistanceClickFindsTreasure = 1.2f;
            Shot("treasure-2-trinket.png");
        }
        h.input.Tap(Screen(hunt->currentMainTreasureWorldPosition));
        h.game.StepFrames(2);
        EXPECT_EQ(hunt->index, before + 1);
        Shot(trinketFirst ? "treasure-3-chest.png" : "treasure-4-chest.png");
        // Covers both waits from the tests above: about 1.1 s until the chest gives way to a new
        // map and 0.7 s for that map to unfold.
        h.game.StepSeconds(1.8);
        EXPECT_TRUE(hunt->isShowingOverlay) << "a new map";
    };

    PirateTreasureGameManager* hunt = enter();
    ASSERT_NE(hunt, nullptr);
    Shot("treasure-1-map.png");
    ChallengeAsset::Challenge* challenge = Minigame::Instance()->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    findChest(hunt, true);
    EXPECT_TRUE(challenge->challengeSteps[0].complete);

    // A press on the back button right over the hidden chest leaves without digging it.
    TapMap(h.game, h.input, hunt->treasureMapClick.get());
    // The chest is moved under the button: the middle of the button on the screen is turned into a
    // world position by the game's own camera. A press that also reached the ground would then
    // certainly dig it up.
    auto* panel = PanelManager::Instance()->GetPanel<MinigamePanel>();
    ASSERT_NE(panel, nullptr);
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(panel->BackButtonTransform());
    ASSERT_NE(rect, nullptr);
    Vector2 button = engine::ui::RectTransformUtility::ScreenRect(rect, nullptr).center();
    engine::Vector3 under = Minigame::Instance()->MinigameCamera()->ScreenToWorldPoint({button.x, button.y, 10});
    hunt->currentMainTreasureWorldPosition = {under.x, under.y};
    std::vector<MinigameID> ended;
    // Collects the ids in a list instead of setting a flag, so the check below also notices an end
    // that is announced twice.
    Minigame::Instance()->MinigameEnd.Add([&](MinigameID id) { ended.push_back(id); });
    // Press and release are separate steps, so the count can be read while the game is still open
    // and before the button takes the child out.
    h.input.Press(button);
    h.input.Step();
    EXPECT_EQ(hunt->index, 1) << "the press went to the button";
    h.input.Release();
    h.input.Step();
    EXPECT_TRUE(h.StepUntilActive("FairyGarden")) << "back in the garden";
    h.game.StepSeconds(2.1);  // the camera comes back
    EXPECT_EQ(ended, std::vector<MinigameID>{MinigameID::PirateTreasure});
    // The challenge fetched on the first visit is still read here and after the second one. It has
    // to outlast the minigame and keep its finished first step, or the second chest could not
    // complete it.
    EXPECT_FALSE(challenge->challengeSteps[1].complete);

    // Back at the tree: the second chest completes the challenge.
    hunt = enter();
    // The manager is fetched again on each entry; the pointer from the first visit must not be
    // used after leaving.
    ASSERT_NE(hunt, nullptr);
    EXPECT_EQ(Quillforge::QFPlayerPrefs::GetInt("Minigame/Entered/PirateTreasure"), 2);
    // Without the trinket this time: the chest alone has to complete the second step.
    findChest(hunt, false);
    EXPECT_TRUE(challenge->IsChallengeComplete());
    auto* box = TapBubbleToUnbox(h.game, h.input);
    ASSERT_NE(box, nullptr) << "the photo is unboxed";
}
