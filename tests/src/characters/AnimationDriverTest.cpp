// The character animation driver and its helpers on a recording animator and a simulated clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/testing/Game.h"
#include "src/characters/CharacterSpawnFX.h"
#include "src/characters/HeroAnimationFXHandler.h"
#include "src/characters/SpineRigAnimationController.h"
#include "src/characters/SpineRigPropHold.h"
#include "src/minigames/framework/Minigame.h"
#include "tests/src/characters/DriverTestUtil.h"

using namespace nookery;
using engine::GameObject;
using namespace drivertest;


// A driver is put on a recording animator, called directly or left to run on simulated time, and
// judged by the triggers it set. Character builds the driver and runs the optional callback before
// the driver checks its trigger names, so lists and delays belong in that callback. Take hands
// back what one animator has recorded and empties it, so each expectation covers only what
// happened since the previous Take. Time moves only through Step, StepSeconds and FiringTimes, and
// a LogCapture has to exist before the call whose messages it should hold.
TEST(AnimationDriver, IdleBreakersFireAfterTheFirstDelayThenByTheirIntervalButNotInAMinigame) {
    engine::testing::Game game;
    Recorder rec({"Stretch"});
    auto* d = Character(rec.ctrl, std::function<void(SpineRigAnimationController&)>(
                                      [](SpineRigAnimationController& c) { c.idleBreakers = {{"Stretch", 4}}; }));
    // The first delay is 10 s and the breaker's own interval 4 s, giving 10, 14 and 18; the next
    // would fall at 22, after the 19 s watched.
    EXPECT_EQ(FiringTimes(game, rec, d->animator.get(), 19), (std::vector<double>{10, 14, 18}));

    // The minigame has to exist before the next two drivers are made, so that both start out
    // inside one.
    GameObject::Create("Minigame")->AddComponent<Minigame>();
    ASSERT_TRUE(Minigame::Available());
    auto* inMinigame = Character(rec.ctrl, std::function<void(SpineRigAnimationController&)>(
                                               [](SpineRigAnimationController& c) { c.idleBreakers = {{"Stretch", 4}}; }));
    auto* overridden = Character(rec.ctrl, std::function<void(SpineRigAnimationController&)>([](SpineRigAnimationController& c) {
        c.idleBreakers = {{"Stretch", 4}};
        c.idleBreakOverride = true;
    }));
    rec.Take(d->animator.get());
    // 15 s would cover firings at 10 and 14 s, so an empty result means the breakers are held back
    // and not merely still waiting.
    EXPECT_TRUE(FiringTimes(game, rec, inMinigame->animator.get(), 15).empty());
    // This driver lived through the same 15 s; its recordings are kept apart from those of the
    // other animators.
    EXPECT_FALSE(rec.Take(overridden->animator.get()).empty()) << "the override plays them anyway";
}

TEST(AnimationDriver, WavesCelebrationsDancesAndBandInstrumentsSetTheirTriggers) {
    engine::testing::Game game;
    Recorder rec({"WaveTrigger", "CelebrateTrigger", "Jump", "DanceTrigger", "Banjo", "Drum"});
    // Appended to the default list, which has one entry, so "Jump" is index 1.
    auto* d = Character(rec.ctrl, std::function<void(SpineRigAnimationController&)>(
                                      [](SpineRigAnimationController& c) { c.celebrateTriggers.push_back("Jump"); }));
    engine::Animator* a = d->animator.get();
    game.Step();
    d->PlayRandomWave();
    d->SetCelebrationTrigger(1);
    EXPECT_EQ(rec.Take(a), (std::vector<std::string>{"WaveTrigger", "Jump"}));

    engine::LogCapture log;
    // The list has two entries, so 2 is the first index past its end; the -1 below tries the other
    // side.
    d->SetCelebrationTrigger(2);
    d->SetDanceTrigger(-1);
    EXPECT_TRUE(rec.Take(a).empty());
    EXPECT_TRUE(log.Contains("on \"Moffin\" (Animators/TestDriver"));
    EXPECT_TRUE(log.Contains("celebrateTriggers has no entry 2; nothing is set"));
    EXPECT_TRUE(log.Contains("danceTriggers has no entry -1"));
    // With no wave to choose from, the random pick has to be skipped altogether.
    d->waveTriggers.clear();
    d->PlayRandomWave();
    EXPECT_TRUE(rec.Take(a).empty());

    // The band: the previous instrument and the first dance are reset before the next instrument is set.
    d->PlayBandDance();
    EXPECT_EQ(rec.Take(a), (std::vector<std::string>{"DanceTrigger"}));
    // "Banjo" is deliberately not taken, so it is still set when the next instrument arrives.
    d->PlayBandAnimation("Banjo");
    // The Take above emptied the dance trigger; setting it again by hand gives the reset something
    // to undo. Only "Drum" may be left afterwards.
    a->SetTrigger("DanceTrigger");
    d->PlayBandAnimation("Drum");
    EXPECT_EQ(rec.Take(a), (std::vector<std::string>{"Drum"}));
}

TEST(AnimationDriver, StateMarkersRaiseStartAndCompleteAndDestructionRaisesBothWithNone) {
    engine::testing::Game game;
    // Two states are enough: the trigger leads from Idle to Wave, and Wave returns by itself at
    // its exit time. The behaviours on Wave are what raise the two events.
    Recorder rec({"WaveTrigger"}, R"([{"name": "Idle", "transitions": [{"to": "Wave", "conditions": [{"parameter": "WaveTrigger"}]}]},
        {"name": "Wave", "behaviours": [{"type": "AnimationStartBehaviour"}, {"type": "AnimationCompleteBehaviour"}],
         "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}])");
    auto* d = Character(rec.ctrl);
    std::vector<std::string> heard;
    auto note = [&](const char* what) {
        // The driver pointer is null when the events come from destruction, so a listener must
        // test it before use.
        return [&heard, what](SpineRigAnimationController* c) { heard.push_back(std::string(what) + (c ? " driver" : " none")); };
    };
    d->onAnimationStartEvent.Add(note("start"));
    d->onAnimationCompleteEvent.Add(note("complete"));
    game.Step();
    d->PlayRandomWave();
    // Long enough both to enter Wave and to leave it again.
    game.StepSeconds(1.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"start driver", "complete driver"}));
    heard.clear();
    engine::Destroy(d->gameObject());
    game.Step();
    // On destruction the order is reversed: complete comes before start.
    EXPECT_EQ(heard, (std::vector<std::string>{"complete none", "start none"}));
}

TEST(AnimationDriver, TriggerNamesTheControllerLacksAreLoggedWithFileAndFieldAndLeftOut) {
    engine::testing::Game game;
    Recorder rec({"Hop", "WaveTrigger"});
    // The names are checked while the character is being made, so the capture must begin before
    // that.
    engine::LogCapture log;
    auto* d = Character(rec.ctrl, std::function<void(SpineRigAnimationController&)>([](SpineRigAnimationController& c) {
        c.idleBreakers = {{"Hop", 2}, {"Moonwalk", 2}};
        c.waveTriggers = {"Salute", "WaveTrigger"};
        c.timeToWaitForFirstIdleBreaker = 1;
    }));
    EXPECT_TRUE(log.Contains("field idleBreakers[1].id: the controller has no trigger \"Moonwalk\""));
    EXPECT_TRUE(log.Contains("field waveTriggers[0]: the controller has no trigger \"Salute\""));
    EXPECT_TRUE(log.Contains("(Animators/TestDriver"));
    ASSERT_EQ(d->idleBreakers.size(), 1u);
    // "Moonwalk" has been dropped and does not take up a turn: "Hop" fires after the 1 s first
    // delay and then every 2 s.
    EXPECT_EQ(FiringTimes(game, rec, d->animator.get(), 6), (std::vector<double>{1, 3, 5}));
    // Only one valid wave is left, so the random pick has a single possible result.
    d->PlayRandomWave();
    EXPECT_EQ(rec.Take(d->animator.get()), (std::vector<std::string>{"WaveTrigger"}));
}

TEST(AnimationDriver, PropsEffectsAndTheSpawnGreeting) {
    engine::testing::Game game;
    Recorder rec({"WaveTrigger"});
    auto* d = Character(rec.ctrl);
    GameObject* go = d->gameObject();
    GameObject* props = GameObject::Create("Props", go->transform());
    for (const char* p : {"Banjo", "Ukulele"}) GameObject::Create(p, props->transform());
    auto* hold = go->AddComponent<SpineRigPropHold>();
    hold->propHoldParent = props->transform();
    d->propHold = hold;
    // Both props start active; enabling one must also switch the other off.
    d->EnableProp("Ukulele");
    EXPECT_FALSE(props->transform()->Find("Banjo")->gameObject()->activeSelf());
    EXPECT_TRUE(props->transform()->Find("Ukulele")->gameObject()->activeSelf());
    d->DisableProps();
    EXPECT_FALSE(props->transform()->Find("Ukulele")->gameObject()->activeSelf());

    auto* fx = go->AddComponent<HeroAnimationFXHandler>();
    auto* sparkles = GameObject::Create("Sparkles", go->transform())->AddComponent<engine::ParticleSystem>();
    fx->particles.emplace("Sparkles", sparkles);
    engine::LogCapture log;
    fx->PlayParticleEffect("Sparkles");
    EXPECT_TRUE(sparkles->isPlaying());
    // An unknown effect name is logged together with the component and its object, and playback is
    // not attempted.
    fx->PlayParticleEffect("Confetti");
    EXPECT_TRUE(log.Contains("HeroAnimationFXHandler on \"Moffin\": PlayParticleEffect: no particles \"Confetti\""));

    // Without sparkles: reported when made; the greeting still waves.
    auto* spawn = go->AddComponent<CharacterSpawnFX>();
    EXPECT_TRUE(log.Contains("Missing spawn pfx on Moffin"));
    // Nothing in this test assigns the field: the component finds the driver on its own object.
    EXPECT_EQ(spawn->animationController.get(), d);
    game.Step();
    spawn->PlaySpawnFX();
    EXPECT_EQ(rec.Take(d->animator.get()), (std::vector<std::string>{"WaveTrigger"}));
    spawn->spawnPFX = sparkles;
    // The particles have been playing since the effect call above. Stopping them first makes the
    // last expectation prove that the greeting started them.
    sparkles->Stop();
    spawn->PlaySpawnFX();
    EXPECT_TRUE(sparkles->isPlaying());
}
