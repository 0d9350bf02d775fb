// The clay cats as a child builds them: a shape, a colour of that cat, a face and ears, each row filtered
// by the choices before, the finished cat shown for a second and then a fresh start; and the red Cat2 that
// earns the photo, from the craft room's clay tub.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "../MinigameTestUtil.h"
#include "engine/art/Png.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/RenderService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/craftroom/ClayAnimalTap.h"
#include "src/minigames/craftroom/ClayAnimalsMinigame.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/MinigamePanel.h"
#include "src/shell/ui/panels/PanelManager.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using minigametest::Flags;
using minigametest::House;
using minigametest::Playing;
using minigametest::Screen;
using minigametest::Shot;
using minigametest::TapBubbleToUnbox;
using Clay = ClayAnimalsMinigame;

namespace {

// A missing renderer and a renderer without a sprite both give the empty string, so a test can
// compare against "" to say that nothing is pictured.
std::string SpriteName(engine::SpriteRenderer* r) { return r && r->sprite ? r->sprite->name() : ""; }

// Checks the whole hierarchy, so a choice under a hidden parent counts as not shown even if it is
// active itself. The order of the row is kept.
std::vector<ClayAnimalTap*> Shown(const std::vector<engine::Ref<ClayAnimalTap>>& choices) {
    std::vector<ClayAnimalTap*> out;
    for (auto& c : choices)
        if (c && c->gameObject()->activeInHierarchy()) out.push_back(c.get());
    return out;
}

// Gives one entry per choice in the same order, with "" for a choice that has no picture, so the
// sizes always match.
std::vector<std::string> Names(const std::vector<ClayAnimalTap*>& choices) {
    std::vector<std::string> out;
    for (auto* c : choices) out.push_back(c->GetSprite() ? c->GetSprite()->name() : "");
    return out;
}

// A finger taps the shown choice whose picture is called `sprite`.
void Choose(engine::InputSimulator& input, Clay* game, const std::string& sprite) {
    // The shapes are searched before the other row, and both are taken by pointer so the lists are
    // not copied.
    for (auto* rows : {&game->baseObjects, &game->animalObjects})
        for (ClayAnimalTap* c : Shown(*rows))
            if (c->GetSprite() && c->GetSprite()->name() == sprite) {
                input.Tap(Screen(c->transform()->position()));
                // Stops after one tap. The tap can refill the rows with the next stage's pictures,
                // and going on could tap a second choice.
                return;
            }
    // This failure is not fatal: the test goes on without a tap, so later expectations may fail as
    // a consequence of this one.
    ADD_FAILURE() << sprite << " is not offered";
}

// The tap on the HUD's reset button, where the child sees it.
void TapReset(engine::InputSimulator& input) {
    auto* panel = PanelManager::Instance()->GetPanel<MinigamePanel>();
    // A fatal assertion in a helper leaves only the helper, so the calling test carries on without
    // the tap.
    ASSERT_TRUE(panel && panel->resetButton && panel->resetButton->activeInHierarchy());
    Vector3 c[4];
    // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre: (10, 20)
    // and (30, 60) would give (20, 40). The result is tapped as it is, without the Screen
    // conversion used for world points.
    panel->resetButton->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
    input.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
}

class ClayTable : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(11);
        minigametest::OpenAlone(game, "ClayAnimals");
        clay = dynamic_cast<Clay*>(Minigame::Instance());
        ASSERT_NE(clay, nullptr);
    }
    // Shape, colour, face, ears: the cat finished.
    void Build(const std::string& animal, const std::string& colour) {
        Choose(input, clay, "Clay_" + animal + "_Base");
        Choose(input, clay, "Clay_" + animal + "_" + colour + "_Body");
        // The row is read again for each tap, because the same choice objects carry the faces
        // first and the ears afterwards. front() needs at least one choice on show.
        Choose(input, clay, Names(Shown(clay->animalObjects)).front());
        Choose(input, clay, Names(Shown(clay->animalObjects)).front());
    }

    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    Clay* clay = nullptr;
};

TEST_F(ClayTable, EachRowIsFilteredByTheChoicesBeforeItAndTheCatBuildsUp) {
    EXPECT_EQ(Names(Shown(clay->baseObjects)),
              (std::vector<std::string>{"Clay_Cat_Base", "Clay_Cat2_Base", "Clay_Cat3_Base"}));
    EXPECT_TRUE(Shown(clay->animalObjects).empty());
    EXPECT_FALSE(clay->feetObjects[0]->gameObject()->activeSelf()) << "no feet before a shape";

    Choose(input, clay, "Clay_Cat3_Base");
    EXPECT_EQ(clay->currentAnimal, Clay::Animal::Cat3) << "\"Cat3\" holds \"Cat\" too; the later one counts";
    EXPECT_EQ(clay->currentStage, Clay::Stage::Colour);
    EXPECT_EQ(Playing("ClaySquish"), 1);
    std::vector<std::string> bodies = Names(Shown(clay->animalObjects));
    // Compared as sets because the order of the colours is not part of the rule, unlike the shapes
    // above, which must come in a fixed order.
    EXPECT_EQ(std::set<std::string>(bodies.begin(), bodies.end()),
              (std::set<std::string>{"Clay_Cat3_Blue_Body", "Clay_Cat3_Green_Body", "Clay_Cat3_Red_Body",
                                     "Clay_Cat3_Yellow_Body"}));
    EXPECT_EQ(SpriteName(clay->feetObjects[0].get()), "Clay_Feet_Plain") << "the uncoloured feet of the chosen cat";
    EXPECT_TRUE(clay->PickColorRP->isPlaying());

    Choose(input, clay, "Clay_Cat3_Red_Body");
    EXPECT_EQ(clay->currentColour, Clay::Colour::Red);
    EXPECT_EQ(SpriteName(clay->stage2Objects[0].get()), "Clay_Cat3_Red_Body");
    EXPECT_EQ(SpriteName(clay->feetObjects[0].get()), "Clay_Feet_Red");
    // Faces go by the cat alone; ears and tail by the cat and its colour.
    for (const std::string& n : Names(Shown(clay->animalObjects))) EXPECT_EQ(n.rfind("Clay_Cat3_Face_", 0), 0u) << n;
    Choose(input, clay, Names(Shown(clay->animalObjects)).front());
    // The face tapped was simply the first in the row, so the test asks only that some face now
    // shows on the cat.
    EXPECT_NE(SpriteName(clay->stage4Objects[0].get()), "");
    // Fatal, because the row must not be empty when back() is taken from it below.
    ASSERT_EQ(Shown(clay->animalObjects).size(), 4u);
    // rfind with position 0 can match only at the very start, so this tests that the name begins
    // with both the cat and its colour.
    for (const std::string& n : Names(Shown(clay->animalObjects))) EXPECT_EQ(n.rfind("Clay_Cat3_Red_", 0), 0u) << n;

    Choose(input, clay, Names(Shown(clay->animalObjects)).back());
    EXPECT_TRUE(Shown(clay->baseObjects).empty());
    EXPECT_TRUE(Shown(clay->animalObjects).empty()) << "nothing more to choose";
    EXPECT_TRUE(clay->finalParent->activeSelf());
    EXPECT_EQ(SpriteName(clay->finalSprites[0].get()), "Clay_Cat3_Base");
    EXPECT_EQ(SpriteName(clay->finalSprites[1].get()), "Clay_Cat3_Red_Body");
    EXPECT_EQ(Playing("ClayFanfare"), 1);
    EXPECT_TRUE(clay->PickFinalP->isPlaying());

    // The two waits bracket the one-second display: at 0.9 seconds the cat must still show, and at
    // 1.1 it must be gone.
    game.StepSeconds(0.9);
    EXPECT_TRUE(clay->finalParent->activeSelf());
    game.StepSeconds(0.2);
    EXPECT_FALSE(clay->finalParent->activeSelf());
    EXPECT_EQ(Shown(clay->baseObjects).size(), 3u) << "and it starts over";
    EXPECT_EQ(clay->currentAnimal, Clay::Animal::None);
    EXPECT_EQ(SpriteName(clay->finalSprites[1].get()), "");
    EXPECT_FALSE(clay->feetObjects[0]->gameObject()->activeSelf());
}

TEST_F(ClayTable, NamesAreReadForTheLastWordInEnumerationOrder) {
    // Upper and lower case do not matter, as "clay_cat2_blue" shows, and words need no separator,
    // as "BlueRed" shows. Where several words fit, the one later in the enumeration wins, so a
    // Cat3 name is not taken for Cat. Where none fits, the result is None.
    struct Case { const char* name; Clay::Animal animal; Clay::Colour colour; };
    for (Case c : {Case{"Clay_Cat_Base", Clay::Animal::Cat, Clay::Colour::None},
                   Case{"clay_cat2_blue", Clay::Animal::Cat2, Clay::Colour::Blue},
                   Case{"Clay_Cat3_Green_Body", Clay::Animal::Cat3, Clay::Colour::Green},
                   Case{"Red_Blue_Yellow", Clay::Animal::None, Clay::Colour::Yellow},
                   Case{"BlueRed", Clay::Animal::None, Clay::Colour::Red}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Clay::AnimalIn(c.name), c.animal);
        EXPECT_EQ(Clay::ColourIn(c.name), c.colour);
    }
}

TEST_F(ClayTable, AResetWhileTheFinishedCatShowsKeepsTheNextChoice) {
    Build("Cat", "Blue");
    ASSERT_TRUE(clay->finalParent->activeSelf());
    // The reset comes halfway through the display, while the finished cat's own start-over is
    // still pending. The later wait of 1.0 seconds brings the total to 1.5, past the moment it
    // would have fired. Had it survived, the stage would be Base again and the new Cat2 lost.
    game.StepSeconds(0.5);
    clay->ResetButtonPressed();
    EXPECT_FALSE(clay->finalParent->activeSelf());
    Choose(input, clay, "Clay_Cat2_Base");
    game.StepSeconds(1.0);
    EXPECT_EQ(clay->currentStage, Clay::Stage::Colour) << "the finished cat's own reset is gone";
    EXPECT_EQ(clay->currentAnimal, Clay::Animal::Cat2);
    // The final picture's shape is filled in as soon as the shape is chosen, not when the cat is
    // finished.
    EXPECT_EQ(SpriteName(clay->finalSprites[0].get()), "Clay_Cat2_Base");
}

TEST_F(ClayTable, TooFewPicturesNoSetOrNoClipAreLoggedAndTheRestPlays) {
    // Set up before anything is broken, so that it sees the errors logged by the taps that follow.
    engine::LogCapture log;
    clay->chosenAnimalSound = "NoSuchClip";
    // The colour row has four choices, so two sprites are too few and two choices must be hidden.
    for (auto& s : clay->stages)
        if (s.id == Clay::Stage::Colour && s.animal == Clay::Animal::Cat) s.sprites.resize(2);
    // The set stays in the list under another stage, so a search for this cat's faces comes back
    // empty.
    for (auto& s : clay->stages)
        if (s.id == Clay::Stage::Face && s.animal == Clay::Animal::Cat) s.id = Clay::Stage::Base;  // no faces left
    Choose(input, clay, "Clay_Cat_Base");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "2 sprites for 4 choices"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ClayAnimals/ClayAnimals: chosenAnimalSound \"NoSuchClip\""));
    EXPECT_EQ(clay->currentStage, Clay::Stage::Colour) << "a missing sound stops nothing";
    EXPECT_EQ(Shown(clay->animalObjects).size(), 2u) << "the choices without a picture are hidden";
    // Works only because the blue body is one of the two sprites kept above.
    Choose(input, clay, "Clay_Cat_Blue_Body");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Face set"));
    EXPECT_TRUE(Shown(clay->animalObjects).empty());
    clay->ResetButtonPressed();
    EXPECT_EQ(Shown(clay->baseObjects).size(), 3u) << "the reset still brings the shapes back";
}

}  // namespace

TEST(ClayAnimalsFromTheCraftRoom, TheClayTubOpensTheGameAndARedCat2EarnsThePhoto) {
    House h("Craftroom");
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    Shot("clay-0-room.png");
    // The finger on the clay lumps at the top of the tub.
    engine::GameObject* tub = h.Middle("ClayTub");
    ASSERT_NE(tub, nullptr);
    // The offset is in world units from the tub's own position and is added before the conversion
    // to the screen.
    h.input.Tap(House::ScreenOf(tub->transform()->position() + Vector3{0, 1.25f, 0}));
    ASSERT_TRUE(h.StepUntilActive("ClayAnimals"));
    h.game.StepSeconds(1.5);
    auto* clay = dynamic_cast<Clay*>(Minigame::Instance());
    ASSERT_NE(clay, nullptr);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    ChallengeAsset::Challenge* challenge = clay->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    Shot("clay-1-shapes.png");

    // A blue Cat2 gets the shape step, but it is undone when the game starts over without the colour.
    Choose(h.input, clay, "Clay_Cat2_Base");
    h.game.StepFrames(2);
    // One digit per challenge step, in order: the shape step is done and the colour step is open.
    EXPECT_EQ(Flags(*challenge), "10");
    Choose(h.input, clay, "Clay_Cat2_Blue_Body");
    h.game.StepFrames(2);
    Shot("clay-2-body.png");
    // Goes through the button on the screen, so the panel's link to the game is tested too, where
    // the table tests call ResetButtonPressed directly.
    TapReset(h.input);
    h.game.StepFrames(2);
    EXPECT_EQ(clay->currentStage, Clay::Stage::Base);
    // The blue body never met the colour step, so the challenge was incomplete and the reset takes
    // back the shape step as well.
    EXPECT_EQ(Flags(*challenge), "00");

    Choose(h.input, clay, "Clay_Cat2_Base");
    h.game.StepFrames(2);
    Choose(h.input, clay, "Clay_Cat2_Red_Body");
    h.game.StepFrames(2);
    // Shape and colour are the whole challenge, so it is complete before a face or ears are
    // chosen.
    EXPECT_TRUE(challenge->IsChallengeComplete());
    Choose(h.input, clay, Names(Shown(clay->animalObjects)).front());
    h.game.StepFrames(2);
    Choose(h.input, clay, Names(Shown(clay->animalObjects)).front());
    h.game.StepFrames(10);
    Shot("clay-3-finished.png");
    // Longer than the one-second display, so the game has started over by itself before the
    // challenge is checked again. Unlike the half-done one above, it must keep its steps.
    h.game.StepSeconds(1.2);
    EXPECT_TRUE(challenge->IsChallengeComplete()) << "the start-over keeps a finished challenge";

    auto* box = TapBubbleToUnbox(h.game, h.input);
    ASSERT_NE(box, nullptr) << "the photo is unboxed";
    // The earned photo is also checked in the stored preferences, not just by the box appearing.
    EXPECT_TRUE(Quillforge::QFPlayerPrefs::GetBool("Challenges/ClayAnimals/0"));
}

// No floor toy lies in front of the tub: a tap anywhere on it, down to its bottom corners, opens the game.
TEST(ClayAnimalsFromTheCraftRoom, EveryPartOfTheTubOpensTheGame) {
    for (Vector3 at : {Vector3{-0.6f, 0.2f, 0}, Vector3{0, 0.3f, 0}, Vector3{0.6f, 0.2f, 0}, Vector3{0, 0.8f, 0}}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        // A fresh house for each point, because a tap that works opens the game and the room is no
        // longer as it was.
        House h("Craftroom");
        engine::GameObject* tub = h.Middle("ClayTub");
        ASSERT_NE(tub, nullptr);
        h.input.Tap(House::ScreenOf(tub->transform()->position() + at));
        // Not fatal, so one point that fails does not keep the remaining points from being tried.
        EXPECT_TRUE(h.StepUntilActive("ClayAnimals", 300));
    }
}
