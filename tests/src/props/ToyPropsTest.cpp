// The rooms' small toys, three copies, played by a finger: the play room's floor piano, the bathroom's
// clam shell and ship, the craft room's balloon pump and paper plane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PropsTestUtil.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "src/props/BezierSpline.h"
#include "src/props/ClamShellEvent.h"
#include "src/props/CraftroomBalloon.h"
#include "src/props/CraftroomPlane.h"
#include "src/props/FloorPianoKey.h"
#include "src/props/PirateShip.h"
#include "src/props/SplineWalker.h"

using namespace nookery;
using propstest::Versions;
using propstest::Visit;
using shelltest::House;

namespace {

bool Lit(FloorPianoKey* key) { return key->highlightedKeyRenderer->enabled(); }

engine::Sprite* ArtOf(engine::GameObject* g) { return g->GetComponent<engine::SpriteRenderer>()->sprite; }

// Where the walker's path puts its toy at `t`, in the toy's own copy.
engine::Vector3 OnPath(SplineWalker* w, float t) { return w->spline->GetPoint(t) + w->holderTransform->position(); }

float Distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude(); }

}  // namespace

TEST(FloorPiano, EveryKeyPlaysItsOwnNoteAndLightsInEveryCopy) {
    Visit house("Playroom");
    const char* notes[] = {"C", "D", "E", "F", "G", "A", "B", "C2"};
    for (const char* n : notes) {
        SCOPED_TRACE(n);
        std::string name = std::string("PianoKey_") + n;
        auto keys = Versions<FloorPianoKey>(house, name);
        ASSERT_EQ(keys.size(), 3u);
        for (auto* k : keys) EXPECT_FALSE(Lit(k));
        House::Audio().ClearCalls();
        house.Tap(name);
        for (auto* k : keys) EXPECT_TRUE(Lit(k)) << "every copy's key goes down";
        EXPECT_EQ(House::Started("PianoKey_"), 1);
        EXPECT_EQ(House::Started(name), 1);
        house.game.StepSeconds(0.5);
        for (auto* k : keys) EXPECT_FALSE(Lit(k));
    }
}

TEST(FloorPiano, AKeyTappedWhileDownGivesNoSoundAndNoSecondPress) {
    Visit house("Playroom");
    auto keys = Versions<FloorPianoKey>(house, "PianoKey_E");
    ASSERT_EQ(keys.size(), 3u);
    House::Audio().ClearCalls();
    // A tap on another key in between, so that the second tap on E is not a double tap.
    house.Tap("PianoKey_E");  // 5 frames each
    house.Tap("PianoKey_F");
    house.game.StepSeconds(0.1);
    house.Tap("PianoKey_E");  // still down, and past the sound's repeat guard
    for (auto* k : keys) EXPECT_EQ(k->indexOfCurrentTrigger, 0) << "the tap ran the key's step";
    EXPECT_EQ(House::Started("PianoKey_E"), 1);
    EXPECT_EQ(House::Started("PianoKey_F"), 1);
    // Up 0.4 s after the first press, not after the second.
    house.game.StepSeconds(0.2);
    for (auto* k : keys) {
        EXPECT_FALSE(Lit(k));
        EXPECT_FALSE(k->keyIsBusy);
    }
    house.Tap("PianoKey_F");
    house.Tap("PianoKey_E");
    EXPECT_EQ(House::Started("PianoKey_E"), 2);
    for (auto* k : keys) EXPECT_TRUE(Lit(k));
}

// A copy cloned while a key is down starts with the key up, and all copies play on together.
TEST(FloorPiano, CopiesMadeWhileAKeyIsDownPlayOnInStep) {
    Visit house("Playroom");
    house.Tap("PianoKey_A");
    std::vector<int> before = house.Indices();
    house.ScrollUnits(16);  // with the glide, about a copy's width: a mat is in view again
    ASSERT_NE(house.Indices(), before) << "new copies were made";
    house.game.StepSeconds(0.5);
    auto keys = Versions<FloorPianoKey>(house, "PianoKey_A");
    ASSERT_EQ(keys.size(), 3u);
    for (auto* k : keys) EXPECT_FALSE(Lit(k));
    // The version that is on screen between the room buttons along the bottom.
    engine::GameObject* seen = nullptr;
    for (auto* k : keys) {
        float x = Visit::TouchPoint(k->gameObject()).x;
        if (x > 500 && x < 1000) seen = k->gameObject();
    }
    ASSERT_NE(seen, nullptr);
    House::Audio().ClearCalls();
    house.input.Tap(Visit::TouchPoint(seen));
    house.game.StepFrames(5);
    for (auto* k : keys) EXPECT_TRUE(Lit(k));
    EXPECT_EQ(House::Started("PianoKey_A"), 1);
}

// The press is a routine, stopped when the room is hidden for a minigame: the key must not come back
// stuck down (lit and deaf to taps).
TEST(FloorPiano, AKeyDownWhenTheRoomIsHiddenIsUpWhenItComesBack) {
    Visit house("Playroom");
    auto keys = Versions<FloorPianoKey>(house, "PianoKey_G");
    house.Tap("PianoKey_G");
    ASSERT_TRUE(Lit(keys.front()));
    house.Room()->gameObject()->SetActive(false);
    house.game.StepSeconds(1);
    house.Room()->gameObject()->SetActive(true);
    house.game.StepFrames(2);
    for (auto* k : keys) {
        EXPECT_FALSE(Lit(k));
        EXPECT_FALSE(k->keyIsBusy);
    }
    House::Audio().ClearCalls();
    house.Tap("PianoKey_G");
    EXPECT_EQ(House::Started("PianoKey_G"), 1);
}

TEST(ClamShell, TheSalonChairShowsExactlyWhileTheShellIsOpenInEveryCopy) {
    Visit house("Bathroom");
    auto shells = Versions<ClamShellEvent>(house, "ClamShell");
    ASSERT_EQ(shells.size(), 3u);
    auto chairsShown = [&](bool shown) {
        for (auto* s : shells) {
            EXPECT_EQ(s->isOpen, shown);
            EXPECT_EQ(s->salonChair->activeSelf(), shown);
        }
    };
    chairsShown(false);
    house.Tap("ClamShell");
    chairsShown(true);
    house.game.StepSeconds(1.1);  // out of the double-tap window
    EXPECT_EQ(ArtOf(house.Middle("ClamShellArt"))->name(), "Bathroom_ClamShell_Open");
    house.Tap("ClamShell");
    chairsShown(false);
    EXPECT_EQ(ArtOf(house.Middle("ClamShellArt"))->name(), "Bathroom_ClamShell_Closed");
    house.game.StepSeconds(1.1);

    // Open, then scroll until copies are made and destroyed: the new copies are open with their chair,
    // and the next tap closes them all.
    house.Tap("ClamShell");
    std::vector<int> before = house.Indices();
    house.ScrollUnits(30);
    ASSERT_NE(house.Indices(), before) << "new copies were made";
    shells = Versions<ClamShellEvent>(house, "ClamShell");
    ASSERT_EQ(shells.size(), 3u);
    chairsShown(true);
    house.game.StepSeconds(1.1);
    house.Tap("ClamShell");
    chairsShown(false);
}

TEST(PirateShip, ATapSailsTheShipAcrossTheTubOnceWithOneToot) {
    Visit house("Bathroom");
    int mid = house.MiddleIndex();
    engine::GameObject* ship = house.InCopy(mid, "PirateShip");
    auto* walker = ship->GetComponent<SplineWalker>();
    engine::Vector3 home = ship->transform()->position();
    engine::Sprite* tub = ArtOf(house.InCopy(mid, "Bathtub"));

    House::Audio().ClearCalls();
    house.TapBox(ship);
    EXPECT_TRUE(walker->isMoving);
    EXPECT_EQ(House::Started("ShipHorn"), 1);
    EXPECT_EQ(ArtOf(house.InCopy(mid, "Bathtub")), tub) << "the tap is the ship's, not the tub's";
    for (auto& c : house.Room()->ActiveInstances())
        if (c.index != mid) {
            EXPECT_FALSE(house.InCopy(c.index, "PirateShip")->GetComponent<SplineWalker>()->isMoving);
        }

    // Half-way it is across the tub; a tap on it there does nothing more.
    house.game.StepSeconds(2.9);
    EXPECT_GT(Distance(ship->transform()->position(), home), 2.0f);
    house.TapBox(ship);
    EXPECT_EQ(House::Started("ShipHorn"), 1);
    house.game.StepSeconds(3.2);
    EXPECT_FALSE(walker->isMoving);
    EXPECT_LT(Distance(ship->transform()->position(), home), 1e-3f) << "the trip ends back where it began";

    // After the trip, a tap starts it again from the beginning.
    house.TapBox(ship);
    EXPECT_TRUE(walker->isMoving);
    EXPECT_LT(walker->progress, 0.05f);
    EXPECT_EQ(House::Started("ShipHorn"), 2);
}

TEST(PirateShip, ASailingShipStaysOnItsOwnCopysTubWhileTheRoomScrolls) {
    Visit house("Bathroom");
    engine::GameObject* ship = house.Middle("PirateShip");
    auto* walker = ship->GetComponent<SplineWalker>();
    house.TapBox(ship);
    ASSERT_TRUE(walker->isMoving);
    house.ScrollUnits(6);
    ASSERT_TRUE(walker->isMoving);
    EXPECT_LT(Distance(ship->transform()->position(), OnPath(walker, walker->progress)), 1e-3f);
    // The tub it sails on moved with the room.
    engine::Vector3 tub = walker->holderTransform->position();
    EXPECT_LT(std::fabs(ship->transform()->position().x - tub.x), 2.0f);
}

TEST(PirateShip, WithoutASoundItLogsAndStaysStill) {
    Visit house("Bathroom");
    engine::GameObject* ship = house.Middle("PirateShip");
    auto* pirate = ship->GetComponent<PirateShip>();
    pirate->sound.clear();
    engine::Vector3 home = ship->transform()->position();
    std::vector<std::string> errors;
    int sink = engine::Log::AddSink([&](const engine::LogRecord& r) {
        if (r.level == engine::LogLevel::Error) errors.push_back(r.text);
    });
    house.TapBox(ship);
    house.TapBox(ship);
    house.game.StepSeconds(1);
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(ship->GetComponent<SplineWalker>()->isMoving);
    EXPECT_LT(Distance(ship->transform()->position(), home), 1e-4f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("sound"), std::string::npos);
    EXPECT_NE(errors.front().find("PirateShip"), std::string::npos);
}

TEST(BalloonPump, APumpBlowsUpABalloonThatThenFloatsOffItsPathWhileANewOneWaits) {
    Visit house("Craftroom");
    auto pumped = Versions<CraftroomBalloon>(house, "PumpBalloon");
    auto floating = Versions<SplineWalker>(house, "FloatingBalloon");
    ASSERT_EQ(pumped.size(), 3u);
    ASSERT_EQ(floating.size(), 3u);
    for (auto* w : floating) EXPECT_FALSE(w->GetComponent<engine::SpriteRenderer>()->enabled());

    House::Audio().ClearCalls();
    house.Tap("BalloonPump");
    EXPECT_EQ(House::Started("BalloonPump"), 1);
    for (auto* p : pumped) EXPECT_TRUE(p->gameObject()->activeSelf()) << "blown up in every copy";
    for (auto* w : floating) EXPECT_FALSE(w->isMoving);

    house.game.StepSeconds(1.0);
    for (auto* p : pumped) EXPECT_FALSE(p->gameObject()->activeSelf());
    for (auto* w : floating) {
        EXPECT_TRUE(w->isMoving);
        EXPECT_TRUE(w->GetComponent<engine::SpriteRenderer>()->enabled());
        EXPECT_LT(Distance(w->transform()->position(), OnPath(w, w->progress)), 1e-3f) << "on its path, not at 999";
    }
    EXPECT_TRUE(house.Middle("WaitingBalloon")->activeInHierarchy());

    // It rises; a new balloon pumped meanwhile hides it and, once blown up, floats from the start again.
    SplineWalker* mine = house.InCopy(house.MiddleIndex(), "FloatingBalloon")->GetComponent<SplineWalker>();
    house.game.StepSeconds(1.5);
    float risen = mine->transform()->position().y;
    EXPECT_GT(risen, OnPath(mine, 0).y + 2);
    house.Tap("BalloonPump");
    EXPECT_FALSE(mine->GetComponent<engine::SpriteRenderer>()->enabled());
    house.game.StepSeconds(1.0);
    EXPECT_TRUE(mine->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_LT(mine->transform()->position().y, risen);
    house.game.StepSeconds(5);
    EXPECT_FALSE(mine->isMoving);
    EXPECT_LT(Distance(mine->transform()->position(), OnPath(mine, 1)), 1e-3f) << "gone off the top";
}

TEST(PaperPlane, ATapFliesThePlaneNoseFirstAroundItsLoopAndHomeAgain) {
    Visit house("Craftroom");
    engine::GameObject* plane = house.Middle("CraftroomPaperPlane");
    auto* walker = plane->GetComponent<SplineWalker>();
    engine::Vector3 home = plane->transform()->position();
    auto heading = [&] {
        engine::Vector3 nose = plane->transform()->localRotation() * engine::Vector3{1, 0, 0};
        return std::atan2(nose.y, nose.x) * engine::Mathf::Rad2Deg;
    };
    float rest = heading();

    house.TapBox(plane);
    ASSERT_TRUE(walker->isMoving);
    house.game.StepSeconds(1.2);
    engine::Vector3 d = walker->spline->GetDirection(walker->progress);
    EXPECT_NEAR(heading(), std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - 45, 0.1f);
    EXPECT_GT(plane->transform()->position().y, home.y + 2);
    float progress = walker->progress;
    house.TapBox(plane);  // where it was: it has flown on, and a tap on it mid-flight changes nothing
    EXPECT_GT(walker->progress, progress);

    house.game.StepSeconds(4);
    EXPECT_FALSE(walker->isMoving);
    EXPECT_LT(Distance(plane->transform()->position(), home), 1e-3f);
    EXPECT_NEAR(heading(), rest, 0.5f) << "lands level, as it was";
}
