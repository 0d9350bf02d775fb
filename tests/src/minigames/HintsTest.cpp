// The hint panel's three layouts and the minigame's hint bubble, on the shipped canvas and a shipped scene.
#include <gtest/gtest.h>

#include "MinigameTestUtil.h"
#include "src/minigames/framework/HintPanel.h"
#include "src/minigames/framework/MinigameHintBubble.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using minigametest::House;
using Challenge = ChallengeAsset::Challenge;

namespace {
// The tests compare the pointers returned here, so a name must lead to the same sprite object each
// time.
engine::Sprite* S(const char* name) { return engine::Sprite::Find(name); }

// A house already inside the feeding game, with the running challenge's steps replaced by three
// known ones. The steps are changed in place, on the same challenge the manager, panel and bubble
// work from.
struct InFeedBunno : House {
    InFeedBunno() : House("Kitchen", 1) {
        // The ASSERT forms return from the function, which a constructor does not allow, so this
        // is an EXPECT.
        EXPECT_TRUE(Enter("Trigger_FeedBunno", "FeedBunno"));
        game.StepFrames(5);
        challenge = Minigame::Instance()->GetChallenge();
        // Three things to give Bunno, in order.
        challenge->challengeSteps.assign(3, ChallengeStep{});
        challenge->challengeSteps[0].sprite = S("Toy_Ball");
        challenge->challengeSteps[1].sprite = S("Toy_Duck");
        challenge->challengeSteps[2].sprite = S("Toy_Car");
        challenge->mustCompleteInOrder = true;
        hints = PanelManager::Instance()->GetPanel<HintPanel>();
        bubble = engine::GameObject::FindWithTag("ChallengeHint")->GetComponent<MinigameHintBubble>();
    }
    // Goes through the manager, which also brings the panel and bubble up to date; the tests that
    // give items never call Configure themselves.
    void Give(const char* sprite) { ChallengeManager::Instance()->ProgressChallengeGiveItem(challenge, S(sprite)); }
    int Cells() {
        int n = 0;
        // A cell marked for destruction may still be among the children until the frame ends, so
        // only the living ones are counted.
        for (auto* t : hints->quantityLayoutParent->children()) n += !t->gameObject()->IsPendingDestroy();
        return n;
    }
    Challenge* challenge = nullptr;
    HintPanel* hints = nullptr;
    MinigameHintBubble* bubble = nullptr;
};
}  // namespace

TEST(Hints, TheQuantityLayoutShowsOneCellPerStepAndTicksTheDoneOnes) {
    InFeedBunno h;
    h.challenge->hintShowType = HintShowType::Quantity;
    // The duck is step 1 and is given before the ball, step 0, so the order must not be enforced
    // here.
    h.challenge->mustCompleteInOrder = false;
    h.Give("Toy_Duck");
    EXPECT_TRUE(h.hints->quantityShowObject->activeSelf());
    EXPECT_FALSE(h.hints->defaultShowObject->gameObject()->activeSelf());
    ASSERT_EQ(h.Cells(), 3);
    // Fetched anew at each call, because a gift rebuilds the cells and a pointer kept from before
    // it would be to an old one.
    auto cell = [&](int i) { return h.hints->quantityLayoutParent->GetChild(i)->GetComponent<QuantityCell>(); };
    EXPECT_FALSE(cell(0)->tickObject->gameObject()->activeSelf());
    EXPECT_TRUE(cell(1)->tickObject->gameObject()->activeSelf());
    EXPECT_EQ(cell(2)->hintObject->sprite, S("Toy_Car"));
    h.Give("Toy_Ball");
    EXPECT_EQ(h.Cells(), 3) << "made anew, the old ones gone";
    EXPECT_TRUE(cell(0)->tickObject->gameObject()->activeSelf());
}

TEST(Hints, TheDefaultLayoutShowsTheHeroAndTheFirstStepAndTheBubbleTheNextThing) {
    InFeedBunno h;
    h.Give("Toy_Ball");
    h.Give("Toy_Duck");
    auto* cell = h.hints->defaultShowObject.get();
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    EXPECT_EQ(cell->leftHintObject->sprite->name(), "Bunno_Head");
    EXPECT_EQ(cell->rightHintObject->sprite, S("Toy_Ball")) << "always the first step, done or not";
    // Two of the three steps are done at this point, so the mark is still the incomplete one; the
    // car, step 2, turns it.
    EXPECT_TRUE(cell->incompleteObject->activeSelf());
    EXPECT_EQ(h.bubble->spriteRenderer->sprite, S("Toy_Car")) << "the bubble asks for the next thing";
    EXPECT_FALSE(h.bubble->completeGO->activeSelf());
    h.Give("Toy_Car");
    EXPECT_TRUE(cell->completeObject->activeSelf());
    EXPECT_TRUE(h.bubble->completeGO->activeSelf()) << "all done: the complete mark";

    // The hint button opens the panel; closing it returns to the minigame's panel.
    PanelManager::Instance()->GetPanel<MinigamePanel>()->HintButtonPressed();
    h.game.StepFrames(2);
    EXPECT_TRUE(h.hints->isActiveAndEnabled());
    h.hints->Hide();
    // The panel gets a second to close before it is checked.
    h.game.StepSeconds(1.0);
    EXPECT_FALSE(h.hints->isActiveAndEnabled());
    EXPECT_TRUE(PanelManager::Instance()->GetPanel<MinigamePanel>()->isActiveAndEnabled());
}

TEST(Hints, ACustomChallengeShowsNoLayoutAndACompleteOneItsBigPicture) {
    InFeedBunno h;
    h.challenge->hintShowType = HintShowType::Custom;
    // Setting the type only changes a field; Configure is what makes the panel choose its layout
    // again.
    h.hints->Configure(h.challenge);
    EXPECT_FALSE(h.hints->defaultShowObject->gameObject()->activeSelf());
    EXPECT_FALSE(h.hints->quantityShowObject->activeSelf());
    EXPECT_FALSE(h.hints->completeShowObject->gameObject()->activeSelf());
    // No step has been done in this test: Complete is a layout chosen by type here, not the state
    // of the challenge.
    h.challenge->hintShowType = HintShowType::Complete;
    h.challenge->bigHintOverride = S("Toy_Kite");
    h.hints->Configure(h.challenge);
    EXPECT_TRUE(h.hints->completeShowObject->gameObject()->activeSelf());
    EXPECT_EQ(h.hints->completeShowObject->hintObject->sprite, S("Toy_Kite"));
}
