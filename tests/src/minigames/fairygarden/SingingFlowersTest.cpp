// The singing flowers as a child taps them: each sings its note, opens its mouth and bounces, and the
// tulip, the sunflower and the rose earn the photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../MinigameTestUtil.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "src/minigames/fairygarden/SingingFlowersClickEvent.h"
#include "src/minigames/fairygarden/SingingFlowersFlower.h"
#include "src/minigames/fairygarden/SingingFlowersMinigame.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::House;
using minigametest::Playing;

namespace {

// A finger taps the flower's head.
void TapFlower(engine::InputSimulator& input, const std::string& name) {
    engine::GameObject* flower = engine::GameObject::Find(name);
    // A fatal assertion ends only this helper, not the test that called it, so a missing flower is
    // reported by name and the caller carries on with its next line.
    ASSERT_NE(flower, nullptr) << name;
    // The closed face serves as the aiming point even while the mouth is open. It is inactive
    // then, so a second tap on a singing flower needs this lookup to find an inactive child too.
    Vector3 head = flower->transform()->Find("ClosedFace")->position();
    Vector3 s = Minigame::Instance()->MinigameCamera()->WorldToScreenPoint(head);
    input.Tap({s.x, s.y});
}

// Opens the singing flowers without the garden around them. The tests here drive the tulip by
// finger and read the result from its click component and its transform.
class FlowerBed : public ::testing::Test {
protected:
    void SetUp() override {
        minigametest::OpenAlone(game, "SingingFlowers");
        tulip = engine::GameObject::Find("Tulip");
        ASSERT_NE(tulip, nullptr);
        click = tulip->GetComponent<SingingFlowersClickEvent>();
    }
    // Both faces have to agree: with both shown, or both hidden, this answers false, so a
    // half-finished swap does not count as open.
    bool MouthOpen() { return click->openFace->activeSelf() && !click->closedFace->activeSelf(); }

    // Declared before the simulator, so the game is built first and destroyed last. The two raw
    // pointers below refer to objects of its scene and own nothing.
    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    engine::GameObject* tulip = nullptr;
    SingingFlowersClickEvent* click = nullptr;
};

// Brackets the closing time. The mouth is still open 0.3 s after the last tap and shut by 0.45 s,
// so a countdown from the first tap alone would have closed it before the check at 0.6 s. The
// second tap must therefore start the wait afresh.
TEST_F(FlowerBed, ATapSingsTheFlowersNoteAndItsMouthStaysOpenUntilAfterTheLastTap) {
    EXPECT_FALSE(MouthOpen());
    TapFlower(input, "Tulip");
    EXPECT_TRUE(MouthOpen());
    EXPECT_EQ(Playing("NoteC"), 1);
    game.StepSeconds(0.3);
    TapFlower(input, "Tulip");
    game.StepSeconds(0.3);
    EXPECT_TRUE(MouthOpen()) << "0.6 s after the first tap, 0.3 s after the second";
    game.StepSeconds(0.15);
    EXPECT_FALSE(MouthOpen());

    TapFlower(input, "Rose");
    EXPECT_EQ(Playing("NoteE"), 1) << "each flower its own note";
}

// Four taps come twelve frames apart. A bounce that started from the swollen scale instead of the
// resting one would grow with each tap and pass the limit.
TEST_F(FlowerBed, TapsDuringABounceNeverGrowTheFlowerPastOnePointThree) {
    Vector3 rest = tulip->transform()->localScale();
    float biggest = 0;
    for (int tap = 0; tap < 4; ++tap) {
        TapFlower(input, "Tulip");
        for (int f = 0; f < 12; ++f) {
            game.Step();
            // Sampled after each frame, because the peak lies somewhere between two taps and a
            // single reading could miss it.
            biggest = std::max(biggest, tulip->transform()->localScale().x);
        }
    }
    EXPECT_LE(biggest, rest.x * 1.3f + 1e-4f);
    // The lower bound keeps the test from passing on a flower that does not move at all.
    EXPECT_GT(biggest, rest.x * 1.2f) << "it does bounce";
    game.StepSeconds(0.6);
    EXPECT_NEAR(tulip->transform()->localScale().x, rest.x, 1e-4f) << "and comes back to its size";
}

TEST_F(FlowerBed, AFlowerWhoseFirstRendererDrawsNoSpriteHasNoPicture) {
    engine::GameObject* go = engine::GameObject::Create("Bare");
    auto* flower = go->AddComponent<SingingFlowersFlower>();
    EXPECT_EQ(flower->GetSprite(), nullptr);
    // The tulip is the counterpart: it shows that null is the answer for the bare object and not
    // for flowers in general.
    EXPECT_EQ(tulip->GetComponent<SingingFlowersFlower>()->GetSprite()->name(), "SingingFlowers_Tulip");
}

}  // namespace

TEST(SingingFlowersFromTheGarden, TulipSunflowerAndRoseEarnThePhoto) {
    House h("FairyGarden");
    ASSERT_TRUE(h.Enter("Trigger_SingingFlowers", "SingingFlowers"));
    h.game.StepSeconds(1.0);
    // The cast tells the real game from some other minigame that could be standing behind the same
    // trigger.
    ASSERT_NE(dynamic_cast<SingingFlowersMinigame*>(Minigame::Instance()), nullptr);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    ChallengeAsset::Challenge* challenge = Minigame::Instance()->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    // Three taps, but the daisy is not one of the asked flowers. Completion must depend on which
    // flowers were tapped and not on how many.
    for (const char* name : {"Daisy", "Tulip", "Sunflower"}) {
        TapFlower(h.input, name);
        h.game.StepSeconds(0.5);
    }
    EXPECT_FALSE(challenge->IsChallengeComplete()) << "the rose is still missing";
    TapFlower(h.input, "Rose");
    h.game.StepFrames(5);
    EXPECT_TRUE(challenge->IsChallengeComplete());

    engine::GameObject* bubble = engine::GameObject::FindWithTag("ChallengeHint");
    ASSERT_NE(bubble, nullptr);
    // The bubble lives in the minigame's world, so its position goes through the same camera as
    // the flowers before the finger can tap it.
    Vector3 s = Minigame::Instance()->MinigameCamera()->WorldToScreenPoint(bubble->transform()->position());
    h.input.Tap({s.x, s.y});
    h.game.StepFrames(3);
    auto* box = PanelManager::Instance()->GetPanel<BoxDeliveryPanel>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isActiveAndEnabled()) << "the photo is unboxed";
}
