// Challenge progress, persistence, counts and the refresh, on challenge assets written in the test.
#include <gtest/gtest.h>

#include <functional>

#include "MinigameTestUtil.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/events/OpenPanelEvent.h"
#include "src/services/backend/QFNetAnalytics.h"

using namespace nookery;
using minigametest::Asset;
using minigametest::Flags;
using minigametest::Steps;
using Challenge = ChallengeAsset::Challenge;

namespace {
engine::Sprite* S(const char* name) { return engine::Sprite::Find(name); }

// Counts the waiting analytics events of one name. The queue is reached statically and not through
// a Game, so a test that needs an exact count clears it first.
int Queued(const std::string& name) {
    int n = 0;
    for (const auto& e : Quillforge::QFNetAnalytics::QueuedEvents()) n += e.Name == name;
    return n;
}
}  // namespace

// Each case builds one challenge from a list of step sprites, makes its reports and compares the
// result. The flags string has one character for each step, 1 for complete, so "101" means that
// the first and third steps are done.
TEST(Challenges, ProgressReportsCompleteTheStepsTheyMatch) {
    struct Case {
        const char* what;
        std::vector<std::string> sprites;
        bool inOrder;
        std::function<void(ChallengeManager&, Challenge*)> play;
        const char* flags;
        // In these cases it is the end of the unbroken run of finished steps from step 0: "110"
        // gives 1, "101" gives 0 and "010" gives -1. The report that finishes the whole challenge
        // does not move it, which is why an ordered "11" ends at 0 and a single finished step at
        // -1.
        int particleStep;  // currentStepNumber afterwards
    };
    // Makes a play function that reports one item. The sprite is looked up when the case runs and
    // not here, because the table is built before any Game exists.
    auto give = [](const char* s) {
        return [s](ChallengeManager& m, Challenge* c) { m.ProgressChallengeGiveItem(c, S(s)); };
    };
    const Case cases[] = {
        {"in order, the second thing first completes nothing", {"Toy_Ball", "Toy_Duck"}, true, give("Toy_Duck"), "00", -1},
        {"in order, then the first and the second",
         {"Toy_Ball", "Toy_Duck"}, true,
         [](ChallengeManager& m, Challenge* c) {
             // The early duck is ignored because the ball is still open. The ball then completes
             // step 0, and only the second duck completes step 1.
             m.ProgressChallengeGiveItem(c, S("Toy_Duck"));
             m.ProgressChallengeGiveItem(c, S("Toy_Ball"));
             m.ProgressChallengeGiveItem(c, S("Toy_Duck"));
         },
         "11", 0},
        {"in order, one report completes a repeated step twice", {"Toy_Ball", "Toy_Ball", "Toy_Car"}, true,
         give("Toy_Ball"), "110", 1},
        {"unordered, the last step first plays no step particle", {"Toy_Ball", "Toy_Duck", "Toy_Car"}, false,
         give("Toy_Car"), "001", -1},
        {"unordered, then the first plays it",
         {"Toy_Ball", "Toy_Duck", "Toy_Car"}, false,
         [](ChallengeManager& m, Challenge* c) {
             // The car completes step 2 but leaves step 0 open, so the particle step stays at -1.
             // The ball then closes step 0 and moves it to 0.
             m.ProgressChallengeGiveItem(c, S("Toy_Car"));
             m.ProgressChallengeGiveItem(c, S("Toy_Ball"));
         },
         "101", 0},
        {"an item given to another hero is ignored", {"Toy_Ball"}, false,
         [](ChallengeManager& m, Challenge* c) { m.ProgressChallengeGiveItem(c, S("Toy_Ball"), HeroCharacterID::Tolla); },
         "0", -1},
        {"an item given to the challenge's hero counts", {"Toy_Ball"}, false,
         [](ChallengeManager& m, Challenge* c) { m.ProgressChallengeGiveItem(c, S("Toy_Ball"), HeroCharacterID::Bunno); },
         "1", -1},
        {"by step, in order with step 0 open: nothing", {"Toy_Ball", "Toy_Duck"}, true,
         [](ChallengeManager& m, Challenge* c) { m.ProgressChallengeByStep(c, 1); }, "00", -1},
        {"by step, unordered: that step", {"Toy_Ball", "Toy_Duck", "Toy_Car"}, false,
         [](ChallengeManager& m, Challenge* c) { m.ProgressChallengeByStep(c, 1); }, "010", -1},
        {"by step, an index past the end: nothing", {"Toy_Ball"}, false,
         [](ChallengeManager& m, Challenge* c) { m.ProgressChallengeByStep(c, 5); }, "0", -1},
        {"by button number", {"Toy_Ball", "Toy_Duck"}, false,
         [](ChallengeManager& m, Challenge* c) { m.ProgressChallengeByInt(c, 1); }, "01", -1},
        {"by instantiated object", {"Toy_Ball", "Toy_Duck"}, false,
         [](ChallengeManager& m, Challenge* c) {
             // The step holds the plain name while the object carries the "(Clone)" ending of an
             // instantiated one, so the match has to ignore that ending.
             c->challengeSteps[1].gameObjectName = "Duck";
             m.ProgressChallengeByInstantiatedGameObject(c, engine::GameObject::Create("Duck(Clone)"));
         },
         "01", -1},
        {"duplicates with an index past the end: nothing", {"Toy_Ball"}, false,
         [](ChallengeManager& m, Challenge* c) {
             // The name does match the step, so the index of 3 in a challenge with one step is the
             // only reason that nothing completes.
             c->challengeSteps[0].gameObjectName = "Ball";
             m.ProgressChallengeByInstantiatedGameObjectDuplicates(c, engine::GameObject::Create("Ball(Clone)"), 3);
         },
         "0", -1},
        {"a colour asked for twice finishes the challenge",
         {"Craftroom_Swatch_Red", "Craftroom_Swatch_Blue", "Craftroom_Swatch_Red"}, true,
         [](ChallengeManager& m, Challenge* c) {
             // Colours are given in lower case and matched with the capitalised colour in the
             // sprite name. Blue brings the particle step to 1, and the last red finishes the
             // challenge without moving it.
             m.ProgressChallengeColourCheck(c, "red");
             m.ProgressChallengeColourCheck(c, "blue");
             m.ProgressChallengeColourCheck(c, "red");
         },
         "111", 1},
        {"the colour check ignores unordered challenges", {"Craftroom_Swatch_Red"}, false,
         [](ChallengeManager& m, Challenge* c) { m.ProgressChallengeColourCheck(c, "red"); }, "0", -1},
        {"sprite list", {"Toy_Ball", "Toy_Duck", "Toy_Car"}, false,
         [](ChallengeManager& m, Challenge* c) { m.ProgressChallengeSpriteList(c, {nullptr, S("Toy_Car"), S("Toy_Ball")}); },
         "101", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Game and manager for every case, so no progress or particle step carries over from
        // the one before.
        engine::testing::Game game(minigametest::Options());
        ChallengeAsset* asset = Asset("Case", "0", "Kitchen", Steps(c.sprites, c.inOrder));
        ChallengeManager* m = minigametest::MakeManager({asset});
        // The id "0" given to Asset above is MinigameID::FeedBunno, whose hero is Bunno. The two
        // hero cases rely on this.
        Challenge* challenge = m->GetChallengeByID(MinigameID::FeedBunno)->GetChallenge();
        c.play(*m, challenge);
        EXPECT_EQ(Flags(*challenge), c.flags);
        EXPECT_EQ(m->currentStepNumber, c.particleStep);
    }
}

// A restart is played by a second Game on the data folder of the first. Challenge a earns its
// photo and b stops halfway, so that what is saved can be told from what is lost.
TEST(Challenges, RewardedPhotosSurviveARestartAndStepProgressDoesNot) {
    std::string dir;
    {
        engine::testing::Game game(minigametest::Options());
        dir = game.dataDir();
        ChallengeManager* m = minigametest::MakeManager(
            {Asset("A", "0", "Kitchen", Steps({"Toy_Ball"}, false)), Asset("B", "1", "Kitchen", Steps({"Toy_Duck", "Toy_Car"}, false))});
        Challenge* a = m->GetChallengeByID(MinigameID::FeedBunno)->GetChallenge();
        Challenge* b = m->GetChallengeByID(MinigameID::KitchenBubbles)->GetChallenge();
        m->ProgressChallengeGiveItem(a, S("Toy_Ball"));
        a->Reward();
        m->ProgressChallengeGiveItem(b, S("Toy_Duck"));
        EXPECT_EQ(Quillforge::QFPlayerPrefs::GetBool("Challenges/FeedBunno/0"), true);
        // Only a counts: b has one of its two steps and no photo.
        EXPECT_EQ(m->GetTotalCompletedChallenges(), 1);
        // Leaving and coming back in the same run keeps the steps.
        EXPECT_EQ(Flags(*b), "10");
        // A restart of the same save: the store is reread from disk.
        Quillforge::QFPlayerPrefs::Save();
        // The first Game is still in scope here, so everything after this goes through m2, a2 and
        // b2 and not through the earlier pointers.
        engine::testing::Game again(minigametest::Options(dir));
        ChallengeManager* m2 = minigametest::MakeManager(
            {Asset("A", "0", "Kitchen", Steps({"Toy_Ball"}, false)), Asset("B", "1", "Kitchen", Steps({"Toy_Duck", "Toy_Car"}, false))});
        Challenge* a2 = m2->GetChallengeByID(MinigameID::FeedBunno)->GetChallenge();
        Challenge* b2 = m2->GetChallengeByID(MinigameID::KitchenBubbles)->GetChallenge();
        EXPECT_TRUE(a2->Rewarded());
        // Complete although its step flag below is 0: after a restart the saved photo alone makes
        // a challenge count as complete.
        EXPECT_TRUE(a2->IsChallengeComplete());
        EXPECT_EQ(Flags(*a2), "0") << "steps are not saved";
        EXPECT_EQ(Flags(*b2), "00");
        m2->ResetAllChallenges();
        EXPECT_FALSE(a2->Rewarded());
        EXPECT_EQ(m2->GetTotalCompletedChallenges(), 0);
        // With a default of true, reading false shows that the reset wrote the key and did not
        // just change the objects in memory.
        EXPECT_FALSE(Quillforge::QFPlayerPrefs::GetBool("Challenges/FeedBunno/0", true));
    }
}

TEST(Challenges, FaultyAssetsAreLoggedWithTheirFileAndLeftOutOfTheCounts) {
    engine::testing::Game game(minigametest::Options());
    // Has to be stored before the manager is made, because the asset is judged against it then.
    // The challenge has the single tier 0, so a stored 4 points past the end.
    Quillforge::QFPlayerPrefs::SetInt("PancakeMaker", 4);  // a stored tier past the single tier
    engine::LogCapture log;
    // One good asset and four that must be left out: an id that does not exist, a challenge
    // without tiers, a stored tier out of range, and a second asset with the id that Good already
    // holds.
    ChallengeManager* m = minigametest::MakeManager({
        Asset("Good", "0", "Kitchen", Steps({"Toy_Ball"}, false)),
        Asset("UnknownId", "99", "Kitchen", Steps({"Toy_Ball"}, false)),
        dynamic_cast<ChallengeAsset*>(engine::Resources::LoadAssetFromText(
            "Challenges/Test/NoTiers", R"({"type": "ChallengeAsset", "id": "KitchenBubbles", "roomName": "Kitchen"})")),
        Asset("TierPastEnd", "2", "Kitchen", Steps({"Toy_Ball"}, false)),
        Asset("Twice", "0", "Kitchen", Steps({"Toy_Ball"}, false)),
    });
    EXPECT_EQ(m->GetTotalChallengesCount(), 1);
    EXPECT_EQ(m->GetChallengesByRoom(RoomNames::Kitchen).size(), 1u);
    // Looking up a challenge whose asset was left out gives null, so callers cannot count on every
    // id having one.
    EXPECT_EQ(m->GetChallengeByID(MinigameID::PancakeMaker), nullptr);
    // Each rejected asset has to be named by its path, so that whoever reads the log can find the
    // file.
    for (const char* file : {"Challenges/Test/UnknownId", "Challenges/Test/NoTiers", "Challenges/Test/TierPastEnd",
                             "Challenges/Test/Twice"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file)) << file;
}

TEST(Challenges, TheRoomCountIsOutOfTheRoomsOwnPhotos) {
    engine::testing::Game game(minigametest::Options());
    std::vector<ChallengeAsset*> assets;
    const char* ids[] = {"12", "25", "26", "27", "28", "29"};  // the play room's six
    for (int i = 0; i < 6; ++i)
        assets.push_back(Asset("Play" + std::to_string(i), ids[i], "Playroom", Steps({"Toy_Ball"}, false)));
    // A seventh challenge from another room. Were it counted with the rest, the text below would
    // read "0/7".
    assets.push_back(Asset("Kitchen", "0", "Kitchen", Steps({"Toy_Ball"}, false)));
    ChallengeManager* m = minigametest::MakeManager(assets);
    engine::GameObject* go = engine::GameObject::Create("Game");
    // The id and the room are set while the object is inactive, so the minigame wakes up already
    // knowing them. GetChallengeNumber takes no room and follows this running minigame.
    go->SetActive(false);
    auto* minigame = go->AddComponent<Minigame>();
    minigame->id = MinigameID::BouncyBall;
    minigame->roomSceneName = "Playroom";
    go->SetActive(true);
    game.Step();
    EXPECT_EQ(m->GetChallengeNumber(), "0/6");
    // Leaves the sixth one open, to check the count just below completion.
    for (int i = 0; i < 5; ++i) assets[static_cast<size_t>(i)]->GetChallenge()->Reward();
    EXPECT_EQ(m->GetChallengeNumber(), "5/6") << "five of six, not blank";
    EXPECT_EQ(m->GetChallengeRoomName(), "RoomNames/Playroom");
    EXPECT_FALSE(m->CheckRoomCompletion(assets[0]));
    assets[5]->GetChallenge()->Reward();
    EXPECT_EQ(m->GetChallengeNumber(), "6/6");
    // Any challenge of the room will do as the argument: the answer is about its room, and the
    // asset passed here was already finished when the answer was still false.
    EXPECT_TRUE(m->CheckRoomCompletion(assets[0]));
    EXPECT_EQ(m->GetTotalCompletedChallenges(), 6);
    // The totals cover the whole house, so the kitchen challenge is included here and the result
    // is 7.
    EXPECT_EQ(m->GetTotalChallengesCount(), 7);
}

// Completion must be reported when it happens and not whenever the state is looked at again, or
// every refresh of the hint would add another event.
TEST(Challenges, ACompletedChallengeIsReportedOnceHoweverOftenTheHintRefreshes) {
    engine::testing::Game game(minigametest::Options());
    game.LoadSceneFromText("Main", R"({"objects": [
      {"name": "Analytics", "components": [{"type": "QFAnalyticsManager"}]},
      {"name": "Hint", "tag": "ChallengeHint", "components": [{"type": "OpenPanelEvent", "panelName": "HintPanel"}]},
      {"name": "Game", "components": [{"type": "Minigame", "id": "FeedBunno", "roomSceneName": "Kitchen"}]}]})");
    ChallengeManager* m = minigametest::MakeManager({Asset("A", "0", "Kitchen", Steps({"Toy_Ball", "Toy_Duck"}, false))});
    game.Step();
    // Emptied after the first frame, so the counts below start from nothing.
    Quillforge::QFNetAnalytics::ClearQueuedEvents();
    Challenge* c = m->GetChallengeByID(MinigameID::FeedBunno)->GetChallenge();
    m->ProgressChallengeGiveItem(c, S("Toy_Ball"));
    EXPECT_EQ(Queued("challenge_complete"), 0);
    m->ProgressChallengeGiveItem(c, S("Toy_Duck"));
    // A repeated item and a forced refresh, both on a challenge that is already complete. Neither
    // may queue a second event.
    m->ProgressChallengeGiveItem(c, S("Toy_Duck"));
    m->Reconfigure(c);
    EXPECT_EQ(Queued("challenge_complete"), 1);
    EXPECT_TRUE(engine::GameObject::Find("Hint")->GetComponent<OpenPanelEvent>()->secondaryFunction)
        << "the next tap on the hint unboxes";
    // A reset and a second completion is a new success.
    m->ResetAllChallenges();
    // The queue was not cleared in between, so the new success brings the total from 1 to 2.
    m->ProgressChallengeGiveItem(c, S("Toy_Ball"));
    m->ProgressChallengeGiveItem(c, S("Toy_Duck"));
    EXPECT_EQ(Queued("challenge_complete"), 2);
}

// With a stage size of 2, five steps fall into the stages 0-1, 2-3 and 4, the last one being
// short.
TEST(Challenges, StagesResetWhereAStepIsOpenAndACompleteChallengeIsNotReset) {
    engine::testing::Game game(minigametest::Options());
    ChallengeManager* m = minigametest::MakeManager({Asset(
        "A", "0", "Kitchen",
        Steps({"Toy_Ball", "Toy_Duck", "Toy_Car", "Toy_Kite", "Toy_Drum"}, false, R"(, "resetStageSize": 2)"))});
    Challenge* c = m->GetChallengeByID(MinigameID::FeedBunno)->GetChallenge();
    // Everything except the kite, which gives "11101". Only the middle stage has an open step, so
    // the reset takes back the car and leaves "11001".
    for (const char* s : {"Toy_Ball", "Toy_Duck", "Toy_Car", "Toy_Drum"}) m->ProgressChallengeGiveItem(c, S(s));
    m->ResetStage(MinigameID::FeedBunno);
    EXPECT_EQ(Flags(*c), "11001") << "the whole first stage survives; the second is cleared; the short last is whole";
    // The car has to be given again because the stage reset cleared it along with the open kite
    // step.
    m->ProgressChallengeGiveItem(c, S("Toy_Car"));
    m->ProgressChallengeGiveItem(c, S("Toy_Kite"));
    // A complete challenge refuses the reset by returning false, and its steps stay as they are.
    EXPECT_FALSE(m->ResetChallenge(c)) << "complete";
    EXPECT_EQ(Flags(*c), "11111");
}
