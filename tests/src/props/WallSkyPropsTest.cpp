// The wall and sky props, three copies: the bedroom clock's day and night, the window's drifting sky and
// constellations, the projector, the music room's cat picture and the bathroom's frosted window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PropsTestUtil.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/testing/Game.h"
#include "src/decorating/MetagameArea.h"
#include "src/props/BathroomSilhouette.h"
#include "src/props/CatOnWallEvent.h"
#include "src/props/ClockEvent.h"
#include "src/props/ConstellationClickEvent.h"
#include "src/props/Projector.h"
#include "src/props/WallObjectMovement.h"
#include "src/shell/rooms/RoomPoolable.h"

using namespace nookery;
using propstest::Versions;
using propstest::Visit;
using shelltest::House;

namespace {

float Transition(ClockEvent* clock) {
    return clock->myWindowBackgroundRenderer->sharedMaterial()->GetFloat("_Transition");
}

// Scrolls until the strip has made a copy it did not have, so the newest copy is a fresh clone.
void ScrollUntilANewCopy(Visit& house) {
    std::vector<int> before = house.Indices();
    for (int i = 0; i < 10 && house.Indices() == before; ++i) house.Scroll(-900);
    ASSERT_NE(house.Indices(), before);
}

engine::Vector3 PictureOffset(CatOnWallEvent* cat) {
    return cat->spriteRenderer->transform()->position() - cat->transform()->position();
}

}  // namespace

// Every window shares one material; a tap turns all of them to night over 3 s with one sound, taps
// during the change do nothing, and the next tap turns them back.
TEST(BedroomClock, ATapTurnsEveryWindowToNightAndBackAndTapsDuringAChangeDoNothing) {
    Visit house("Bedroom");
    auto clocks = Versions<ClockEvent>(house, "Clock");
    ASSERT_EQ(clocks.size(), 3u);
    engine::Material* shared = clocks[0]->myWindowBackgroundRenderer->sharedMaterial();
    ASSERT_NE(shared, nullptr);
    for (ClockEvent* c : clocks) {
        EXPECT_EQ(c->myWindowBackgroundRenderer->sharedMaterial(), shared);
        EXPECT_EQ(c->windowBackgroundRenderers.size(), 3u) << "every clock knows every window";
    }
    EXPECT_FLOAT_EQ(Transition(clocks[0]), 0.0f) << "day";

    House::Audio().ClearCalls();
    house.TapBox(house.Middle("Clock"));
    EXPECT_EQ(House::Started("WindowDayToNight"), 1) << "one sound for all copies";
    house.TapBox(house.Middle("Lamp"));  // another object between, so the next tap is no double tap
    float during = Transition(clocks[0]);
    EXPECT_GT(during, 0.01f);
    EXPECT_LT(during, 0.99f);
    house.TapBox(house.Middle("Clock"));
    EXPECT_EQ(Versions<ClickEvent>(house, "Clock")[1]->indexOfCurrentTrigger, 0) << "the tap itself ran";
    EXPECT_EQ(House::Started("WindowNightToDay"), 0) << "a tap during the change does nothing";
    EXPECT_EQ(House::Started("WindowDayToNight"), 1);
    house.game.StepSeconds(3.0);
    EXPECT_GT(Transition(clocks[0]), 0.99f) << "night within 3 s";

    house.game.StepSeconds(1.1);
    house.TapBox(house.Middle("Clock"));
    EXPECT_EQ(House::Started("WindowNightToDay"), 1);
    house.game.StepSeconds(3.1);
    EXPECT_LT(Transition(clocks[0]), 0.01f) << "day again";
}

TEST(BedroomClock, NightStaysNightInACopyClonedAtNight) {
    Visit house("Bedroom");
    house.TapBox(house.Middle("Clock"));
    house.game.StepSeconds(3.5);
    ASSERT_GT(Transition(Versions<ClockEvent>(house, "Clock")[0]), 0.99f);
    ScrollUntilANewCopy(house);
    auto clocks = Versions<ClockEvent>(house, "Clock");
    ASSERT_EQ(clocks.size(), 3u);
    engine::Material* shared = clocks[0]->myWindowBackgroundRenderer->sharedMaterial();
    for (ClockEvent* c : clocks) {
        EXPECT_GT(Transition(c), 0.99f) << "the new copy's clock keeps the night";
        EXPECT_EQ(c->myWindowBackgroundRenderer->sharedMaterial(), shared);
        EXPECT_EQ(c->windowBackgroundRenderers.size(), 3u) << "only live windows are known";
    }
    // And the tap after it turns every copy back to day, the new one included.
    house.game.StepSeconds(1.1);
    house.TapBox(house.Middle("Clock"));
    house.game.StepSeconds(3.1);
    for (ClockEvent* c : clocks) EXPECT_LT(Transition(c), 0.01f);
}

// A constellation lights star by star: chimes at 0.5, 1 and 1.5 s and the completion at 2 s, once for all
// copies, while every copy's constellation stands still; a second tap restarts the pause.
TEST(Constellation, StarsChimeOnTheirDelaysAndTheSkyPausesFromTheLastTap) {
    Visit house("Bedroom");
    auto skies = Versions<ConstellationClickEvent>(house, "Constellation_B");
    ASSERT_EQ(skies.size(), 3u);
    ASSERT_EQ(skies[0]->individualStars.size(), 3u);
    float x0 = skies[1]->transform()->position().x;
    house.game.Step();
    EXPECT_LT(skies[1]->transform()->position().x, x0) << "it drifts to the left";

    House::Audio().ClearCalls();
    house.input.Tap(Visit::ScreenOf(Visit::BoxCentre(house.Middle("Constellation_B"))));
    struct Heard {
        int chimes = 0, done = 0;
    };
    std::vector<std::pair<double, Heard>> changes;
    Heard last;
    double elapsed = 0;
    const double dt = 1.0 / 60.0;
    float pausedAt = 0;
    for (int f = 0; f < 150; ++f) {
        house.game.Step(dt);
        elapsed += dt;
        if (f == 2) pausedAt = skies[1]->transform()->position().x;
        Heard now{House::Started("StarChime"), House::Started("ConstellationDone")};
        if (now.chimes != last.chimes || now.done != last.done) changes.push_back({elapsed, now});
        last = now;
    }
    ASSERT_EQ(changes.size(), 4u);
    const double expected[] = {0.5, 1.0, 1.5, 2.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(changes[i].first, expected[i], 0.05) << i;
        EXPECT_EQ(changes[i].second.chimes, std::min(i + 1, 3)) << "one chime a star, whatever the copies";
    }
    EXPECT_EQ(last.done, 1);
    for (ConstellationClickEvent* c : skies) {
        EXPECT_TRUE(c->wallObjectMovement->isPaused) << "every copy pauses";
        for (auto& star : c->individualStars) EXPECT_TRUE(star->isPlaying());
    }
    EXPECT_FLOAT_EQ(skies[1]->transform()->position().x, pausedAt) << "still while paused";

    // A second tap at 2.5 s: the sky moves again 3.5 s after it, not after the first.
    house.input.Tap(Visit::ScreenOf(Visit::BoxCentre(house.Middle("Constellation_B"))));
    house.game.StepSeconds(2.0);
    EXPECT_TRUE(skies[1]->wallObjectMovement->isPaused) << "4.5 s after the first tap, 2 s after the second";
    house.game.StepSeconds(1.7);
    EXPECT_FALSE(skies[1]->wallObjectMovement->isPaused);

    // Copies made later pause with the others and the tap is still heard once.
    ScrollUntilANewCopy(house);
    auto later = Versions<ConstellationClickEvent>(house, "Constellation_B");
    ASSERT_EQ(later.size(), 3u);
    House::Audio().ClearCalls();
    house.input.Tap(Visit::ScreenOf(Visit::BoxCentre(house.Middle("Constellation_B"))));
    house.game.Step();
    for (ConstellationClickEvent* c : later) EXPECT_TRUE(c->wallObjectMovement->isPaused);
    house.game.StepSeconds(2.2);
    EXPECT_EQ(House::Started("StarChime"), 3);
    EXPECT_EQ(House::Started("ConstellationDone"), 1);
}

// Sky objects wrap round inside their window in every copy, so they never leave it.
TEST(WindowSky, DriftingThingsWrapInsideTheirWindow) {
    struct Case {
        const char* room;
        const char* name;
        bool right;
    };
    for (const Case& c : {Case{"Bedroom", "SkyMoon", true}, Case{"Bedroom", "SkyCloud_1", false},
                          Case{"Bathroom", "Figure_Child", true}, Case{"Bathroom", "Figure_Bird", false}}) {
        SCOPED_TRACE(c.name);
        Visit house(c.room);
        auto things = house.FirstInCopies(c.name);
        ASSERT_EQ(things.size(), 3u);
        const engine::SpriteRenderer* area = nullptr;
        if (auto* w = things[1]->GetComponent<WallObjectMovement>()) area = w->backgroundImage.get();
        if (auto* s = things[1]->GetComponent<BathroomSilhouette>()) area = s->backgroundImage.get();
        ASSERT_NE(area, nullptr);
        float x0 = things[1]->transform()->position().x;
        house.game.StepSeconds(0.5);
        float x1 = things[1]->transform()->position().x;
        EXPECT_EQ(x1 > x0, c.right) << "moves the right way";
        bool wrapped = false;
        for (int i = 0; i < 80; ++i) {
            float before = things[1]->transform()->position().x;
            house.game.StepSeconds(0.5, 0.05);  // long frames: only the drift matters here
            float after = things[1]->transform()->position().x;
            wrapped |= c.right ? after < before : after > before;
            engine::Bounds b = area->bounds();
            EXPECT_GE(after, b.min().x - 0.05f);
            EXPECT_LE(after, b.max().x + 0.05f);
        }
        EXPECT_TRUE(wrapped);
        float offset = things[1]->transform()->position().x - things[0]->transform()->position().x;
        EXPECT_NEAR(offset - 20.0f * std::round(offset / 20.0f), 0.0f, 0.01f) << "copies move alike";
    }
}

// A click on the projector moves every copy's projector to the next picture with one whirr; each
// picture is sized to the first one's longest side and stands on the bottom of the wall from the start.
TEST(Projector, ClicksCycleThePicturesInEveryCopyStandingOnTheWall) {
    Visit house("Bedroom");
    auto check = [&](int index, const char* when) {
        SCOPED_TRACE(when);
        auto projectors = Versions<Projector>(house, "Projector");
        ASSERT_EQ(projectors.size(), 3u);
        for (Projector* p : projectors) {
            EXPECT_EQ(p->index, index);
            EXPECT_EQ(p->silhouetteRenderer->sprite, p->silhouettes[static_cast<size_t>(index)]);
            engine::Vector3 size = p->silhouetteRenderer->sprite->bounds().size();
            float scale = p->silhouetteTransform->localScale().y;
            EXPECT_NEAR(std::max(size.x, size.y) * scale, Projector::originalLocalScale.y, 1e-4f);
            auto* copy = p->GetComponentInParent<RoomPoolable>();
            float wall = copy->metagameArea->GetBottomOfWallY();
            EXPECT_NEAR(p->silhouetteTransform->position().y, wall + 0.1f * scale, 1e-3f) << "on the wall's bottom edge";
        }
    };
    check(0, "at the start, before any click");
    for (int i = 1; i <= 4; ++i) {
        House::Audio().ClearCalls();
        house.game.StepSeconds(1.1);
        house.TapBox(house.Middle("Projector"));
        EXPECT_EQ(House::Started("ProjectorWhirr"), 1);
        check(i % 4, "after a click");
    }
    house.TapBox(house.Middle("Projector"));
    ScrollUntilANewCopy(house);
    check(1, "a new copy shows what the others show");
}

// The cat picture hops at every tap to a spot it was not on, the same in every copy, new copies too.
TEST(CatPicture, HopsToTheSameNewSpotInEveryCopy) {
    Visit house("MusicRoom");
    auto cats = Versions<CatOnWallEvent>(house, "CatPicture");
    ASSERT_EQ(cats.size(), 3u);
    ASSERT_EQ(cats[0]->CatSpaces.size(), 3u);
    int previous = 0;
    std::vector<int> seen;
    for (int tap = 0; tap < 8; ++tap) {
        house.game.StepSeconds(1.1);
        house.TapBox(house.Middle("Picture"));
        int now = cats[0]->currentSpace;
        EXPECT_NE(now, previous) << "always another spot";
        for (CatOnWallEvent* c : cats) {
            EXPECT_EQ(c->currentSpace, now);
            engine::Vector3 off = PictureOffset(c), spot = c->CatSpaces[static_cast<size_t>(now)];
            EXPECT_NEAR(off.x, spot.x, 1e-4f);
            EXPECT_NEAR(off.y, spot.y, 1e-4f);
        }
        seen.push_back(now);
        previous = now;
    }
    ScrollUntilANewCopy(house);
    for (CatOnWallEvent* c : Versions<CatOnWallEvent>(house, "CatPicture")) {
        EXPECT_EQ(c->currentSpace, previous);
        EXPECT_NEAR(PictureOffset(c).x, c->CatSpaces[static_cast<size_t>(previous)].x, 1e-4f) << "a new copy too";
    }
}

// With two spots the picture swaps between them; with one it stays (there is no other spot to draw).
TEST(CatPicture, TwoSpotsAlternateAndOneSpotStays) {
    struct Case {
        std::vector<engine::Vector3> spots;
        std::vector<int> after;  // the spot after each tap
    };
    const Case cases[] = {{{{0, 0, 0}, {3, 0.5f, 0}}, {1, 0, 1, 0}}, {{{0, 0, 0}}, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spots.size());
        engine::LogCapture log;
        Visit house("MusicRoom");
        auto cats = Versions<CatOnWallEvent>(house, "CatPicture");
        ASSERT_EQ(cats.size(), 3u);
        cats[0]->specialTriggerEvent->currentSpaceNumber = 0;
        for (CatOnWallEvent* cat : cats) {
            cat->CatSpaces = c.spots;
            cat->currentSpace = 0;
        }
        for (int expected : c.after) {
            house.game.StepSeconds(1.1);
            house.TapBox(house.Middle("Picture"));
            for (CatOnWallEvent* cat : cats) {
                EXPECT_EQ(cat->currentSpace, expected);
                EXPECT_NEAR(PictureOffset(cat).x, c.spots[static_cast<size_t>(expected)].x, 1e-4f);
            }
        }
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    }
}

// Props missing what they need log it, naming the field, and stay still instead of failing.
TEST(WallSkyProps, MissingListsAreLoggedAndThePropStaysStill) {
    engine::testing::Game game;
    engine::LogCapture log;

    auto* clock = engine::GameObject::Create("BareClock")->AddComponent<ClockEvent>();
    game.Step();
    clock->SetToOther(nullptr);
    game.StepSeconds(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "windowBackgroundRenderers"));

    auto* projector = engine::GameObject::Create("BareProjector")->AddComponent<Projector>();
    game.Step();
    Projector::OnProjectorClicked.Invoke();
    EXPECT_EQ(projector->index, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "silhouettes"));

    auto* sky = engine::GameObject::Create("BareConstellation")->AddComponent<ConstellationClickEvent>();
    game.Step();
    sky->InvokeConstellationClickedEvent(nullptr);
    game.StepSeconds(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "soundNames"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "constellationCompleteSounds"));

    auto* cat = engine::GameObject::Create("BareCat")->AddComponent<CatOnWallEvent>();
    cat->CatSpaces.clear();
    game.Step();
    cat->MoveCatPicture(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CatSpaces"));
}
