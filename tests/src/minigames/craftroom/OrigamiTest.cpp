// The origami table as a child plays it: a paper and a stamp put together by a finger show a large origami
// in the paper's colour, taps fold it to its animal, which calls while Cratey dances, and the craft room's
// badge leads to the game and its photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "../MinigameTestUtil.h"
#include "engine/art/Png.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/RenderService.h"
#include "engine/ui/EventSystem.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/craftroom/OrigamiDrag.h"
#include "src/minigames/craftroom/OrigamiMinigame.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/progression/HintBubble.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::House;
using minigametest::Playing;
using minigametest::Screen;
using minigametest::Shot;
using minigametest::TapBubbleToUnbox;

namespace {

// A missing renderer or one without a sprite gives an empty name, so a comparison fails with a
// readable message instead of a crash.
std::string SpriteName(const engine::SpriteRenderer* r) { return r && r->sprite ? r->sprite->name() : ""; }

// The list called papers holds the stamps as well, so both kinds are found here by their exact
// names. An unknown name gives null.
OrigamiDrag* Piece(OrigamiMinigame* game, const std::string& name) {
    for (auto& p : game->papers)
        if (p->gameObject()->name == name) return p.get();
    return nullptr;
}

class OrigamiTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeding comes before the opening, so that what is drawn at random there repeats from run
        // to run.
        engine::Random::InitState(10);
        minigametest::OpenAlone(game, "Origami");
        origami = dynamic_cast<OrigamiMinigame*>(Minigame::Instance());
        ASSERT_NE(origami, nullptr);
        ASSERT_EQ(origami->papers.size(), 10u);
        challenge = origami->GetChallenge();
        ASSERT_NE(challenge, nullptr);
    }
    OrigamiDrag* P(const std::string& name) { return Piece(origami, name); }
    // The drag takes the piece from wherever it is now, over 20 steps, and two more frames let the
    // table react to the drop before the test looks at it.
    void Drop(OrigamiDrag* piece, Vector3 to) {
        input.Drag(Screen(piece->transform()->position()), Screen(to), 20);
        input.Step(2);
    }
    void DropOn(OrigamiDrag* piece, OrigamiDrag* onto) { Drop(piece, onto->transform()->position()); }
    void TapBig() {
        input.Tap(Screen(origami->bigOrigamiWhite->transform()->position()));
        input.Step(2);
    }
    // Both halves are needed: the small pieces are back and the large origami is hidden. A state
    // between the two does not count as choosing.
    bool Choosing() { return origami->smallOrigamiParent->activeSelf() && !origami->bigOrigamiWhite->gameObject()->activeSelf(); }
    // The colour layer names the current fold; the white layer above carries the matching sprite
    // ending in "_Lines".
    std::string Fold() { return SpriteName(origami->bigOrigamiColour.get()); }

    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    OrigamiMinigame* origami = nullptr;
    ChallengeAsset::Challenge* challenge = nullptr;
};

TEST_F(OrigamiTable, ABluePaperOnTheCatStampFoldsATapAtATimeIntoABlueCatForThePhoto) {
    OrigamiDrag* blue = P("PaperBlue");
    OrigamiDrag* cat = P("StampCat");
    ASSERT_TRUE(blue && cat);
    Vector3 home = blue->transform()->position();
    std::set<std::pair<float, float>> places;
    // Depth is left out on purpose: two pieces on the same spot at different z would count as one
    // and make the total fall below 10.
    for (auto& piece : origami->papers) places.insert({piece->transform()->position().x, piece->transform()->position().y});
    EXPECT_EQ(places.size(), 10u) << "every piece laid out in its own place";
    auto* bubble = engine::GameObject::FindWithTag("ChallengeHint")->GetComponentInParent<HintBubble>();
    EXPECT_EQ(bubble->spriteRenderer->color, blue->Color()) << "the hint shows the cat in the asked paper's colour";

    DropOn(blue, cat);
    EXPECT_FALSE(origami->smallOrigamiParent->activeSelf());
    EXPECT_TRUE(origami->bigOrigamiColour->gameObject()->activeInHierarchy());
    EXPECT_EQ(Fold(), "Origami_Fold_Square");
    EXPECT_EQ(SpriteName(origami->bigOrigamiWhite.get()), "Origami_Fold_Square_Lines");
    EXPECT_EQ(origami->bigOrigamiColour->color, blue->Color());
    // The piece must be home by the time the large origami shows, since the next round starts from
    // the same places.
    EXPECT_EQ(blue->transform()->position(), home) << "the piece flies back";
    EXPECT_EQ(Playing("OrigamiSwish"), 1);
    // Putting the right pair together is not enough; the flag has to wait until the last fold
    // shows the cat.
    EXPECT_EQ(minigametest::Flags(*challenge), "0");

    TapBig();
    EXPECT_EQ(Fold(), "Origami_Fold_Triangle");
    EXPECT_EQ(minigametest::Flags(*challenge), "0");
    game.StepSeconds(0.5);
    TapBig();
    EXPECT_EQ(Fold(), "Origami_Cat");
    EXPECT_EQ(SpriteName(origami->bigOrigamiWhite.get()), "Origami_Cat_Lines");
    EXPECT_EQ(minigametest::Flags(*challenge), "1") << "a blue cat";
    EXPECT_EQ(Playing("OrigamiMeow"), 1);
    EXPECT_TRUE(origami->particleSystems[static_cast<size_t>(Animal::Cat)]->isPlaying());
    EXPECT_FALSE(origami->particleSystems[static_cast<size_t>(Animal::Fish)]->isPlaying());

    game.StepSeconds(1.0);
    TapBig();
    EXPECT_TRUE(Choosing()) << "the next tap puts the small pieces back";
    // The fold counter has to start again from 0, or the next origami would open part of the way
    // through its stages.
    EXPECT_EQ(origami->index, 0);
}

TEST_F(OrigamiTable, WhicheverPieceIsDroppedThePaperGivesTheColourAndAStampOfTwoFoldsEndsOnTheFirstTap) {
    struct Case {
        const char* dropped;
        const char* onto;
    };
    // The same pair is tried in both directions, so neither the colour nor the animal may depend
    // on which piece the finger carried. The second pass also needs the first to have put both
    // pieces back.
    for (Case c : {Case{"StampDog", "PaperRed"}, Case{"PaperRed", "StampDog"}}) {
        SCOPED_TRACE(c.dropped);
        DropOn(P(c.dropped), P(c.onto));
        EXPECT_EQ(Fold(), "Origami_Fold_Square");
        EXPECT_EQ(origami->bigOrigamiColour->color, P("PaperRed")->Color());
        EXPECT_EQ(origami->animalType, Animal::Dog);
        // The dog has two stages, square and dog, so one tap finishes it; the cat has a triangle
        // in between and takes two.
        TapBig();
        EXPECT_EQ(Fold(), "Origami_Dog");
        EXPECT_EQ(Playing("OrigamiWoof"), 1);
        EXPECT_EQ(minigametest::Flags(*challenge), "0") << "a red dog is not the blue cat";
        game.StepSeconds(1.0);
        TapBig();
        EXPECT_TRUE(Choosing());
    }
}

TEST_F(OrigamiTable, PiecesNoRecipePairsOnlyFlyBack) {
    struct Case {
        const char* dropped;
        const char* onto;  // null: the empty table
    };
    // Two papers, two stamps and a drop on bare table are the ways to miss a recipe. The swish
    // belongs to a successful pairing, so its absence shows that none was made.
    for (Case c : {Case{"PaperRed", "PaperBlue"}, Case{"StampCat", "StampFish"}, Case{"PaperGreen", nullptr}}) {
        SCOPED_TRACE(c.dropped);
        OrigamiDrag* piece = P(c.dropped);
        Vector3 home = piece->transform()->position();
        Drop(piece, c.onto ? P(c.onto)->transform()->position() : Vector3{0.6f, -3.3f, 0});
        EXPECT_TRUE(Choosing());
        EXPECT_EQ(piece->transform()->position(), home);
        EXPECT_EQ(Playing("OrigamiSwish"), 0);
    }
}

TEST_F(OrigamiTable, OfTwoPapersUnderTheDroppedStampTheNearerOneIsItsPartner) {
    struct Case {
        float x;  // where the stamp is let go, between the red paper at 0 and the blue one at 0.6
        const char* partner;
    };
    // The midpoint between the papers is 0.3. At 0.2 the stamp is 0.2 from the red and 0.4 from
    // the blue; at 0.45 it is 0.45 from the red and 0.15 from the blue. Both papers are within
    // reach, so taking the first match in the list would fail one of the cases.
    for (Case c : {Case{0.2f, "PaperRed"}, Case{0.45f, "PaperBlue"}}) {
        SCOPED_TRACE(c.x);
        // The case before left a large origami open, and the pieces can be dragged again once the
        // table is reset.
        origami->ResetGame();
        // The two papers laid side by side, overlapping (the point of the case, not a finger).
        P("PaperRed")->transform()->SetPosition({0, -3.2f, 0});
        P("PaperBlue")->transform()->SetPosition({0.6f, -3.2f, 0});
        Drop(P("StampMouse"), {c.x, -3.2f, 0});
        ASSERT_FALSE(Choosing());
        EXPECT_EQ(origami->bigOrigamiColour->color, P(c.partner)->Color());
    }
}

TEST_F(OrigamiTable, TheSuccessSoundAndCrateyComeJustBeforeTheAnimalsCallEnds) {
    const auto* meow = Quillforge::QFAudioManager::GetClip("Meow", "Origami");
    ASSERT_TRUE(meow && meow->clip);
    // The moment is worked out from the clip's real length, so replacing the recording does not
    // break the test.
    double lead = meow->clip->length() - OrigamiMinigame::kSuccessBeforeCallEnds;
    // The first look comes 0.05 seconds before the lead is over. A call too short would put that
    // look at or before the start of the call and prove nothing.
    ASSERT_GT(lead, 0.1);
    DropOn(P("PaperYellow"), P("StampCat"));
    TapBig();
    game.StepSeconds(0.4);
    TapBig();  // the cat: its call starts
    ASSERT_EQ(Playing("OrigamiMeow"), 1);
    game.StepSeconds(lead - 0.05);
    EXPECT_EQ(Playing("OrigamiChime"), 0);
    // This moves the clock from just before the expected moment to just after it, a window of 0.1
    // seconds around the chime.
    game.StepSeconds(0.1);
    EXPECT_EQ(Playing("OrigamiChime"), 1);
    game.StepSeconds(0.3);
    engine::Animator* cratey = origami->animationController->animator.get();
    // Either state is accepted, as Cratey may already have passed from one to the other when the
    // test looks.
    EXPECT_TRUE(cratey->IsInState("DanceTrigger") || cratey->IsInState("CelebrateTrigger")) << cratey->CurrentStateName();
}

TEST_F(OrigamiTable, AMissingCallAnOddStageListOrTooFewSparklesAreLoggedAndTheCatStillFinishes) {
    engine::LogCapture log;
    OrigamiDrag* cat = P("StampCat");
    cat->animalSound = "NoSuchCall";
    // Stages are read in pairs, a colour sprite and its lines. The cat's six entries make three
    // folds; a seventh has no partner, so three folds must remain.
    cat->stages.push_back(cat->stages.front());  // seven entries
    origami->particleSystems.resize(0);
    DropOn(P("PaperBlue"), cat);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Origami/Origami: stages of StampCat holds 7 entries"));
    // Two taps lead from the square by way of the triangle to the cat, where the missing sparkles
    // and the missing call are met.
    TapBig();
    TapBig();
    EXPECT_EQ(Fold(), "Origami_Cat") << "the unpaired entry is left out";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "particleSystems has none for Cat"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "animalSound \"NoSuchCall\""));
    // The chime normally waits for the call to near its end. Without a call there is nothing to
    // wait for, and the game must not hang there.
    EXPECT_EQ(Playing("OrigamiChime"), 1) << "the success sound follows at once";
    EXPECT_EQ(minigametest::Flags(*challenge), "1");
    TapBig();
    EXPECT_TRUE(Choosing());
}

}  // namespace

TEST(OrigamiFromTheCraftroom, TheBadgeOpensThePaperStackAndABlueCatEarnsThePhoto) {
    House h("Craftroom");
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    Shot("origami-0-craftroom.png");
    // The hint manager and the log capture are set up before entering, so that the hint shown on
    // arrival is recorded.
    engine::GameObject::Create("Hints")->AddComponent<FTUManager>();
    engine::LogCapture log;
    ASSERT_TRUE(h.Enter("Trigger_Origami", "Origami"));
    h.game.StepSeconds(1.5);
    EXPECT_TRUE(log.Contains("Showing FTU for Origami")) << "the hint hand shows how to start";
    h.game.StepSeconds(0.8);
    Shot("origami-1-hint.png");
    auto* origami = dynamic_cast<OrigamiMinigame*>(Minigame::Instance());
    ASSERT_NE(origami, nullptr);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    ChallengeAsset::Challenge* challenge = origami->GetChallenge();
    ASSERT_NE(challenge, nullptr);

    OrigamiDrag* blue = Piece(origami, "PaperBlue");
    OrigamiDrag* cat = Piece(origami, "StampCat");
    h.input.Drag(Screen(blue->transform()->position()), Screen(cat->transform()->position()), 20);
    h.game.StepFrames(3);
    Shot("origami-2-first-fold.png");
    // The position is read once, while the first fold is showing, and serves both taps.
    engine::Vector3 big = origami->bigOrigamiWhite->transform()->position();
    // Two taps finish the cat, and the half second after each gives the fold time to settle before
    // the next.
    for (int fold = 0; fold < 2; ++fold) {
        h.input.Tap(Screen(big));
        h.game.StepSeconds(0.5);
    }
    EXPECT_TRUE(challenge->IsChallengeComplete());
    h.game.StepSeconds(0.5);
    Shot("origami-3-blue-cat.png");

    auto* box = TapBubbleToUnbox(h.game, h.input);
    ASSERT_NE(box, nullptr) << "the photo is unboxed";
    // The box is given 150 frames to play its opening; it must still be active after them and not
    // have closed by itself.
    h.game.StepFrames(150);
    Shot("origami-4-unboxing.png");
    EXPECT_TRUE(box->isActiveAndEnabled()) << "the photo is unboxed";
    // Read last, this shows that the photo was stored under the minigame's first challenge as well
    // as displayed.
    EXPECT_TRUE(Quillforge::QFPlayerPrefs::GetBool("Challenges/Origami/0"));
}
