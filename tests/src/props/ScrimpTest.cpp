// Scrimp hidden in the bedroom wardrobe, three copies: the warm-up, reveals and the real Scrimp visiting.
#include <gtest/gtest.h>

#include "PropsTestUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"
#include "src/characters/CharacterTraversalManager.h"
#include "src/props/Scrimp.h"
#include "src/props/ScrimpClickEvent.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/services/backend/QFNetAnalytics.h"

using namespace nookery;
using propstest::Versions;
using propstest::Visit;
using House = shelltest::House;

namespace {

// Counts only the queued events named "character" and leaves the queue as it is, so the number
// keeps growing until a test clears the queue.
int Reports() {
    int n = 0;
    for (auto& e : Quillforge::QFNetAnalytics::QueuedEvents()) n += e.Name == "character";
    return n;
}

// One entry for each copy, hidden ones included, so a comparison with three values also checks the
// number of copies.
std::vector<bool> Peeking(Visit& house) {
    std::vector<bool> out;
    for (engine::GameObject* g : house.InCopies("ScrimpPeek")) out.push_back(g->activeSelf());
    return out;
}

std::vector<std::string> WardrobeArt(Visit& house) {
    std::vector<std::string> out;
    for (engine::GameObject* g : house.InCopies("WardrobeArt"))
        out.push_back(g->GetComponent<engine::SpriteRenderer>()->sprite->name());
    return out;
}

}  // namespace

TEST(Scrimp, TheWarmUpSendsNothingAndEachRevealReportsOnceFromTheSceneCopy) {
    Visit house("Bedroom");
    engine::GameObject::Create("Analytics")->AddComponent<Quillforge::QFAnalyticsManager>();
    house.game.Step();
    const std::vector<bool> all{true, true, true}, none{false, false, false};
    EXPECT_EQ(Peeking(house), none) << "hidden after the warm-up";
    for (Scrimp* s : Versions<Scrimp>(house, "ScrimpPeek")) EXPECT_TRUE(s->canSendEvents);
    // From here on every report counted belongs to the steps below, not to the start of the visit.
    Quillforge::QFNetAnalytics::ClearQueuedEvents();
    // Coming back from a minigame enables the wardrobe again: the warm-up shows him for a moment, unreported.
    house.Room()->gameObject()->SetActive(false);
    house.game.Step();
    house.Room()->gameObject()->SetActive(true);
    house.game.Step();
    EXPECT_EQ(Peeking(house), all);
    // Long enough for the warm-up to end and hide him again; only then is the number of reports
    // read.
    house.game.StepSeconds(0.7);
    EXPECT_EQ(Peeking(house), none);
    EXPECT_EQ(Reports(), 0);

    for (int reveal = 1; reveal <= 2; ++reveal) {
        SCOPED_TRACE(reveal);
        // The sounds are cleared on each round but the reports are not. So the sound count is 1
        // both times, while the reports go from 1 to 2.
        House::Audio().ClearCalls();
        house.Tap("Wardrobe");
        EXPECT_EQ(Peeking(house), all);
        EXPECT_EQ(WardrobeArt(house), std::vector<std::string>(3, "Bedroom_Wardrobe_Open"));
        EXPECT_EQ(House::Started("BinOpen"), 1);
        EXPECT_EQ(Reports(), reveal);
        house.game.StepSeconds(1);
        house.Tap("Wardrobe");
        house.game.StepSeconds(1.1);  // the next tap is no double tap
        EXPECT_EQ(Peeking(house), none);
        EXPECT_EQ(Reports(), reveal) << "closing reports nothing";
    }
}

TEST(Scrimp, WhileTheRealScrimpVisitsTheWardrobeDoesNothing) {
    Visit house("Bedroom");
    auto* roster = engine::GameObject::Create("Roster")->AddComponent<CharacterTraversalManager>();
    house.game.Step();
    // Only this list differs between the two halves of the test. With another hero in it the same
    // tap works again, so it is Scrimp's own visit that blocks the wardrobe and not just any
    // visitor.
    roster->spawnedHeroCharacters = {HeroCharacterID::Scrimp};
    House::Audio().ClearCalls();
    house.Tap("Wardrobe");
    EXPECT_EQ(WardrobeArt(house), std::vector<std::string>(3, "Bedroom_Wardrobe_Closed"));
    EXPECT_EQ(House::Started("BinOpen"), 0) << "no sound";
    EXPECT_EQ(Peeking(house), std::vector<bool>({false, false, false}));

    roster->spawnedHeroCharacters = {HeroCharacterID::Snoozle};
    house.game.StepSeconds(1.1);  // not a double tap
    house.Tap("Wardrobe");
    EXPECT_EQ(WardrobeArt(house), std::vector<std::string>(3, "Bedroom_Wardrobe_Open"));
    // The sounds were last cleared before the first tap, so a total of 1 also confirms that the
    // blocked tap made none.
    EXPECT_EQ(House::Started("BinOpen"), 1);
}

TEST(Scrimp, RevealsSendNothingOnceTheSceneCopyIsGone) {
    Visit house("Bedroom");
    engine::GameObject::Create("Analytics")->AddComponent<Quillforge::QFAnalyticsManager>();
    house.game.Step();
    for (int i = 0; i < 3; ++i) propstest::ScrollFloor(house, 800);
    // Three parents up from the hidden figure is the object whose name tells a clone from the
    // scene's own room. The test means something only if every copy left is a clone, hence the
    // fatal check.
    for (engine::GameObject* g : house.InCopies("ScrimpPeek"))
        ASSERT_NE(g->transform()->parent()->parent()->parent()->gameObject()->name.find("(Clone)"), std::string::npos);
    house.game.StepSeconds(1);
    Quillforge::QFNetAnalytics::ClearQueuedEvents();
    // The version of the wardrobe on the screen.
    engine::Vector2 at{-1, -1};
    for (engine::GameObject* w : house.InCopies("Wardrobe"))
        if (engine::Vector2 p = Visit::TouchPoint(w); p.x > 60 && p.x < 1220) at = p;
    ASSERT_GT(at.x, 0);
    house.input.Tap(at);
    house.game.StepFrames(5);
    // All three copies still open and show him, so the missing report is not due to a tap that
    // went astray.
    EXPECT_EQ(Peeking(house), std::vector<bool>({true, true, true}));
    EXPECT_EQ(Reports(), 0);
}
