// The easel as a child paints it: a marker pot tapped for its colour, the picture's regions tapped to
// colour them, a finished picture counted once and followed by the next; and the house that earns the
// photo, from the marker cup by the craft room's easel.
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
#include "engine/object/World.h"
#include "engine/render/RenderService.h"
#include "engine/ui/EventSystem.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/craftroom/EaselPaintingMinigame.h"
#include "src/minigames/craftroom/PaintTap.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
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
using Easel = EaselPaintingMinigame;

namespace {

// A pot is found by the name of its live copy, so "Red" looks for "Marker_Red(Clone)". The isPaint
// test is needed because the picture's regions carry PaintTap too. The result is null when no such
// pot stands on the table; Take turns that into a failed assertion, while callers that dereference
// it directly rely on the pot being there.
PaintTap* Pot(const std::string& word) {
    for (auto* tap : engine::FindObjectsOfType<PaintTap>())
        if (tap->isPaint && tap->gameObject()->name == "Marker_" + word + "(Clone)") return tap;
    return nullptr;
}

// The list is read from the picture on the easel at the moment of the call and covers its direct
// children. The pointers belong to that one picture, so a caller must ask again once the next
// picture has replaced it. Without a picture the list is empty.
std::vector<PaintTap*> Regions(Easel* easel) {
    std::vector<PaintTap*> out;
    if (!easel->paintingInstance) return out;
    for (engine::Transform* child : easel->paintingInstance->children())
        if (auto* r = child->gameObject()->GetComponent<PaintTap>()) out.push_back(r);
    return out;
}

// A point of the screen where the finger lands on this region and on nothing in front of it.
Vector2 SpotOf(PaintTap* region) {
    auto* sr = region->gameObject()->GetComponent<engine::SpriteRenderer>();
    engine::Vector3 c[4];
    sr->WorldCorners(c);
    auto* events = engine::ui::EventSystem::current();
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 10; ++j) {
            // The probe walks a 9 by 9 grid inside the sprite's quad, starting at corner 0 and
            // going along the edges to corners 1 and 3. With i and j from 1 to 9 the shares run
            // from 0.1 to 0.9, so the border itself is skipped; i = 5, j = 5 is the centre. A
            // region of irregular shape may miss at its centre and still be hit elsewhere.
            Vector3 w = c[0] + (c[1] - c[0]) * (i / 10.0f) + (c[3] - c[0]) * (j / 10.0f);
            engine::ui::PointerEventData probe(events);
            probe.position = Screen(w);
            std::vector<engine::ui::RaycastResult> hits;
            events->RaycastAll(probe, hits);
            // The first hit has to be the region itself: being somewhere further down the list
            // means that something else would take the tap.
            if (!hits.empty() && hits.front().gameObject.get() == region->gameObject()) return probe.position;
        }
    // A function that returns a value cannot use a fatal assertion, so this records the failure
    // and goes on. The caller then receives the point (0, 0), and a Paint after it taps there.
    ADD_FAILURE() << region->gameObject()->name << " cannot be reached";
    return {};
}

void Paint(engine::InputSimulator& input, PaintTap* region) { input.Tap(SpotOf(region)); }
// A failed assertion leaves this helper but not the test that called it, so later lines of the
// test still run with the old colour in hand.
void Take(engine::InputSimulator& input, const std::string& word) {
    PaintTap* pot = Pot(word);
    ASSERT_NE(pot, nullptr) << word;
    input.Tap(Screen(pot->transform()->position()));
}

class EaselTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed is set before the minigame opens, so that random draws made during the opening
        // come out alike on each run.
        engine::Random::InitState(5);
        minigametest::OpenAlone(game, "EaselPainting");
        easel = dynamic_cast<Easel*>(Minigame::Instance());
        ASSERT_NE(easel, nullptr);
        ASSERT_TRUE(easel->paintingInstance);
    }
    // Every region of the picture on the easel, in `word`.
    void PaintAll(const std::string& word) {
        // One tap on the pot serves the whole picture, because the colour stays chosen from region
        // to region. The regions are collected once, before the first of them is painted.
        Take(input, word);
        for (PaintTap* r : Regions(easel)) Paint(input, r);
    }

    // Members are built in this order and destroyed in reverse, so the game exists before the
    // input simulator and outlives it.
    engine::testing::Game game{minigametest::Options()};
    engine::InputSimulator input;
    Easel* easel = nullptr;
};

TEST_F(EaselTable, EverySlotHoldsADifferentPotAndATapTakesItsColour) {
    std::set<std::string> words;
    for (auto& slot : easel->paintSlots) {
        ASSERT_EQ(slot->childCount(), 1);
        words.insert(slot->GetChild(0)->gameObject()->GetComponent<PaintTap>()->colourString);
    }
    // With one pot to a slot, eight different words mean that no colour was laid out twice.
    EXPECT_EQ(words.size(), 8u);

    EXPECT_FALSE(easel->shownFTU);
    Take(input, "Red");
    EXPECT_EQ(easel->colourString, "Red");
    EXPECT_EQ(easel->currentPaintColor, Pot("Red")->color);
    EXPECT_EQ(Pot("Red")->transform()->localScale(), (Vector3{1.2f, 1.2f, 1.2f}));
    EXPECT_EQ(Playing("MarkerPick"), 1);
    EXPECT_TRUE(Pot("Red")->transform()->Find("Sparkle")->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(easel->shownFTU) << "the first pot asks for the hint";
    Take(input, "Navy");
    // Choosing a second pot must also undo the first one's enlargement, otherwise two pots would
    // look chosen.
    EXPECT_EQ(Pot("Red")->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(Pot("Navy")->transform()->localScale(), (Vector3{1.2f, 1.2f, 1.2f}));
}

TEST_F(EaselTable, BeforeAnyPotARegionStaysUnpaintedAndSilent) {
    PaintTap* region = Regions(easel).front();
    Paint(input, region);
    EXPECT_FALSE(region->Painted());
    EXPECT_EQ(region->gameObject()->GetComponent<engine::SpriteRenderer>()->color, engine::Color::white());
    EXPECT_EQ(Playing("MarkerSqueak"), 0);
    for (auto& splash : easel->paintParticles) EXPECT_FALSE(splash->isPlaying());

    // The same region is tapped again with a colour in hand. That it now takes the paint shows the
    // first tap was refused and did not simply miss.
    Take(input, "Yellow");
    Paint(input, region);
    EXPECT_TRUE(region->Painted());
    EXPECT_EQ(region->gameObject()->GetComponent<engine::SpriteRenderer>()->color, Pot("Yellow")->color);
    EXPECT_EQ(Playing("MarkerSqueak"), 1);
    EXPECT_TRUE(easel->paintParticles[7]->isPlaying()) << "the yellow splash";
}

TEST_F(EaselTable, EachColourWordHasItsSplash) {
    struct Case { const char* word; int index; };
    // The numbers are positions in paintParticles, so their order must agree with that list.
    // "Blue" has no splash of its own and comes out as 0, the place Green uses.
    for (Case c : {Case{"Green", 0}, Case{"Navy", 1}, Case{"Orange", 2}, Case{"Pink", 3}, Case{"Purple", 4},
                   Case{"Red", 5}, Case{"SkyBlue", 6}, Case{"Yellow", 7}, Case{"Blue", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Easel::ParticleIndex(c.word), c.index);
    }
}

TEST_F(EaselTable, AFinishedPictureCountsOnceAndItsSuccessorStays) {
    // A second completion by a late tap, or the reset button, must not take the next picture away.
    for (bool byReset : {false, true}) {
        SCOPED_TRACE(byReset ? "reset button" : "late tap");
        // Kept for comparing identity; the picture it points to is gone once the next one is up.
        engine::Transform* before = easel->paintingInstance.get();
        std::vector<PaintTap*> regions = Regions(easel);
        ASSERT_GE(regions.size(), 4u);
        Take(input, "Green");
        // This leaves exactly one region unpainted. With four regions, 0 to 2 are painted here,
        // and repainting region 0 in pink must leave the count at three of four, so no chime may
        // sound yet.
        for (size_t i = 0; i + 1 < regions.size(); ++i) Paint(input, regions[i]);
        Take(input, "Pink");
        Paint(input, regions.front());  // another colour on a painted region counts nothing new
        EXPECT_EQ(Playing("PictureChime"), 0);
        Paint(input, regions.back());
        EXPECT_EQ(Playing("PictureChime"), 1) << "every region painted";
        // At 0.6 seconds the celebration is running but the finished picture is still on the
        // easel. The late tap below depends on that, since it touches a region of the old picture.
        game.StepSeconds(0.6);
        EXPECT_TRUE(easel->completeParticle->isPlaying());
        EXPECT_EQ(easel->paintingInstance.get(), before);

        engine::Transform* next = nullptr;
        if (byReset) {
            easel->ResetButtonPressed();
            game.Step();
            next = easel->paintingInstance.get();
        } else {
            Paint(input, regions.back());
            game.StepSeconds(1.0);
            next = easel->paintingInstance.get();
        }
        ASSERT_NE(next, before) << "a new picture";
        // Two more seconds give a change still pending from the completion time to fire. If the
        // late tap or the reset had left one behind, the picture would be replaced again here.
        game.StepSeconds(2.0);
        EXPECT_EQ(easel->paintingInstance.get(), next) << "and it stays";
        for (PaintTap* r : Regions(easel)) EXPECT_FALSE(r->Painted());
    }
}

TEST_F(EaselTable, EveryRegionOfEveryPictureCanBeReachedByAFinger) {
    // A region hidden behind another could never be painted, and its picture never finished.
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    for (auto& picture : easel->paintings) {
        SCOPED_TRACE(picture->gameObject()->name);
        // The old picture is removed at once, so that its regions cannot lie in front of the new
        // ones when the raycasts are made.
        for (engine::Transform* old : easel->paintingSlot->children()) engine::DestroyImmediate(old->gameObject());
        // The picture is put up by hand, bypassing the minigame's own choice, and paintingInstance
        // has to be set with it because Regions reads the picture from there.
        easel->paintingInstance = engine::Instantiate(picture->gameObject(), easel->paintingSlot.get(), false)->transform();
        game.Step();
        std::vector<PaintTap*> regions = Regions(easel);
        EXPECT_GE(regions.size(), 4u);
        EXPECT_LE(regions.size(), 6u);
        // The returned point is not used; SpotOf reports the failure itself when a region cannot
        // be reached.
        for (PaintTap* r : regions) SpotOf(r);
        Shot("easel-picture-" + picture->gameObject()->name + ".png");
    }
}

TEST_F(EaselTable, FewerPotsThanSlotsLeaveTheLastSlotsEmpty) {
    engine::LogCapture log;
    easel->paints.resize(5);
    // The slots were already filled when the minigame opened, and this lays them out a second
    // time. A total of 5 therefore also shows that the first eight pots were cleared; had they
    // stayed, the sum would be 13.
    easel->LayOutPots();
    game.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "5 pot templates for 8 paintSlots"));
    int filled = 0;
    for (auto& slot : easel->paintSlots) filled += slot->childCount();
    EXPECT_EQ(filled, 5);
    // The word is read from the pot in the first slot, so the test does not depend on which
    // templates are among the five kept.
    PaintAll(easel->paintSlots[0]->GetChild(0)->gameObject()->GetComponent<PaintTap>()->colourString);
    EXPECT_EQ(Playing("PictureChime"), 1) << "the pots there still paint";
}

}  // namespace

TEST(EaselPaintingFromTheCraftRoom, TheMarkerCupOpensTheEaselAndAPaintedHouseEarnsThePhoto) {
    House h("Craftroom");
    // Rendering in software is switched on just for runs that ask for screenshots through this
    // variable.
    if (std::getenv("NOOKERY_SHOTS")) engine::RenderService::Get().UseSoftwareBackend();
    // The room's easel keeps its own chain beside the cup.
    engine::GameObject* roomEasel = h.Middle("Easel");
    ASSERT_NE(roomEasel, nullptr);
    auto* easelArt = roomEasel->GetComponent<engine::SpriteRenderer>();
    h.input.Tap(House::ScreenOf(roomEasel->transform()->position() + Vector3{-0.2f, 2.2f, 0}));
    h.game.StepFrames(5);
    EXPECT_EQ(easelArt->sprite->name(), "Craftroom_Easel_Sketch");
    EXPECT_EQ(House::Active(), "Craftroom");
    Shot("easel-0-room.png");

    engine::GameObject* cup = h.Middle("MarkerCup");
    ASSERT_NE(cup, nullptr);
    h.input.Tap(House::ScreenOf(cup->transform()->position() + Vector3{0, 0.5f, 0}));
    ASSERT_TRUE(h.StepUntilActive("EaselPainting"));
    // The room's easel is looked at again while the minigame is active: its sprite must not have
    // moved on from the sketch its own tap produced.
    EXPECT_EQ(easelArt->sprite->name(), "Craftroom_Easel_Sketch") << "the cup is not the easel";
    h.game.StepSeconds(1.5);
    auto* easel = dynamic_cast<Easel*>(Minigame::Instance());
    ASSERT_NE(easel, nullptr);
    EXPECT_FALSE(engine::GameObject::Find("ComingSoon"));
    ChallengeAsset::Challenge* challenge = easel->GetChallenge();
    ASSERT_NE(challenge, nullptr);
    ASSERT_TRUE(easel->paintingInstance);
    EXPECT_EQ(easel->paintingInstance->gameObject()->name, "Painting_House(Clone)") << "the picture the photo asks for";

    // Six colours are enough for a picture of up to six regions without repeating one; the
    // remainder keeps the index in range should a picture have more.
    const char* colours[] = {"Red", "SkyBlue", "Orange", "Purple", "Yellow", "Green"};
    std::vector<PaintTap*> regions = Regions(easel);
    for (size_t i = 0; i < regions.size(); ++i) {
        Take(h.input, colours[i % 6]);
        h.game.StepFrames(2);
        Paint(h.input, regions[i]);
        h.game.StepFrames(2);
        if (i == 2) Shot("easel-1-painting.png");
    }
    EXPECT_EQ(Flags(*challenge), "1");
    EXPECT_TRUE(challenge->IsChallengeComplete());
    Shot("easel-2-house.png");
    // The wait covers the change of picture after completion. The flag was checked before it, as
    // the house is no longer on the easel afterwards.
    h.game.StepSeconds(1.7);
    ASSERT_TRUE(easel->paintingInstance);
    EXPECT_NE(easel->paintingInstance->gameObject()->name, "Painting_House(Clone)") << "another picture next";
    Shot("easel-3-next.png");

    auto* box = TapBubbleToUnbox(h.game, h.input);
    ASSERT_NE(box, nullptr) << "the photo is unboxed";
    // The saved flag is read after unboxing, so the photo must have been stored and not merely
    // shown.
    EXPECT_TRUE(Quillforge::QFPlayerPrefs::GetBool("Challenges/EaselPainting/0"));
}
