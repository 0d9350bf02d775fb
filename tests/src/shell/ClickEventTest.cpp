// Click events running their trigger-event steps, the steps' effects and events, and the variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTestUtil.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/events/CopySpriteRendererRenderOrderClickEvent.h"
#include "src/shell/events/DunkEvent.h"
#include "src/shell/events/PlayAnimationClickEvent.h"
#include "src/shell/events/SwapActiveGameObjectsClickEvent.h"
#include "src/shell/events/ToggleParticleSystemPlayingClickEvent.h"
#include "src/shell/events/UnlockableClickEvent.h"
#include "src/shell/interaction/InteractiveObject.h"

using namespace nookery;
using engine::Vector3;
using shelltest::House;

namespace {
// Shared by all tests in this file and only counted up, so each step asset gets a path of its own
// and none stands in for an earlier one.
int stepNumber = 0;

// A step asset made from JSON fields.
TriggerEvent* Step(const std::string& fields) {
    std::string path = "Steps/Unit/S" + std::to_string(++stepNumber);
    // Callers pass bare JSON members without braces. The comma is added only when there are some,
    // so Step("") still gives a valid object holding just the type.
    std::string json = "{\"type\": \"TriggerEvent\"" + (fields.empty() ? std::string() : ", " + fields) + "}";
    return static_cast<TriggerEvent*>(engine::Resources::LoadAssetFromText(path, json));
}

// A tappable prop with a sprite (order 3 and 4 and 7 on three renderers) and one click event.
template <class E = ClickEvent>
struct Prop {
    // The steps and the repeat flag are set before the game is stepped, because the click event
    // works on its own instances of the steps, which are ready once this constructor returns.
    // Changes to a step asset therefore belong before the Prop is built, and later ones go through
    // Clone.
    Prop(House& house, std::vector<TriggerEvent*> steps, bool repeat = false) {
        go = engine::GameObject::Create("Prop");
        // The gaps between the orders are uneven, so a test can tell whether a change of layer
        // keeps the renderers' distances or flattens them.
        for (int order : {3, 4, 7}) {
            auto* child = engine::GameObject::Create("Part", go->transform());
            auto* sr = child->AddComponent<engine::SpriteRenderer>();
            sr->sprite = engine::Sprite::Find("Toy_Ball");
            sr->sortingOrder = order;
            renderers.push_back(sr);
        }
        obj = go->AddComponent<InteractiveObject>();
        for (auto* r : renderers) obj->objectRenderers.emplace_back(r);
        click = go->AddComponent<E>();
        click->repeatListWhenFinished = repeat;
        for (auto* s : steps) click->triggerEvents.emplace_back(s);
        house.game.Step();
    }
    // This returns the running instance, not the asset passed in. Listeners, click counts and
    // spawn counts are found here, and the index must be within the list of steps.
    TriggerEvent* Clone(size_t i) { return click->triggerEventInstances[i].get(); }
    engine::GameObject* go;
    std::vector<engine::SpriteRenderer*> renderers;
    InteractiveObject* obj;
    E* click;
};
}  // namespace

TEST(ClickEvent, StepsRunInOrderAndAFinishedListStaysFinishedUnlessItRepeats) {
    House house;
    Prop p(house, {Step(""), Step("")});
    std::vector<std::string> said;
    for (size_t i = 0; i < 2; ++i) {
        p.Clone(i)->onTrigger.Add([&said, i](InteractiveObject*) { said.push_back("run " + std::to_string(i)); });
        p.Clone(i)->onEnabledTrigger.Add(
            [&said, i](InteractiveObject*) { said.push_back("next " + std::to_string(i)); });
    }
    // Three taps on two steps. The first runs step 0 and announces step 1, the second runs step 1
    // with nothing left to announce, and the third runs nothing. The index goes from -1 through 0
    // and 1 to 2.
    for (int tap = 0; tap < 3; ++tap) p.click->TriggerEvent();
    EXPECT_EQ(said, (std::vector<std::string>{"run 0", "next 1", "run 1"}));
    EXPECT_EQ(p.click->indexOfCurrentTrigger, 2) << "counts past the end";
    EXPECT_EQ(p.Clone(0)->clicks, 1);

    // A repeating list of one announces itself as next after every run; a non-repeating one never.
    Prop r(house, {Step("")}, true);
    int next = 0;
    r.Clone(0)->onEnabledTrigger.Add([&](InteractiveObject*) { ++next; });
    // With one repeating step the next step is the same one, so each of the three taps both runs
    // and announces it.
    for (int tap = 0; tap < 3; ++tap) r.click->TriggerEvent();
    EXPECT_EQ(next, 3);
    EXPECT_EQ(r.Clone(0)->clicks, 3);
    Prop once(house, {Step("")});
    int onceNext = 0;
    once.Clone(0)->onEnabledTrigger.Add([&](InteractiveObject*) { ++onceNext; });
    once.click->TriggerEvent();
    once.click->TriggerEvent();
    EXPECT_EQ(onceNext, 0);

    // No steps at all, repeating: a tap does nothing (and says so once).
    engine::LogCapture log;
    // With no steps the index stays at its starting value of -1. Two taps and a sound request must
    // together leave a single log line.
    Prop empty(house, {}, true);
    empty.click->TriggerEvent();
    empty.click->TriggerEvent();
    empty.click->TriggerSound();
    EXPECT_EQ(empty.click->indexOfCurrentTrigger, -1);
    EXPECT_EQ(log.Count("has no steps"), 1);
}

TEST(ClickEvent, TheSoundIsTheStepThatRanLastAndAFinishedListPlaysNothing) {
    House house;
    Prop p(house, {Step(R"("soundFileNames": ["Tap"], "audioBankName": "SFX_Common")"),
                   Step(R"("soundFileNames": ["Pop"], "audioBankName": "SFX_Common")")});
    House::Audio().ClearCalls();
    p.click->TriggerSound();  // before the first tap: step 0's
    EXPECT_EQ(House::Started("Tap"), 1);
    house.game.StepSeconds(0.2);
    // Two taps move on to step 1, so the sound is now Pop and no longer Tap.
    p.click->TriggerEvent();
    p.click->TriggerEvent();
    p.click->TriggerSound();
    EXPECT_EQ(House::Started("Pop"), 1);
    house.game.StepSeconds(0.2);
    // This tap goes past the end of the list. The calls were not cleared since the start, so both
    // counts staying at 1 means that nothing more was played.
    p.click->TriggerEvent();
    p.click->TriggerSound();
    EXPECT_EQ(House::Started("Pop"), 1);
    EXPECT_EQ(House::Started("Tap"), 1);
}

TEST(TriggerEvent, EffectsRunFirstInTheirOrderThenAddedListenersAndBuildingTwiceChangesNothing) {
    House house;
    // Two effects in one step, a sprite swap and a move, give the test something to see on either
    // side of its own listener.
    TriggerEvent* s = Step(R"("SpriteToSwapTo": "Toy_Car", "locationsToMoveTo": [[1, 2, 0]])");
    Prop p(house, {s});
    std::vector<std::string> said;
    TriggerEvent* clone = p.Clone(0);
    clone->onSpriteChanged.Add([&](InteractiveObject*, engine::Sprite* sp) { said.push_back("sprite " + sp->name()); });
    // The listener notes the object's height at the moment it runs. The step moves it to y = 2, so
    // a recorded 0 means the listener ran before the move.
    clone->onTrigger.Add([&](InteractiveObject* o) {
        said.push_back("listener at " + std::to_string(static_cast<int>(o->transform()->localPosition().y)));
    });
    clone->DoTriggerSubscriptions();  // again: the effects move behind the listener, once each
    p.click->TriggerEvent();
    EXPECT_EQ(said, (std::vector<std::string>{"listener at 0", "sprite Toy_Car"}));
    EXPECT_EQ(p.obj->transform()->localPosition(), (Vector3{1, 2, 0}));
    // The test's listener plus ten of the step's own. Had the second build added to the first
    // instead of replacing it, the count would be 21.
    EXPECT_EQ(clone->onTrigger.Count(), 11);
}

TEST(TriggerEvent, MultipleSpritesCycleWithTheirOrdersAndAMissingOrderListIsSkipped) {
    House house;
    Prop p(house, {Step(R"("SwapThroughMultipleSprites": true, "ChangeSpriteLayer": true,
                          "MultipleSpriteToSwapTo": ["Toy_Car", "Toy_Duck", "Toy_Kite"], "NewLayerNumber": [10, 20, 30])")},
           true);
    std::vector<std::string> shown;
    std::vector<int> orders;
    // Four taps over three entries, so the last one shows the wrap back to the first sprite and
    // its order.
    for (int tap = 0; tap < 4; ++tap) {
        p.click->TriggerEvent();
        shown.push_back(p.obj->GetSprite()->name());
        orders.push_back(p.renderers[0]->sortingOrder);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Toy_Car", "Toy_Duck", "Toy_Kite", "Toy_Car"}));
    EXPECT_EQ(orders, (std::vector<int>{10, 20, 30, 10}));
    // The third renderer began at 7 and the first at 3, a distance of 4. After the fourth tap the
    // first is at 10, so the third is at 14.
    EXPECT_EQ(p.renderers[2]->sortingOrder, 14) << "the renderers keep their relative orders";

    engine::LogCapture log;
    // The layer change is asked for but has no list of orders. The sprite must still swap, while
    // the order keeps its original 3.
    Prop q(house, {Step(R"("SwapThroughMultipleSprites": true, "ChangeSpriteLayer": true,
                          "MultipleSpriteToSwapTo": ["Toy_Car"])")});
    q.click->TriggerEvent();
    EXPECT_EQ(q.obj->GetSprite()->name(), "Toy_Car");
    EXPECT_EQ(q.renderers[0]->sortingOrder, 3);
    EXPECT_TRUE(log.Contains("NewLayerNumber is empty"));
}

TEST(TriggerEvent, SpawningStopsAtTheLimitPerVersionAndPlacesClonesAtTheObject) {
    House house;
    engine::GameObject* tmpl = engine::GameObject::Create("Confetti");
    tmpl->SetActive(false);
    std::vector<engine::GameObject*> more;
    for (int i = 0; i < 3; ++i) {
        more.push_back(engine::GameObject::Create("Bit"));
        more.back()->SetActive(false);
    }
    TriggerEvent* one = Step("");
    // These fields are set on the asset before the Prop is built, so the instance that runs has
    // them.
    one->ObjectToInstantiate = {tmpl};
    one->doSetZ = true;
    one->setZ = 2;
    Prop p(house, {one}, true);
    // The prop is moved after its steps are set up, so the position expected below has to be read
    // at the time of spawning.
    p.go->transform()->SetPosition({3, 1, 0});
    std::vector<engine::GameObject*> spawned;
    p.Clone(0)->onSpawnedTrigger.Add([&](InteractiveObject*, engine::GameObject* g) { spawned.push_back(g); });
    // Five taps more than the limit of 25, and these five must spawn nothing.
    for (int tap = 0; tap < 30; ++tap) p.click->TriggerEvent();
    EXPECT_EQ(spawned.size(), 25u);
    EXPECT_EQ(spawned.front()->transform()->position(), (Vector3{3, 1, -4})) << "setZ 2 puts it at -4";
    EXPECT_TRUE(p.Clone(0)->HasInstantiatedMax());

    TriggerEvent* all = Step(R"("oneClickSpawnsAll": true)");
    all->ObjectToInstantiate = {tmpl, more[0], more[1], more[2]};
    Prop q(house, {all}, true);
    for (int tap = 0; tap < 10; ++tap) q.click->TriggerEvent();
    // Each tap adds four. After six taps the count is 24, still under 25, so the seventh tap
    // spawns its full set and reaches 28. The last three taps are refused.
    EXPECT_EQ(q.Clone(0)->instantiationCount, 28) << "the limit is tested before the first of all";
}

TEST(TriggerEvent, RadioStationsFollowTheRoomNumberAndASwitchedStepStopsItsMusic) {
    House house;
    engine::Resources::LoadAssetFromText("Audio/Radio", R"({"type": "QFAudioBank", "groups": [
      {"name": "Station0", "clips": [{"clip": {"name": "Station0", "type": "tone", "duration": 1}}]},
      {"name": "Station1", "clips": [{"clip": {"name": "Station1", "type": "tone", "duration": 1}}]},
      {"name": "Station2", "clips": [{"clip": {"name": "Station2", "type": "tone", "duration": 1}}]},
      {"name": "Station3", "clips": [{"clip": {"name": "Station3", "type": "tone", "duration": 1}}]}]})");
    // The room's number is the index into the list of sounds, so 3 picks the fourth name,
    // Station3.
    house.rooms->currentRoom = RoomNames::FairyGarden;  // number 3
    Prop p(house, {Step(R"("isRadioSounds": true, "switchOnAndOffOnClick": true, "audioBankName": "Radio",
                          "soundFileNames": ["Station0", "Station1", "Station2", "Station3"])")},
           true);
    // The event comes before the sound, as it flips the on and off state that the sound then acts
    // on. The first pair starts the music and the second pair stops it.
    p.click->TriggerEvent();
    p.click->TriggerSound();
    house.game.StepFrames(3);
    auto* music = Quillforge::QFAudioManager::currentMusicSource();
    ASSERT_TRUE(music && music->clip());
    EXPECT_EQ(music->clip()->name(), "Station3");
    EXPECT_TRUE(music->isPlaying());
    p.click->TriggerEvent();
    p.click->TriggerSound();
    house.game.StepFrames(3);
    EXPECT_FALSE(Quillforge::QFAudioManager::currentMusicSource()->isPlaying());

    // A room with no station of its own: a log line, nothing plays.
    engine::LogCapture log;
    // The list has entries 0 to 3, so 6 is outside it. This is the third tap and the switch is on
    // again, so the silence comes from the missing station and not from the switch.
    house.rooms->currentRoom = RoomNames::Bedroom;  // number 6
    p.click->TriggerEvent();
    p.click->TriggerSound();
    EXPECT_TRUE(log.Contains("none for room 6"));
}

TEST(TriggerEvent, TheObjectToTurnOnAlternatesOrIsOnForAWhile) {
    House house;
    auto make = [&](const std::string& fields) {
        auto* p = new Prop<>(house, {Step(fields)}, true);
        // The object to turn on belongs to the interactive object and not to the step, so it can
        // be assigned after the Prop is built.
        p->obj->ObjectToTurnOn = engine::GameObject::Create("Glow");
        p->obj->ObjectToTurnOn->SetActive(false);
        return p;
    };
    auto* both = make(R"("AllowForInfiniteTime": true, "canTurnOffAgain": true, "TimeToTurnOnFor": 2)");
    std::vector<bool> states;
    // No game time passes between these taps, so the two seconds cannot run out and each change
    // comes from the tap itself.
    for (int tap = 0; tap < 3; ++tap) {
        both->click->TriggerEvent();
        states.push_back(both->obj->ObjectToTurnOn->activeSelf());
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));

    auto* infinite = make(R"("AllowForInfiniteTime": true, "TimeToTurnOnFor": 2)");
    infinite->click->TriggerEvent();
    // The glow is switched off by hand between the taps. Without canTurnOffAgain the second tap
    // has to turn it on again instead of toggling it.
    infinite->obj->ObjectToTurnOn->SetActive(false);
    infinite->click->TriggerEvent();
    EXPECT_TRUE(infinite->obj->ObjectToTurnOn->activeSelf());
    // Just over the two seconds of TimeToTurnOnFor. The glow goes off by then even though
    // AllowForInfiniteTime is set.
    house.game.StepSeconds(2.1);
    EXPECT_FALSE(infinite->obj->ObjectToTurnOn->activeSelf());
    // This frees only the helper structs. The game objects they point to are left to the game.
    delete both;
    delete infinite;
}

TEST(ClickEvent, ANewRoomCopyContinuesTheStepsWhereTheOtherVersionsAre) {
    House house;
    house.game.LoadScene("Kitchen");
    house.game.Step();
    Room* room = house.Room();
    house.input.Tap(House::ScreenOf(house.InCopy(0, "Lamp")->transform()->position() + Vector3{0, -1, 0}));
    // Scroll until a copy made after the tap is on the strip.
    room->transform()->SetPosition({-10.5f, 0, 0});
    // Setting the position alone is not enough here; this call makes the room rearrange its copies
    // for the new place.
    room->OnMoveRoom();
    house.game.Step();
    std::vector<int> indices;
    std::vector<std::string> sprites;
    for (auto* g : house.InCopies("Lamp"))
        indices.push_back(g->GetComponent<InteractiveObject>()->clickEvent->indexOfCurrentTrigger);
    // A copy that started afresh would report -1. All three report 0, so the new one took over the
    // progress of the others.
    EXPECT_EQ(indices, (std::vector<int>{0, 0, 0}));
    house.game.StepSeconds(1.2);
    // The second tap lands on a different copy from the first, yet it continues with step 1
    // because progress is shared between the versions.
    house.input.Tap(House::ScreenOf(house.InCopy(1, "Lamp")->transform()->position() + Vector3{0, -1, 0}));
    for (auto* g : house.InCopies("Lamp")) sprites.push_back(g->GetComponent<InteractiveObject>()->GetSprite()->name());
    EXPECT_EQ(sprites, (std::vector<std::string>(3, "Kitchen_Lamp_Off"))) << "every version ran step 1";
    EXPECT_EQ(house.InCopy(2, "Lamp")->GetComponent<InteractiveObject>()->clickEvent->triggerEventInstances[0]->clicks,
              1);
}

TEST(ClickEventVariants, SwappingShowsOneObjectAtATimeOrOneMoreEachStep) {
    House house;
    auto run = [&](bool keepOn) {
        // One repeating step keeps the list from finishing, so every tap reaches the swap.
        Prop<SwapActiveGameObjectsClickEvent> p(house, {Step("")}, true);
        std::vector<engine::GameObject*> items;
        for (int i = 0; i < 3; ++i) {
            items.push_back(engine::GameObject::Create("Item"));
            // Only item 0 starts visible. Each tap is then recorded as the indices of the active
            // items, such as "01" for the first two.
            items.back()->SetActive(i == 0);
            p.click->gameobjectsToSwapBetween.emplace_back(items.back());
        }
        p.click->dontTurnOffObject = keepOn;
        std::vector<std::string> shown;
        for (int tap = 0; tap < 4; ++tap) {
            p.click->TriggerEvent();
            std::string s;
            for (int i = 0; i < 3; ++i)
                if (items[static_cast<size_t>(i)]->activeSelf()) s += std::to_string(i);
            shown.push_back(s);
        }
        return shown;
    };
    // When objects are kept on, the taps add items 1 and 2, and the wrap to item 0 turns the
    // others off before the build-up starts again.
    EXPECT_EQ(run(true), (std::vector<std::string>{"01", "012", "0", "01"}));
    EXPECT_EQ(run(false), (std::vector<std::string>{"1", "2", "0", "1"}));
}

TEST(ClickEventVariants, DunksPlainUnlockablesAnimationGatesAndRenderOrderCopies) {
    House house;
    // The capture opens before any props are made, because some of the messages checked below are
    // logged while a prop is being set up.
    engine::LogCapture log;
    // Dunk: the step whose dunk object shows the dunked object's sprite.
    Prop<DunkEvent> dunk(house, {Step(""), Step("")});
    for (const char* sprite : {"Toy_Duck", "Toy_Ball"}) {
        auto* g = engine::GameObject::Create("Dunkable");
        g->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Find(sprite);
        dunk.click->ObjectsToDunk.emplace_back(g);
    }
    std::vector<int> dunked;
    for (int i = 0; i < 2; ++i)
        dunk.Clone(static_cast<size_t>(i))->onObjectDunked.Add([&dunked, i](InteractiveObject*) {
            dunked.push_back(i);
        });
    Prop<> ball(house, {});
    // The ball wears Toy_Ball, which is the second dunk object's sprite, so step 1 reacts although
    // no tap has run step 0. The match decides, not the order of the list.
    dunk.click->DunkObject(ball.obj);
    EXPECT_EQ(dunked, (std::vector<int>{1}));

    Prop<UnlockableClickEvent> locked(house, {Step("")});
    EXPECT_FALSE(locked.click->GetAnyTaskIsUnlocked());
    EXPECT_TRUE(log.Contains("Not implemented in base class, please override."));

    // Without a task manager the required task is missing: no animation, no interaction.
    Prop<PlayAnimationClickEvent> dance(house, {Step(R"("animationTrigger": "Dance")")});
    EXPECT_TRUE(log.Contains("Missing task for TaskPack00"));
    // Two fewer than the ten of its own that the ordering test above finds on a step, in line with
    // the missing animation and interaction.
    EXPECT_EQ(dance.Clone(0)->onTrigger.Count(), 8);

    Prop<CopySpriteRendererRenderOrderClickEvent> copy(house, {Step(""), Step("")});
    // The source is the renderer with order 7 and the target the one with order 3. The copy waits
    // a frame, so the target still reads 3 right after the tap.
    copy.click->firstRenderer = copy.renderers[2];
    copy.click->secondRenderer = copy.renderers[0];
    copy.click->TriggerEvent();
    EXPECT_EQ(copy.renderers[0]->sortingOrder, 3);
    house.game.Step();
    EXPECT_EQ(copy.renderers[0]->sortingOrder, 8) << "one frame later: 7 + 1";
}

TEST(TriggerEvent, ParticlesRestartOrSwitchOnAndOffAndTheToggleVariantStartsOrStopsItsSystem) {
    House house;
    Prop p(house, {Step(R"("particles": true, "switchOnAndOffOnClick": true)")}, true);
    // The step holds no reference to this system, and it is added after the prop was built. It is
    // found as a child of the tapped object.
    auto* sparkles = engine::GameObject::Create("Sparkles", p.go->transform())->AddComponent<engine::ParticleSystem>();
    sparkles->Stop();
    p.click->TriggerEvent();
    EXPECT_TRUE(sparkles->isPlaying());
    p.click->TriggerEvent();
    EXPECT_FALSE(sparkles->isPlaying());

    Prop<ToggleParticleSystemPlayingClickEvent> tap(house, {Step("")}, true);
    auto* steam = engine::GameObject::Create("Steam")->AddComponent<engine::ParticleSystem>();
    steam->Stop();
    tap.click->particleToChange = steam;
    // The flag sets the direction, so a tap starts or stops the system according to its value and
    // does not alternate by itself.
    tap.click->SetParticleEmitting = true;
    tap.click->TriggerEvent();
    EXPECT_TRUE(steam->isPlaying());
    tap.click->SetParticleEmitting = false;
    tap.click->TriggerEvent();
    EXPECT_FALSE(steam->isEmitting());
}
