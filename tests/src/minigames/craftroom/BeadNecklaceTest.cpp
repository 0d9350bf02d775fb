// The bead box as a child plays it: beads dragged from the tray onto the string fill it from the middle
// outward, the tray is topped up, the last bead makes Cratey cheer, and a tap on the finished necklace
// puts it on him and starts a new one.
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
#include "src/minigames/craftroom/BeadNecklaceBead.h"
#include "src/minigames/craftroom/BeadNecklaceBeadManager.h"
#include "src/minigames/craftroom/BeadNecklaceNecklace.h"
#include "src/minigames/craftroom/BeadNecklaceNecklaceCollider.h"
#include "src/minigames/craftroom/WornNecklaceFiller.h"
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
using Side = BeadNecklaceNecklace::NecklaceSide;

namespace {

// The pointers are borrowed, since the manager's list keeps the beads. They come out in list
// order, so front() is the first enabled bead in Beads, which says nothing about where it lies in
// the tray. Empty slots are skipped.
std::vector<BeadNecklaceBead*> Showing(BeadNecklaceBeadManager* game) {
    std::vector<BeadNecklaceBead*> out;
    for (auto& b : game->Beads)
        if (b && b->IsEnabled()) out.push_back(b.get());
    return out;
}

// Several beads can show the same sprite, and the first in list order is returned. A bead without
// a sprite is passed over before its name is read. With no match the result is null, so callers
// assert on it before dragging.
BeadNecklaceBead* ShowingWith(BeadNecklaceBeadManager* game, const std::string& sprite) {
    for (BeadNecklaceBead* b : Showing(game))
        if (b->GetBeadSprite() && b->GetBeadSprite()->name() == sprite) return b;
    return nullptr;
}

// A finger drags the bead from the tray and lets go over the point.
void DragBead(engine::InputSimulator& input, BeadNecklaceBead* bead, Vector3 to) {
    // Both ends are world points, turned into screen points before the finger moves. The two
    // further steps run before the caller looks at the necklace or the tray.
    input.Drag(Screen(bead->transform()->position()), Screen(to), 12);
    input.Step(2);
}

class BeadBox : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the game opens, because the first tray is laid out with random beads and
        // the tests need the same ones on each run.
        engine::Random::InitState(14);
        if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
        challenge = minigametest::OpenAlone(game, "BeadNecklace");
        beads = dynamic_cast<BeadNecklaceBeadManager*>(Minigame::Instance());
        necklace = BeadNecklaceNecklace::Instance();
        // The two sizes checked next are what the tests count on: nine places put the middle at
        // index 4, and eight beads with six laid out leave two spare. A fatal failure here also
        // keeps the test body from using null pointers.
        ASSERT_TRUE(beads && necklace);
        ASSERT_EQ(necklace->NecklaceBeads.size(), 9u);
        ASSERT_EQ(beads->Beads.size(), 8u);
    }
    ChallengeAsset::Challenge* Challenge() { return beads->GetChallenge(); }
    // Looks the part up anew on each call, so it follows a part that a test has moved. If no part
    // has the side, the result is a default point and no failure is raised.
    Vector3 Part(Side side) {
        for (auto* part : engine::FindObjectsOfType<BeadNecklaceNecklaceCollider>())
            if (part->necklaceSide == side) return part->transform()->position();
        return {};
    }

    // Declared first so that it is destroyed last: the input and the raw pointers below refer to
    // things that live in this game.
    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    ChallengeManager* challenge = nullptr;
    BeadNecklaceBeadManager* beads = nullptr;
    BeadNecklaceNecklace* necklace = nullptr;
};

TEST_F(BeadBox, BeadsGrowFromTheMiddleTowardTheSideTheyAreDroppedOn) {
    engine::Sprite* red = engine::Sprite::Find("Bead_Red");
    // A copy of the full list. Each case cuts the necklace's own list down, and the expected place
    // is still looked up here by its index.
    auto places = necklace->NecklaceBeads;
    // from and to are the inclusive ends of the filled run, and placed is the index the new bead
    // must take. An empty necklace ignores the side and starts at places / 2, which is 4 for both
    // 9 and 8.
    struct Case { size_t places; int from, to; Side side; int placed; };
    // from > to: nothing filled yet.
    for (Case c : {Case{9, 1, 0, Side::Right, 4}, Case{8, 1, 0, Side::Left, 4},
                   Case{9, 2, 6, Side::Middle, 1},   // 6 - 4 < 4 - 2 is false: left
                   Case{9, 4, 5, Side::Middle, 3},   // 1 < 0 false: left
                   Case{9, 3, 4, Side::Middle, 5},   // 0 < 1: right
                   Case{9, 3, 5, Side::Middle, 2},   // a tie goes left
                   Case{9, 4, 8, Side::Right, 3},    // right full: left
                   Case{9, 0, 4, Side::Left, 5}}) {  // left full: right
        SCOPED_TRACE(std::to_string(c.places) + " places, filled " + std::to_string(c.from) + ".." +
                     std::to_string(c.to));
        necklace->NecklaceBeads.assign(places.begin(), places.begin() + static_cast<long>(c.places));
        // Start has to leave NecklacePlacesFilled empty, because the loop below appends this
        // case's run to it and the whole list is compared. A place left from the case before would
        // show up as an extra entry.
        necklace->Start();
        necklace->IsNecklaceFinished = false;
        for (int i = c.from; i <= c.to; ++i) necklace->NecklacePlacesFilled.push_back(i);
        necklace->GiveNecklaceNewBead(red, c.side);
        std::vector<int> want;
        // The filled list stays in ascending order, so a bead added on the left goes to the front.
        // With 2..6 filled and the bead at 1, the list must read 1, 2, 3, 4, 5, 6.
        for (int i = std::min(c.from, c.placed); i <= std::max(c.to, c.placed); ++i) want.push_back(i);
        // Needed for the empty necklace: with from 1, to 0 and placed 4 the loop above would build
        // 1, 2, 3, 4, while just place 4 is filled.
        if (c.from > c.to) want = {c.placed};
        EXPECT_EQ(necklace->NecklacePlacesFilled, want);
        engine::SpriteRenderer* place = places[static_cast<size_t>(c.placed)].get();
        EXPECT_TRUE(place->enabled());
        EXPECT_EQ(place->sprite, red);
    }
}

TEST_F(BeadBox, ADraggedBeadIsThreadedOnAndTheTrayIsToppedUpWithTheAskedBead) {
    ASSERT_EQ(Showing(beads).size(), 6u) << "five random beads and the one the challenge asks for";
    BeadNecklaceBead* gem = ShowingWith(beads, "Bead_Gem");
    ASSERT_NE(gem, nullptr) << "the first open step's bead is laid out";
    // A bead let go off the string stays where it fell.
    BeadNecklaceBead* other = Showing(beads).front() == gem ? Showing(beads).back() : Showing(beads).front();
    DragBead(input, other, {-3, 3.5f, 0});
    EXPECT_NEAR(other->transform()->position().x, -3, 0.05);
    EXPECT_TRUE(necklace->NecklacePlacesFilled.empty());

    // Dropped on the left part, yet the bead lands on index 4, because the first bead takes the
    // middle whatever the side.
    DragBead(input, gem, Part(Side::Left));
    EXPECT_EQ(necklace->NecklacePlacesFilled, std::vector<int>{4});
    EXPECT_EQ(necklace->NecklaceBeads[4]->sprite->name(), "Bead_Gem");
    EXPECT_EQ(Playing("BeadClick"), 1);
    // The threaded bead itself is sent back to its tray position. The necklace shows the gem
    // through its own renderer, so the bead object is free to be used again.
    EXPECT_EQ(gem->transform()->position(), gem->originalPosition);
    EXPECT_EQ(Challenge()->challengeSteps[0].complete, true);
    EXPECT_EQ(Showing(beads).size(), 6u);
    // The step now open asks for the star: every replacement shows it.
    for (int i = 0; i < 2; ++i) {
        BeadNecklaceBead* next = Showing(beads).front();
        // Taken before the drag, so that a bead showing afterwards but missing from this list must
        // be the replacement. The comparison is by object, not by sprite.
        std::vector<BeadNecklaceBead*> before = Showing(beads);
        DragBead(input, next, Part(Side::Right));
        for (BeadNecklaceBead* b : Showing(beads))
            if (std::find(before.begin(), before.end(), b) == before.end()) { EXPECT_EQ(b->GetBeadSprite()->name(), "Bead_Star"); }
    }
    EXPECT_EQ(necklace->NecklacePlacesFilled, (std::vector<int>{4, 5, 6}));
}

TEST_F(BeadBox, TheLastBeadCompletesTheNecklaceAndATapPutsItOnCratey) {
    // Drops on the middle part alternate, left first: 4, 3, 5, 2, 6, 1, 7, 0. Eight beads
    // therefore leave just index 8 open, and the ninth finishes the necklace.
    for (int i = 0; i < 8; ++i) {
        DragBead(input, Showing(beads).front(), Part(Side::Middle));
        game.StepSeconds(0.2);
    }
    EXPECT_FALSE(necklace->IsNecklaceFinished);
    DragBead(input, Showing(beads).front(), Part(Side::Middle));
    EXPECT_TRUE(necklace->IsNecklaceFinished);
    EXPECT_EQ(Playing("BeadChord"), 1);
    EXPECT_EQ(Playing("BeadClick"), 0) << "the chord instead of the click";
    EXPECT_TRUE(Showing(beads).empty()) << "the loose beads vanish";
    EXPECT_TRUE(necklace->finalNecklaceParticle->isPlaying());
    game.StepFrames(10);
    EXPECT_EQ(necklace->animationController->animator->CurrentStateName(), "NecklaceFinishedTrigger");
    Shot("beads-finished.png");

    // The sprites are noted before the tap, since the tap starts a new necklace and the old look
    // could not be read from it afterwards.
    std::vector<engine::Sprite*> made;
    for (auto& p : necklace->NecklaceBeads) made.push_back(p->sprite);
    input.Tap(Screen(Part(Side::Right)));
    input.Step(2);
    WornNecklaceFiller* worn = necklace->wornNecklace.get();
    EXPECT_TRUE(worn->stringRenderer->enabled());
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(worn->beadRenderers[i]->sprite, made[i]);
    EXPECT_FALSE(necklace->IsNecklaceFinished) << "a new necklace";
    EXPECT_TRUE(necklace->NecklacePlacesFilled.empty());
    EXPECT_EQ(Showing(beads).size(), 6u);
    Shot("beads-worn.png");
}

TEST_F(BeadBox, ABeadLetGoOverTwoStringPartsTakesOnePlace) {
    // Parts that overlap under the finger.
    auto parts = engine::FindObjectsOfType<BeadNecklaceNecklaceCollider>();
    ASSERT_EQ(parts.size(), 3u);
    // All three parts end up at the middle part's position. That part is moved onto itself, so the
    // target stays the same through the loop.
    for (auto* part : parts) part->transform()->SetPosition(Part(Side::Middle));
    DragBead(input, Showing(beads).front(), Part(Side::Middle));
    EXPECT_EQ(necklace->NecklacePlacesFilled.size(), 1u);
    EXPECT_EQ(Showing(beads).size(), 6u);
    // Each bead belongs to exactly one of the two lists. A drop handled once per part would move
    // the same bead more than once and push the sum past 8.
    EXPECT_EQ(beads->BeadsInUse.size() + beads->BeadsNotInUse.size(), 8u) << "no bead counted twice";
}

TEST_F(BeadBox, ATrayWithNoSpareBeadGivesTheThreadedBeadBack) {
    // The last two beads are switched off while the list still holds them, because ResetGame
    // cannot reach them after the resize. Six beads for a tray of six leaves no spare.
    for (size_t i = 6; i < beads->Beads.size(); ++i) beads->Beads[i]->SetBeadEnabled(false);
    beads->Beads.resize(6);
    beads->ResetGame();
    ASSERT_EQ(Showing(beads).size(), 6u);
    BeadNecklaceBead* bead = Showing(beads).front();
    DragBead(input, bead, Part(Side::Middle));
    EXPECT_EQ(necklace->NecklacePlacesFilled.size(), 1u);
    EXPECT_TRUE(bead->IsEnabled()) << "back in the tray with a new look";
    EXPECT_EQ(bead->transform()->position(), bead->originalPosition);
    EXPECT_EQ(Showing(beads).size(), 6u);
}

TEST_F(BeadBox, WithTheChallengeDoneANewTrayIsStillLaidOut) {
    // With no step open there is no asked bead to lay out, so the whole tray has to be filled
    // without one.
    for (auto& step : Challenge()->challengeSteps) step.complete = true;
    beads->ResetGame();
    EXPECT_EQ(Showing(beads).size(), 6u);
    for (BeadNecklaceBead* b : Showing(beads)) EXPECT_NE(b->GetBeadSprite(), nullptr);
}

TEST_F(BeadBox, TooFewBeadsOrNoBeadSpritesLayOutWhatThereIs) {
    struct Case { size_t beads; bool sprites; size_t shown; };
    auto all = beads->Beads;
    auto sprites = beads->beadSprites;
    for (Case c : {Case{3, true, 3}, Case{8, false, 0}}) {
        SCOPED_TRACE(c.beads);
        beads->Beads.assign(all.begin(), all.begin() + static_cast<long>(c.beads));
        // Switches off what earlier layouts left showing, so that the count below comes from this
        // ResetGame alone. Without it the case with no sprites would still count old beads.
        for (auto& b : all) b->SetBeadEnabled(false);
        beads->beadSprites = c.sprites ? sprites : std::vector<engine::Sprite*>{};
        beads->ResetGame();
        EXPECT_EQ(Showing(beads).size(), c.shown);
    }
}

}  // namespace

TEST(BeadNecklaceFromTheCraftRoom, AGemThenAStarEarnThePhoto) {
    engine::Random::InitState(3);
    House h("Craftroom");
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    ASSERT_TRUE(h.Enter("Trigger_BeadNecklace", "BeadNecklace"));
    h.game.StepSeconds(1.0);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    Shot("beads-1-start.png");
    auto* beads = dynamic_cast<BeadNecklaceBeadManager*>(Minigame::Instance());
    ASSERT_NE(beads, nullptr);
    ChallengeAsset::Challenge* challenge = beads->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    // A point a little above the necklace's own position, used as the drop target for both beads.
    Vector3 string = BeadNecklaceNecklace::Instance()->transform()->position() + Vector3{0, 0.6f, 0};
    // The order matters: the gem is the first step's bead, and threading it opens the step that
    // brings the star into the tray. Two beads are enough for the challenge, long before the nine
    // places are full.
    for (const char* want : {"Bead_Gem", "Bead_Star"}) {
        SCOPED_TRACE(want);
        BeadNecklaceBead* bead = ShowingWith(beads, want);
        ASSERT_NE(bead, nullptr) << "the asked bead is in the tray";
        DragBead(h.input, bead, string);
        h.game.StepSeconds(0.3);
    }
    EXPECT_TRUE(challenge->IsChallengeComplete());
    Shot("beads-2-done.png");

    auto* box = TapBubbleToUnbox(h.game, h.input);
    ASSERT_NE(box, nullptr) << "the photo is unboxed";
}
