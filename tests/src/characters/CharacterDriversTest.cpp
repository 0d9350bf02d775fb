// The characters' own drivers on a recording animator and a simulated clock: Bunno's show, Scrimp's
// stretch, Snoozle's whacks and bed, Finnet's mirror layer and skins, and the overworld hug.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Game.h"
#include "src/characters/BunnoSpineRigAnimationController.h"
#include "src/characters/FinnetSpineRigAnimationController.h"
#include "src/characters/ScrimpSpineRigAnimationController.h"
#include "src/characters/SnoozleSpineRigAnimationController.h"
#include "src/characters/TollaOverworldAnimator.h"
#include "src/minigames/kitchen/KitchenBubblesMinigame.h"
#include "tests/src/characters/DriverTestUtil.h"

using namespace nookery;
using namespace drivertest;
using engine::GameObject;

namespace {

// Each character's own driver is run through its timed routine, and its triggers, animator flags
// and effects on other objects are compared with a schedule. Timeline steps the game frame by
// frame and notes when each trigger fired, counted from the start of that call and not from the
// start of the game. Creation order matters throughout: a driver made while a minigame exists
// follows that minigame's events, and one made earlier does not. Most tests use a recording
// animator, while the Finnet and overworld tests load the real prefab or scene.
const std::vector<std::string> kBunnoTriggers = {"Spin",         "Reach",       "Cannonball",      "Bubble",
                                                 "ExitCannonball", "ImitateHorse", "ImitateBird",     "ImitateDinosaur",
                                                 "ImitateRabbit", "ImitateMouse"};

// The kitchen-bubbles minigame with its sink node, float node and bubble objects, and Bunno made after it.
struct BubbleShow {
    // Without nodes the list stays empty, which is how a test gets a show that cannot run its
    // cannonball.
    explicit BubbleShow(bool withNodes = true)
        : rec(kBunnoTriggers, R"([{"name": "Idle"}])", {"MinigameBubbles", "CannonballInProgress", "Falling"}) {
        GameObject* mg = GameObject::Create("KitchenBubbles");
        game = mg->AddComponent<KitchenBubblesMinigame>();
        game->id = MinigameID::KitchenBubbles;
        if (withNodes) {
            // The order counts, because the list is filled by position: the sink node is entry 0
            // and the float node entry 1.
            for (auto [name, pos] : {std::pair{"Sink", engine::Vector3{4, -2, 0}}, std::pair{"Float", engine::Vector3{4, 3, 0}}}) {
                GameObject* n = GameObject::Create(name);
                n->transform()->SetPosition(pos);
                game->cannonballNodes.emplace_back(n->transform());
            }
        }
        game->bunnoBubble = GameObject::Create("Bubble");
        // The bubble starts hidden, so seeing it active later proves that the driver showed it.
        // The particle object is left active; the driver has to hide it before the float, which a
        // test checks.
        game->bunnoBubble->SetActive(false);
        game->bunnoBubbleParticle = GameObject::Create("BubbleParticle");
        GameObject* go = GameObject::Create("Bunno");
        // Away from the nodes' x of 4, so that a test can tell whether he came back.
        go->transform()->SetPosition({-1, 0, 0});
        go->AddComponent<engine::Animator>()->SetController(rec.ctrl);
        // Added last: the minigame must already exist when the driver is made, and the controller
        // must already be on the animator.
        bunno = go->AddComponent<BunnoSpineRigAnimationController>();
    }
    // Reads the animator's flag, so it reflects what the driver has told the animation.
    bool InProgress() { return bunno->animator->GetBool("CannonballInProgress"); }
    // Declared first and therefore constructed first, since the constructor body needs its
    // controller. The two pointers below are not owned here; the tests make their Game before the
    // show.
    Recorder rec;
    KitchenBubblesMinigame* game;
    BunnoSpineRigAnimationController* bunno;
};

// Seconds (to a tenth) at which each trigger fired.
std::vector<std::pair<std::string, double>> Timeline(engine::testing::Game& g, Recorder& rec, engine::Animator* a,
                                                     double seconds) {
    std::vector<std::pair<std::string, double>> out;
    const double dt = 1.0 / 60.0;
    // The small tolerance keeps the final frame from being lost when the summed steps end a hair
    // above the requested length.
    for (double t = dt; t <= seconds + 1e-9; t += dt) {
        g.Step(dt);
        // Emptying the recorder after every frame ties each trigger to the frame that set it.
        // Times are rounded to a tenth, which is why most comparisons allow 0.1.
        for (auto& name : rec.Take(a)) out.emplace_back(name, std::round(t * 10) / 10);
    }
    return out;
}

}  // namespace

TEST(BunnoDriver, InRoomsBunnoSpinsEveryTwoHundredSecondsAndIgnoresMinigames) {
    engine::testing::Game g;
    Recorder rec(kBunnoTriggers, R"([{"name": "Idle"}])", {"MinigameBubbles"});
    GameObject* go = GameObject::Create("Bunno");
    go->AddComponent<engine::Animator>()->SetController(rec.ctrl);
    auto* bunno = go->AddComponent<BunnoSpineRigAnimationController>();
    // One second more than two full periods, so that the second spin is clearly inside the window.
    auto spins = Timeline(g, rec, bunno->animator.get(), 401);
    EXPECT_EQ(spins, (std::vector<std::pair<std::string, double>>{{"Spin", 200}, {"Spin", 400}}));

    // Made while no minigame existed: a kitchen-bubbles start later changes nothing.
    auto* mg = GameObject::Create("KitchenBubbles")->AddComponent<KitchenBubblesMinigame>();
    mg->MinigameStart.Invoke(MinigameID::KitchenBubbles);
    EXPECT_FALSE(bunno->bubblesActive);
}

// Dropping the times lets a test compare the sequence exactly and the times with a tolerance.
std::vector<std::string> Names(const std::vector<std::pair<std::string, double>>& events) {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.first);
    return out;
}

TEST(BunnoDriver, TheBubbleShowReachesAt11CannonballsAt20AndSkipsTheReachDueDuringIt) {
    engine::testing::Game g;
    BubbleShow show;
    g.Step();  // the minigame starts and says so
    EXPECT_TRUE(show.bunno->bubblesActive);
    EXPECT_TRUE(show.bunno->animator->GetBool("MinigameBubbles"));
    // The event carries the id of the minigame that ended, and the driver must compare it with the
    // one it follows.
    show.game->MinigameEnd.Invoke(MinigameID::FeedBunno);
    EXPECT_TRUE(show.bunno->bubblesActive) << "another minigame's end changes nothing";

    // Stops while he floats: the bubble comes at about 21.55 s and would pop by itself 2.5 s
    // later, at about 24.05.
    auto events = Timeline(g, show.rec, show.bunno->animator.get(), 21.8);
    EXPECT_TRUE(show.InProgress());
    EXPECT_TRUE(show.game->bunnoBubble->activeSelf()) << "floating in the bubble";
    EXPECT_FALSE(show.game->bunnoBubbleParticle->activeSelf());
    // These times count from 21.8 s, so the exit due at 24.95 s is expected at 3.15.
    auto rest = Timeline(g, show.rec, show.bunno->animator.get(), 5);
    events.insert(events.end(), rest.begin(), rest.end());
    ASSERT_EQ(Names(events), (std::vector<std::string>{"Reach", "Cannonball", "Bubble", "ExitCannonball"}))
        << "no reach at 22: the cannonball is in progress";
    EXPECT_NEAR(events[0].second, 11, 0.1);
    EXPECT_NEAR(events[1].second, 20, 0.1);
    EXPECT_NEAR(events[2].second, 21.55, 0.1);
    EXPECT_NEAR(events[3].second, 24.95 - 21.8, 0.1) << "popped by itself after 2.5 s in the bubble";
    EXPECT_FALSE(show.InProgress());
    EXPECT_FALSE(show.game->bunnoBubble->activeSelf());
    EXPECT_NEAR(show.bunno->transform()->position().x, -1, 0.01) << "back where it started";

    // The next reach comes 11 s after the skipped one.
    auto later = Timeline(g, show.rec, show.bunno->animator.get(), 7);
    ASSERT_EQ(Names(later), (std::vector<std::string>{"Reach"}));
    EXPECT_NEAR(later[0].second, 33 - 26.8, 0.1);
}

TEST(BunnoDriver, TappingTheBubblePopsItAtOnceAndATapWithoutOneDoesNothing) {
    engine::testing::Game g;
    engine::LogCapture log;
    BubbleShow show;
    g.Step();
    // The step has already raised the start event, so this is a second one. The expectations below
    // still see a single run of the show.
    show.game->MinigameStart.Invoke(MinigameID::KitchenBubbles);
    g.StepSeconds(5);
    // No bubble is up yet. The log fragment must be absent after this tap and present after the
    // later one, which shows which of the two took effect.
    show.bunno->AttemptPopBunnoBubble();
    EXPECT_FALSE(log.Contains("cance"));
    // 5 + 17.5 = 22.5 s, about one second into the float and well before the timed pop at about
    // 24.05.
    Timeline(g, show.rec, show.bunno->animator.get(), 17.5);  // in the bubble since about 21.55
    ASSERT_TRUE(show.game->bunnoBubble->activeSelf());
    show.bunno->AttemptPopBunnoBubble();
    EXPECT_TRUE(log.Contains("cance"));
    EXPECT_FALSE(show.game->bunnoBubble->activeSelf());
    // The pop swaps the two objects: the bubble goes and its particles appear.
    EXPECT_TRUE(show.game->bunnoBubbleParticle->activeSelf());
    EXPECT_TRUE(show.bunno->animator->GetBool("Falling"));
    auto events = Timeline(g, show.rec, show.bunno->animator.get(), 2);
    ASSERT_EQ(Names(events), (std::vector<std::string>{"ExitCannonball"})) << "the timed pop does not come again";
    // The exit follows the pop by 0.9 s, the same gap as after a timed pop: 21.55 + 2.5 + 0.9 =
    // 24.95.
    EXPECT_NEAR(events[0].second, 0.9, 0.1);
    EXPECT_FALSE(show.InProgress());
}

TEST(BunnoDriver, WithoutTwoNodesOrTheBubblesThereIsNoCannonballButTheReachStillPlays) {
    engine::testing::Game g;
    engine::LogCapture log;
    BubbleShow show(/*withNodes=*/false);
    g.Step();
    // Again a second start event; a doubled routine would show up as more than four reaches or a
    // repeated log message.
    show.game->MinigameStart.Invoke(MinigameID::KitchenBubbles);
    // 45 s hold the reaches at 11, 22, 33 and 44. With no cannonball in progress at 22, that one
    // is not skipped here.
    auto events = Timeline(g, show.rec, show.bunno->animator.get(), 45);
    EXPECT_EQ(Names(events), (std::vector<std::string>{"Reach", "Reach", "Reach", "Reach"}));
    EXPECT_EQ(log.Count("cannonballNodes needs two transforms"), 1) << "logged once";
    EXPECT_TRUE(log.Contains("on \"Bunno\""));
}

TEST(BunnoDriver, EachFruitHasItsImitation) {
    engine::testing::Game g;
    BubbleShow show;
    g.Step();
    const std::pair<FruitAnimalFruits, const char*> table[] = {
        {FruitAnimalFruits::Orange, "ImitateHorse"},   {FruitAnimalFruits::Apple, "ImitateBird"},
        {FruitAnimalFruits::Banana, "ImitateDinosaur"}, {FruitAnimalFruits::Chilli, "ImitateRabbit"},
        {FruitAnimalFruits::Strawberry, "ImitateMouse"}};
    for (auto [fruit, trigger] : table) {
        // No frame is stepped between the call and the check, so the trigger has to be set within
        // the call itself.
        show.bunno->PlayFruitAnimalAnimation(fruit);
        EXPECT_EQ(show.rec.Take(show.bunno->animator.get()), (std::vector<std::string>{trigger}));
    }
    show.bunno->PlayFruitAnimalAnimation(FruitAnimalFruits::None);
    EXPECT_TRUE(show.rec.Take(show.bunno->animator.get()).empty());
}

TEST(ScrimpDriver, StretchesTenSecondsAfterHeIsMadeThenEveryTwentyEvenInAMinigame) {
    engine::testing::Game g;
    // Made before him on purpose: the shared idle breakers fall silent in a minigame, but his
    // stretch must not.
    GameObject::Create("Minigame")->AddComponent<Minigame>();
    Recorder rec({"Stretch", "IdleTrigger", "EnGuarde"});
    auto* scrimp = Character<ScrimpSpineRigAnimationController>(rec.ctrl);
    // The first stretch comes at 10 s and the others 20 s apart: 30 and 50, the last just inside
    // the 51 s.
    EXPECT_EQ(FiringTimes(g, rec, scrimp->scrimpAnimator.get(), 51), (std::vector<double>{10, 30, 50}));
}

TEST(SnoozleDriver, EveryThirdWhackCelebratesAndABedPutsHimToSleep) {
    engine::testing::Game g;
    Recorder rec({"CelebrateTrigger", "Jump"}, R"([{"name": "Idle"}])", {"Sleep"});
    auto* snoozle = Character<SnoozleSpineRigAnimationController>(
        rec.ctrl, std::function<void(SnoozleSpineRigAnimationController&)>(
                      [](SnoozleSpineRigAnimationController& s) { s.celebrateTriggers = {"CelebrateTrigger", "Jump"}; }));
    engine::Animator* a = snoozle->animator.get();
    g.Step();
    // Either celebration may be picked, so several rounds are played and both names accepted.
    for (int round = 0; round < 6; ++round) {
        snoozle->WhackAMoleSuccessfulWack();
        snoozle->WhackAMoleSuccessfulWack();
        EXPECT_TRUE(rec.Take(a).empty()) << "the first and second whack";
        snoozle->WhackAMoleSuccessfulWack();
        auto set = rec.Take(a);
        ASSERT_EQ(set.size(), 1u);
        EXPECT_TRUE(set[0] == "CelebrateTrigger" || set[0] == "Jump");
        // The count returns to zero with the celebration, so each round again starts with two
        // silent whacks.
        EXPECT_EQ(snoozle->currentWhacks, 0);
    }

    // With one celebration, the second one is logged and nothing is set.
    snoozle->celebrateTriggers = {"CelebrateTrigger"};
    engine::LogCapture log;
    int logged = 0;
    // Thirty whacks make ten celebrations, enough chances for the missing entry to be picked. Such
    // a whack sets no trigger, and the inner loop then has nothing to check.
    for (int i = 0; i < 30; ++i) {
        snoozle->WhackAMoleSuccessfulWack();
        for (auto& t : rec.Take(a)) EXPECT_EQ(t, "CelebrateTrigger");
    }
    logged = log.Count("celebrateTriggers has no entry 1");
    EXPECT_GT(logged, 0);

    GameObject* bed = GameObject::Create("Bed");
    bed->tag = "Bed";
    auto* bedCollider = bed->AddComponent<engine::BoxCollider>();
    GameObject* rug = GameObject::Create("Rug");
    auto* rugCollider = rug->AddComponent<engine::BoxCollider>();
    engine::Collision onBed;
    // Only the collider is filled in, so the driver has to reach the object it hit through it.
    onBed.collider = bedCollider;
    engine::Collision onRug;
    onRug.collider = rugCollider;
    snoozle->OnCollisionEnter(onRug);
    EXPECT_FALSE(snoozle->sleeping);
    snoozle->OnCollisionEnter(onBed);
    EXPECT_TRUE(snoozle->sleeping);
    EXPECT_TRUE(a->GetBool("Sleep"));
    // Leaving some other object must not wake him: the exit needs the same bed test as the entry.
    snoozle->OnCollisionExit(onRug);
    EXPECT_TRUE(snoozle->sleeping) << "leaving the rug";
    snoozle->OnCollisionExit(onBed);
    EXPECT_FALSE(snoozle->sleeping);
    EXPECT_FALSE(a->GetBool("Sleep"));
}

TEST(FinnetDriver, TheMirrorGameDrawsHimBehindTheSteamAndThePotionTurnsHimOrangeForAWhile) {
    engine::testing::Game g;
    // Created before the prefab is instantiated, so that he listens for its start.
    auto* mg = GameObject::Create("Minigame")->AddComponent<Minigame>();
    engine::GameObject* go = engine::Instantiate(engine::Resources::LoadPrefab("Characters/Finnet"));
    auto* finnet = go->GetComponent<FinnetSpineRigAnimationController>();
    auto* skeleton = go->GetComponent<engine::Skeleton>();
    ASSERT_TRUE(finnet && skeleton);
    // Short times set before the first use keep the simulated waits brief.
    finnet->potionOrangeTime = 3;
    finnet->potionGreenAndBlueTime = 2;
    g.Step();
    EXPECT_EQ(skeleton->CurrentSkin(), "Blue");

    mg->MinigameStart.Invoke(MinigameID::MirrorDrawing);
    // The whole figure has to move to the steam's layer; a slot left behind would be drawn apart
    // from the rest.
    for (auto* r : skeleton->SlotRenderers()) EXPECT_EQ(r->sortingLayerName(), "MirrorSteam");
    // Within the layer the slots still need their own order: the tail at 5 stays behind the body
    // at 6.
    EXPECT_EQ(skeleton->FindSlot("Tail")->sortingOrder, 5);
    EXPECT_EQ(skeleton->FindSlot("Body")->sortingOrder, 6);

    finnet->TurnCharacterOrange();
    EXPECT_EQ(skeleton->CurrentSkin(), "Orange");
    // The skin's name alone would not show that the drawn sprite changed too, so the body's sprite
    // is checked both on the way in and on the way back.
    EXPECT_EQ(skeleton->FindSlot("Body")->sprite->name(), "Finnet_Body_Orange");
    // 2.9 s and then 3.1 s lie on either side of the 3 s set above.
    g.StepSeconds(2.9);
    EXPECT_EQ(skeleton->CurrentSkin(), "Orange");
    g.StepSeconds(0.2);
    EXPECT_EQ(skeleton->CurrentSkin(), "Blue");
    EXPECT_EQ(skeleton->FindSlot("Body")->sprite->name(), "Finnet_Body");

    GameObject* potion = GameObject::Create("GreenPotion");
    finnet->TurnOnPotionItem(potion);
    // Likewise 1.9 s and 2.1 s around the 2 s potion time; the item is hidden when its time is up.
    g.StepSeconds(1.9);
    EXPECT_TRUE(potion->activeSelf());
    g.StepSeconds(0.2);
    EXPECT_FALSE(potion->activeSelf());
}

TEST(FinnetDriver, MadeWhereNoMinigameExistsHeNeverHearsOne) {
    engine::testing::Game g;
    engine::GameObject* go = engine::Instantiate(engine::Resources::LoadPrefab("Characters/Finnet"));
    auto* skeleton = go->GetComponent<engine::Skeleton>();
    g.Step();
    // The reverse order of the test above: he already exists, so the start event raised next does
    // not reach him and he stays on his normal layer.
    auto* mg = GameObject::Create("Minigame")->AddComponent<Minigame>();
    mg->MinigameStart.Invoke(MinigameID::MirrorDrawing);
    EXPECT_EQ(skeleton->FindSlot("Body")->sortingLayerName(), "Default");
}

TEST(OverworldHug, MoffinsSoundAtOnceBothHugAfterASecondAndTheHeroinesSoundAfterTwo) {
    engine::testing::GameOptions options;
    options.runStartupHooks = true;
    engine::testing::Game g(options);
    g.LoadScene("Overworld");
    // A cast to a reference throws when the backend is of another type, so the test fails here
    // instead of going on with a null pointer.
    auto& audio = dynamic_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get().backend());
    // Counts over the whole list of recorded calls, so the numbers are cumulative: a later 1 also
    // means that the sound was not started again. The space before the clip name makes the match
    // begin at the start of a word.
    auto started = [&](const std::string& clip) {
        int n = 0;
        for (auto& c : audio.calls())
            if (c.rfind("start ", 0) == 0 && c.find(" " + clip) != std::string::npos) ++n;
        return n;
    };
    auto* hug = g.Find<TollaOverworldAnimator>();
    // The animators are wired up by the scene, so an unset reference there stops the test before
    // it is used.
    ASSERT_TRUE(hug && hug->tollaAnimator && hug->moffin);
    g.Step();
    EXPECT_EQ(started("MoffinHugAttack"), 1);
    EXPECT_EQ(started("TollaHugAttack"), 0);
    // The waits add up to about 0.9, 1.1 and 2.1 s, just before and after the hug at one second
    // and then past the second sound at two.
    g.StepSeconds(0.9);
    EXPECT_FALSE(hug->tollaAnimator->IsInState("HugAttack"));
    g.StepSeconds(0.2);
    EXPECT_TRUE(hug->tollaAnimator->IsInState("HugAttack")) << hug->tollaAnimator->CurrentStateName();
    EXPECT_TRUE(hug->moffin->IsInState("HugAttack")) << hug->moffin->CurrentStateName();
    EXPECT_EQ(started("TollaHugAttack"), 0);
    g.StepSeconds(1.0);
    EXPECT_EQ(started("TollaHugAttack"), 1);
    EXPECT_EQ(started("MoffinHugAttack"), 1);
}
