// The lily-pad pond as the child plays it: pads dragged by a finger onto their holes, the sounds of each
// match, the pond laid out anew, and the game reached from the fairy garden's badge to its photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "../MinigameTestUtil.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/art/Png.h"
#include "engine/render/RenderService.h"
#include "engine/ui/EventSystem.h"
#include "src/minigames/fairygarden/LilyPad.h"
#include "src/minigames/fairygarden/LilyPadHole.h"
#include "src/minigames/fairygarden/LilyPadManager.h"
#include "src/minigames/fairygarden/LilyPadMinigame.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::House;
using minigametest::Playing;
using minigametest::Screen;
using minigametest::Shot;
using minigametest::TapBubbleToUnbox;

namespace {

// A finger presses the pad, drags it to `to` and lets go there.
void DragPad(engine::InputSimulator& input, LilyPad* pad, Vector3 to) {
    // The drag starts from where the pad is at this moment, so several drags in a row follow the
    // pad around.
    input.Drag(Screen(pad->transform()->position()), Screen(to), 20);
    // Gives the game two more steps after the finger lifts, so callers can check the result of the
    // drop at once.
    input.Step(2);
}

class LilyPond : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout is random, so the seed is fixed before the game opens and lays out its first
        // pond.
        engine::Random::InitState(23);
        minigametest::OpenAlone(game, "LilyPad");
        manager = LilyPadManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The tests index pads 0 to 3 directly and rely on this count.
        ASSERT_EQ(manager->currentLilys.size(), 4u);
        // May be null here; a test that needs the challenge asserts it first.
        challenge = Minigame::Instance()->GetChallenge();
    }
    LilyPad* Pad(size_t i) { return manager->currentLilys[i].get(); }
    // Looked up afresh on each call, because a new layout can move the hole or pair the pad with
    // another.
    Vector3 HoleOf(LilyPad* pad) { return pad->matchingHole->transform()->position(); }

    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    LilyPadManager* manager = nullptr;
    ChallengeAsset::Challenge* challenge = nullptr;
};

TEST_F(LilyPond, PadsAndHolesTakeDistinctPlacesAndPictures) {
    // Only x and y count, so a pad lying on a hole at another depth is still noticed. Four pads
    // and four holes need eight entries; one shared place would leave seven.
    std::set<std::pair<float, float>> places;
    std::set<engine::Sprite*> pictures;
    for (auto& pad : manager->currentLilys) {
        places.insert({pad->transform()->position().x, pad->transform()->position().y});
        places.insert({HoleOf(pad.get()).x, HoleOf(pad.get()).y});
        pictures.insert(pad->spriteRenderer->sprite);
        EXPECT_EQ(pad->spriteRenderer->sprite, pad->matchingHole->spriteRenderer->sprite) << "a pad shows its hole's picture";
        EXPECT_EQ(pad->transform()->localScale(), pad->matchingHole->transform()->localScale());
    }
    EXPECT_EQ(places.size(), 8u);
    EXPECT_EQ(pictures.size(), 4u);
}

TEST_F(LilyPond, APadSnapsJustInsideTheDistanceAndPlopsJustOutside) {
    // The limit is exclusive: a pad let go 4.9 away snaps into its hole, and one let go at exactly
    // 5.0 stays loose.
    manager->furtherestDistanceToEnterHole = 5;
    struct Case { float offset; bool snaps; };
    for (Case c : {Case{4.9f, true}, Case{5.0f, false}}) {
        SCOPED_TRACE(c.offset);
        // Each case starts on a fresh pond. Without it the match from the first case would still
        // be counted in the second, which expects 0.
        manager->ResetGame();
        // Fetched after the reset, so that the pad and its hole belong to the new layout.
        LilyPad* pad = Pad(0);
        // Set straight on the transform: the distance is the point of the case, not the finger.
        pad->transform()->SetPosition(HoleOf(pad) + Vector3{c.offset, 0, 0});
        pad->OnDrop();
        EXPECT_EQ(pad->matched, c.snaps);
        EXPECT_EQ(manager->liliesCorrectlyPlaced, c.snaps ? 1 : 0);
        EXPECT_EQ(pad->lilyCollider->enabled(), !c.snaps) << "a matched pad cannot be picked up again";
        if (c.snaps) { EXPECT_EQ(pad->transform()->position(), HoleOf(pad)); }
        EXPECT_EQ(Playing("LilyPadPlop"), c.snaps ? 0 : 1);
        game.StepSeconds(0.5);
    }
}

TEST_F(LilyPond, ADragMovesThePadAndOutsideThePondItFloatsBack) {
    LilyPad* pad = Pad(0);
    Vector3 laidOut = pad->transform()->position();
    // Inside the pond, away from its hole: it stays where it was let go.
    Vector3 inside{0, -0.6f, laidOut.z};
    // The layout may put the pad's hole close to this spot, and then the drop would be a match.
    // Three units sideways take it away: a hole 0.5 to the right ends up 2.5 to the left.
    if ((inside - HoleOf(pad)).magnitude() < 2) inside.x += 3;
    // Pressed, moved and released by hand instead of with DragPad, because the sound has to be
    // checked while the finger is still down.
    input.Press(Screen(laidOut));
    input.Step();
    input.MoveTo(Screen(laidOut + Vector3{0.4f, 0, 0}));
    input.Step(2);
    EXPECT_EQ(Playing("LilyPadSwish"), 1) << "the swish loops while the pad moves, once";
    input.Release(Screen(laidOut + Vector3{0.4f, 0, 0}));
    input.Step(2);
    EXPECT_EQ(Playing("LilyPadSwish"), 0);

    DragPad(input, pad, inside);
    // The finger works in screen coordinates, so the pad arrives close to the world position asked
    // for, not exactly on it.
    EXPECT_NEAR(pad->transform()->position().x, inside.x, 0.05f);
    EXPECT_NEAR(pad->transform()->position().y, inside.y, 0.05f);
    EXPECT_FALSE(pad->matched);

    DragPad(input, pad, {0, 4.8f, 0});  // the bank above the pond
    // The pad goes back to the place it was laid out at, not to the spot inside the pond where it
    // was last let go. Neither of the earlier drags changed resetPosition.
    EXPECT_EQ(pad->transform()->position(), pad->resetPosition);
    EXPECT_EQ(pad->resetPosition, laidOut);
}

TEST_F(LilyPond, MatchSoundsRiseToTheWinAndTheNextPondCarriesTheStepIndexOn) {
    // Each match plays the next sound, LilyPadMatch1 up to LilyPadMatch4, and the win sound comes
    // only with the fourth. Here index equals the number of matches so far, since this is the
    // first pond.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        DragPad(input, Pad(i), HoleOf(Pad(i)));
        ASSERT_TRUE(Pad(i)->matched);
        EXPECT_EQ(Playing("LilyPadMatch" + std::to_string(i + 1)), 1);
        EXPECT_EQ(Playing("LilyPadWin"), i == 3 ? 1 : 0);
        EXPECT_EQ(manager->index, static_cast<int>(i) + 1);
        if (i < 3) { EXPECT_TRUE(Pad(i)->flowerRenderer->sprite) << "a flower grows on it"; }
    }
    ASSERT_NE(challenge, nullptr);
    EXPECT_TRUE(challenge->IsChallengeComplete()) << "three matches";
    // Has to be checked before time moves on, because the next pond is laid out during the wait
    // below.
    for (auto& h : manager->holes) EXPECT_TRUE(h->particle->isPlaying()) << "every hole sparkles";

    // No reset is called here: after the fourth match the game clears the pond and lays it out
    // again by itself.
    game.StepSeconds(1.6);
    EXPECT_EQ(manager->liliesCorrectlyPlaced, 0);
    for (auto& pad : manager->currentLilys) {
        EXPECT_FALSE(pad->matched);
        EXPECT_TRUE(pad->lilyCollider->enabled());
        EXPECT_EQ(pad->flowerRenderer->sprite, nullptr);
    }
    // Any pad would do. This fifth match takes index from 4 to 5, while the count within the pond,
    // and with it the sound, starts over.
    DragPad(input, Pad(2), HoleOf(Pad(2)));
    EXPECT_EQ(manager->index, 5) << "matches count on across ponds";
    EXPECT_EQ(Playing("LilyPadMatch1"), 1) << "the sounds start again at 1";
}

TEST_F(LilyPond, EveryFlowerCanGrowAndASingleFlowerAlwaysShows) {
    LilyPad* pad = Pad(0);
    std::set<engine::Sprite*> seen;
    // The match is triggered directly, without a drag, to draw a flower many times. The random
    // seed set at the start makes the sixty draws the same on each run.
    for (int i = 0; i < 60; ++i) {
        pad->OnLilyMatch(HoleOf(pad));
        seen.insert(pad->flowerRenderer->sprite);
    }
    // A draw that stopped one short of the end of the list would leave this set one flower too
    // small.
    EXPECT_EQ(seen.size(), pad->flowers.size()) << "the last flower too";
    EXPECT_TRUE(seen.count(pad->flowers.back()));

    // With a single entry the draw has just one possible result, and it must still give that
    // flower and not an empty sprite.
    pad->flowers = {pad->flowers.front()};
    pad->OnLilyMatch(HoleOf(pad));
    EXPECT_EQ(pad->flowerRenderer->sprite, pad->flowers.front());
}

TEST_F(LilyPond, TooFewPicturesOrPlacesAreLoggedAndThePondStillPlays) {
    // Has to exist before the layout runs, since it collects the messages written from here on.
    engine::LogCapture log;
    // Two pictures for four pads means that pictures repeat, which is logged only as information.
    // Five places for the eight that pads and holes need is logged as an error.
    manager->LilyTypes.resize(2);
    manager->potentialLilyPositionsConverted.resize(5);
    manager->SetAllLilysRandom();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "less pictures available"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "potentialLilyPositions"));
    // Repeated pictures are fine, but each pad must show one from the shortened list.
    for (auto& pad : manager->currentLilys) {
        auto& pics = manager->LilyTypes;
        EXPECT_NE(std::find(pics.begin(), pics.end(), pad->spriteRenderer->sprite), pics.end());
    }
    // Every pad still matches: the ones without a place of their own stay where they were.
    for (size_t i = 0; i < 4; ++i) DragPad(input, Pad(i), HoleOf(Pad(i)));
    EXPECT_EQ(manager->liliesCorrectlyPlaced, 4);
}

}  // namespace

TEST(LilyPadFromTheGarden, TheBadgeOpensThePondAndThreeMatchesEarnThePhoto) {
    House h("FairyGarden");
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    ASSERT_TRUE(h.Enter("Trigger_LilyPad", "LilyPad"));
    h.game.StepSeconds(1.5);
    Shot("lily-1-pond.png");
    // The cast fails if some other minigame is the running one, so this also checks that the badge
    // led to the right game.
    auto* minigame = dynamic_cast<LilyPadMinigame*>(Minigame::Instance());
    ASSERT_NE(minigame, nullptr);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    LilyPadManager* manager = LilyPadManager::Instance();
    ChallengeAsset::Challenge* challenge = minigame->GetChallenge();
    ASSERT_NE(challenge, nullptr);

    // Three of the four pads: the challenge is complete before the pond is full.
    for (size_t i = 0; i < 3; ++i) {
        LilyPad* pad = manager->currentLilys[i].get();
        DragPad(h.input, pad, pad->matchingHole->transform()->position());
        h.game.StepFrames(5);
        if (i == 1) Shot("lily-2-two-matched.png");
    }
    EXPECT_TRUE(challenge->IsChallengeComplete());

    auto* box = TapBubbleToUnbox(h.game, h.input);
    ASSERT_NE(box, nullptr) << "the photo is unboxed";
    h.game.StepFrames(150);
    Shot("lily-3-unboxing.png");
    EXPECT_TRUE(box->isActiveAndEnabled()) << "the photo is unboxed";
    // The finished challenge must be written to the player preferences, not just marked on the
    // object in memory.
    EXPECT_TRUE(Quillforge::QFPlayerPrefs::GetBool("Challenges/LilyPad/0"));
}
