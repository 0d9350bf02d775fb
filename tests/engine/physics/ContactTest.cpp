// Trigger and collision callbacks: body types, depth ranges, child colliders, pending destruction and
// the layer collision matrix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PhysicsTestUtil.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"

using namespace engine;
using namespace phystest;

namespace {

// Each side's type is read only when its HasBody flag is true; without a body the collider is
// static, and the type in the row just fills the field.
struct TriggerCase {
    const char* name;
    bool triggerHasBody;
    RigidbodyType triggerType;
    bool otherHasBody;
    RigidbodyType otherType;
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class TriggerBodies : public ::testing::TestWithParam<TriggerCase> {};

// A trigger moved by its transform over another collider and away again, whatever the bodies.
TEST_P(TriggerBodies, EnterStayEveryStepExit) {
    const TriggerCase& tc = GetParam();
    engine::testing::Game game;
    Physics::SetGravity({0, 0});
    // The zone starts 5 units away so that the first steps can show that no callback comes before
    // an overlap.
    GameObject* zone = Box("Zone", {-5, 0, 0}, {1, 1}, true);
    if (tc.triggerHasBody) Body(zone, tc.triggerType);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* thing = Box("Thing", {0, 0, 0});
    if (tc.otherHasBody) Body(thing, tc.otherType);
    auto* thingLog = thing->AddComponent<ContactLog>();

    Steps(game, 2);
    EXPECT_TRUE(zoneLog->events.empty());
    // The zone now spans -0.3 to 0.7 and overlaps the thing's -0.5 to 0.5. Gravity is off, so even
    // a dynamic zone stays where it is put.
    zone->transform()->SetPosition({0.2f, 0, 0});
    Steps(game, 3);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"TriggerEnter Thing"});
    EXPECT_EQ(thingLog->events, std::vector<std::string>{"TriggerEnter Zone"});
    EXPECT_EQ(zoneLog->triggerStays, 3);  // the entering step included
    EXPECT_EQ(thingLog->triggerStays, 3);
    zone->transform()->SetPosition({5, 0, 0});
    // The step that finds the pair apart reports the exit without another stay, so the count
    // remains 3.
    Steps(game, 2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerEnter Thing", "TriggerExit Thing"}));
    EXPECT_EQ(thingLog->events, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
    EXPECT_EQ(zoneLog->triggerStays, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerBodies,
    ::testing::Values(TriggerCase{"KinematicOverStatic", true, RigidbodyType::Kinematic, false, RigidbodyType::Static},
                      TriggerCase{"StaticOverStatic", false, RigidbodyType::Static, false, RigidbodyType::Static},
                      TriggerCase{"StaticBodyOverKinematic", true, RigidbodyType::Static, true, RigidbodyType::Kinematic},
                      TriggerCase{"DynamicOverStatic", true, RigidbodyType::Dynamic, false, RigidbodyType::Static}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger pair is heard when either side listens, whichever of them is the trigger; triggers that
// nobody hears (the quiet pieces) still reach a listener that overlaps them.
TEST(Contacts, ATriggerPairIsHeardFromWhicheverSideListens) {
    struct Case {
        const char* name;
        bool otherIsTrigger, zoneListens, otherListens;
    };
    // Exactly one side listens in each row, so a pair dropped because the other side is deaf would
    // show up as a missing event.
    for (Case c : {Case{"solid hears", false, false, true}, Case{"trigger hears", false, true, false},
                   Case{"other trigger hears", true, false, true}}) {
        SCOPED_TRACE(c.name);
        // A new game for each row starts with no objects left from the row before.
        engine::testing::Game game;
        Physics::SetGravity({0, 0});
        // These have no body and no listener, and they sit where the zone will arrive. The thing
        // overlaps them from the first step, while the zone meets them in the same step as the
        // thing.
        for (int i = 0; i < 3; ++i) Box("Quiet", {0, 0, 0}, {1, 1}, true);
        GameObject* zone = Box("Zone", {-5, 0, 0}, {1, 1}, true);
        Body(zone, RigidbodyType::Kinematic);
        GameObject* thing = Box("Thing", {0, 0, 0}, {1, 1}, c.otherIsTrigger);
        ContactLog* zoneLog = c.zoneListens ? zone->AddComponent<ContactLog>() : nullptr;
        ContactLog* thingLog = c.otherListens ? thing->AddComponent<ContactLog>() : nullptr;
        Steps(game, 2);
        zone->transform()->SetPosition({0.2f, 0, 0});
        Steps(game, 2);
        const std::vector<std::string> quiet(3, "TriggerEnter Quiet");
        // Order matters in this comparison: the three quiet pieces come first, then the named
        // object. The quiet pieces share one name, so their order among themselves doesn't show.
        auto heard = [&](const char* name) {
            std::vector<std::string> want = quiet;
            want.push_back(std::string("TriggerEnter ") + name);
            return want;
        };
        if (zoneLog) {
            EXPECT_EQ(zoneLog->events, heard("Thing"));
        }
        if (thingLog) {
            EXPECT_EQ(thingLog->events, heard("Zone"));
        }
    }
}

TEST(Contacts, DepthRangesKeepACarriedObjectOutOfContacts) {
    engine::testing::Game game;
    GameObject* floor = Box("Floor", {0, 0, 0}, {20, 1});
    GameObject* zone = Box("Zone", {0, 2, 0}, {4, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // Carried over the room at z -10 (depth 1: [-10.5, -9.5]); the room's objects are at [-0.5, 0.5].
    GameObject* carried = Box("Carried", {0, 3, -10}, {0.5f, 0.5f});
    Body(carried);
    auto* carriedLog = carried->AddComponent<ContactLog>();
    // At x 3 this box spans 2.75 to 3.25, beside the zone's -2 to 2, so it can land without adding
    // events to the zone's log.
    GameObject* resting = Box("Resting", {3, 3, 0}, {0.5f, 0.5f});
    Body(resting);
    Steps(game, 100);
    // Two seconds of free fall take it far below the floor, so -2 leaves plenty of margin.
    EXPECT_LT(carried->transform()->position().y, -2.0f) << "fell through the floor of another depth";
    EXPECT_NEAR(carried->transform()->position().z, -10.0f, 1e-5f);
    EXPECT_TRUE(carriedLog->events.empty());
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_NEAR(resting->transform()->position().y, 0.75f, 0.05f) << "landed on the floor at its own depth";
    ASSERT_FALSE(floor->GetComponent<BoxCollider>() == nullptr);

    // Put down at z 0 inside the zone: it lands, and the zone sees it.
    carried->transform()->SetPosition({0, 2, 0});
    // Moving the transform doesn't stand in for stopping the body: after two seconds it was
    // falling at almost 20 units a second, and this drop has to start from rest.
    carried->GetComponent<Rigidbody>()->SetVelocity({0, 0});
    Steps(game, 60);
    EXPECT_NEAR(carried->transform()->position().y, 0.75f, 0.05f);
    // The box lands with its top at 0.75 + 0.25 = 1, level with the zone's lower edge. The test
    // expects that to count as still inside, so changing either size or position could add an exit
    // here.
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"TriggerEnter Carried"});
    EXPECT_EQ(carriedLog->events, (std::vector<std::string>{"TriggerEnter Zone", "CollisionEnter Floor"}));
}

TEST(Contacts, ChildColliderReportsItsOwnObjectToBothObjects) {
    engine::testing::Game game;
    GameObject* floor = Box("Floor", {0, 0, 0}, {20, 1});
    auto* floorLog = floor->AddComponent<ContactLog>();
    // The cart has no collider of its own. Whatever its log receives comes through its body from
    // the wheel below it.
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({0, 2, 0});
    Rigidbody* rb = Body(cart);
    auto* cartLog = cart->AddComponent<ContactLog>();
    GameObject* wheel = Box("Wheel", {0, 0, 0}, {0.5f, 0.5f});
    // The wheel joins after the body exists, so the collider has to find its body when the parent
    // changes. Its local position is set afterwards and puts it 0.5 below the cart's origin.
    wheel->transform()->SetParent(cart->transform(), false);
    wheel->transform()->SetLocalPosition({0.5f, -0.5f, 0});
    auto* wheelLog = wheel->AddComponent<ContactLog>();
    Steps(game, 80);

    EXPECT_EQ(wheel->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(floorLog->events, std::vector<std::string>{"CollisionEnter Wheel"});
    EXPECT_EQ(cartLog->events, std::vector<std::string>{"CollisionEnter Floor"});
    EXPECT_EQ(wheelLog->events, std::vector<std::string>{"CollisionEnter Floor"});
    // The first entry is read next, so the test stops here if it isn't there.
    ASSERT_EQ(floorLog->enters.size(), 1u);
    // Seen from the floor, collider is the object that was met and otherCollider is the floor
    // itself. The normal and the relative velocity follow the same direction, from the met object
    // to the receiver, so both point down here.
    const Collision& c = floorLog->enters[0];
    EXPECT_EQ(c.collider.get(), wheel->GetComponent<BoxCollider>());
    EXPECT_EQ(c.otherCollider.get(), floor->GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody.get(), rb);
    EXPECT_EQ(c.otherRigidbody.get(), nullptr);
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_LT(c.contacts[0].normal.y, -0.9f) << "from the wheel towards the floor";
    EXPECT_LT(c.relativeVelocity.y, -2.0f) << "the wheel was falling onto the floor";
    // The cart settles with the wheel on the floor, so the cart's origin is above it.
    EXPECT_NEAR(cart->transform()->position().y, 1.25f, 0.05f);
}

// Destroys whatever enters its trigger from inside the callback, while contacts of the same step
// may still be waiting to be reported.
class Destroyer : public Behaviour {
    ENGINE_OBJECT_INLINE(Destroyer, Behaviour)
public:
    void OnTriggerEnter(Collider* other) override { Destroy(other->gameObject()); }
};

// Counts stays as well as enters. A pair that is already overlapping sends no new enter, so
// without the stays silence after Destroy would prove nothing.
class Ear : public Behaviour {
    ENGINE_OBJECT_INLINE(Ear, Behaviour)
public:
    // Static, so the count can still be read after the component is gone. It also outlives the
    // test's game and has to be reset by hand.
    static inline int heard = 0;
    void OnTriggerEnter(Collider*) override { ++heard; }
    void OnTriggerStay(Collider*) override { ++heard; }
};

TEST(Contacts, ObjectsPendingDestructionGetNoCallbacks) {
    engine::testing::Game game;
    Physics::SetGravity({0, 0});
    // Two zones side by side overlap the same apple; the first to hear of it destroys it.
    GameObject* mouth = Box("Mouth", {-0.6f, 0, 0}, {1, 1}, true);
    mouth->AddComponent<Destroyer>();
    // The apple at 0 spans -0.25 to 0.25 and reaches both the mouth, which ends at -0.1, and the
    // table, which starts at 0.1. The mouth is made first, and the test depends on it hearing
    // first.
    GameObject* table = Box("Table", {0.6f, 0, 0}, {1, 1}, true);
    auto* tableLog = table->AddComponent<ContactLog>();
    GameObject* apple = Box("Apple", {10, 0, 0}, {0.5f, 0.5f});
    Body(apple, RigidbodyType::Kinematic);
    // The apple's own log disappears with it, so its callbacks are copied to a list that is still
    // there after the frame.
    std::vector<std::string> appleHeard;
    apple->AddComponent<ContactLog>()->sink = &appleHeard;
    Steps(game, 1);

    apple->transform()->SetPosition({0, 0, 0});
    // One frame holds both the contact callbacks and the deferred destroy, so the apple is already
    // gone when this returns.
    game.Step(0.02);
    // The destroy is deferred to the end of the frame; until then the apple gets nothing and is
    // reported to nobody else.
    EXPECT_TRUE(appleHeard.empty());
    EXPECT_TRUE(tableLog->events.empty());
    EXPECT_EQ(GameObject::Find("Apple"), nullptr);
    Steps(game, 2);
    EXPECT_TRUE(tableLog->events.empty()) << "a destroyed collider leaves without an exit";

    // A behaviour that is itself pending destruction hears nothing either.
    mouth->GetComponent<Destroyer>()->SetEnabled(false);
    // The destroyer was switched off above, so the pear survives and keeps overlapping the table
    // for the next two frames.
    GameObject* pear = Box("Pear", {0, 0, 0}, {0.5f, 0.5f});
    Body(pear, RigidbodyType::Kinematic);
    auto* ear = table->AddComponent<Ear>();
    game.Step(0.02);
    EXPECT_GT(Ear::heard, 0);
    Ear::heard = 0;
    // The ear stays alive until the end of the next frame, so that frame's physics runs with the
    // component present but pending.
    Destroy(ear);
    game.Step(0.02);
    EXPECT_EQ(Ear::heard, 0);
}

// Neither object has a body, and they overlap from the first step. Unlike a destroyed collider, a
// disabled one still has its object, so the zone gets a named exit.
TEST(Contacts, DisablingAColliderEndsItsPairsWithAnExit) {
    engine::testing::Game game;
    Physics::SetGravity({0, 0});
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Box("Ball", {0, 0, 0});
    Steps(game, 1);
    ball->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(game, 1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
}

TEST(Contacts, LayerCollisionMatrix) {
    engine::testing::Game game;
    int floorLayer = LayerMask::NameToLayer("Floor");
    int characters = LayerMask::NameToLayer("Characters");
    // Both numbers are used as layer indices and one as a shift count, so a name that isn't found
    // must stop the test here.
    ASSERT_GE(floorLayer, 0);
    ASSERT_GE(characters, 0);
    GameObject* floor = Box("Floor", {0, 0, 0}, {20, 1});
    floor->layer = floorLayer;
    GameObject* zone = Box("Zone", {0, 2, 0}, {4, 2}, true);
    // The zone shares the floor's layer, so one ignored pair has to silence both the collision and
    // the trigger for the hero.
    zone->layer = floorLayer;
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* hero = Box("Hero", {0, 3, 0}, {0.5f, 0.5f});
    hero->layer = characters;
    Body(hero);
    // The prop stays on its default layer and serves as the control: it must land while the hero
    // falls through. At x 3 it is clear of the zone, whose log therefore speaks for the hero
    // alone.
    GameObject* prop = Box("Prop", {3, 3, 0}, {0.5f, 0.5f});
    Body(prop);

    Physics::IgnoreLayerCollision(floorLayer, characters);
    // The layers are asked for in the opposite order from the call above, because the setting has
    // to hold both ways.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(characters, floorLayer));
    EXPECT_EQ(Physics::GetLayerCollisionMask(characters) & (1 << floorLayer), 0);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, floorLayer));
    Steps(game, 100);
    EXPECT_LT(hero->transform()->position().y, -2.0f);
    EXPECT_NEAR(prop->transform()->position().y, 0.75f, 0.05f);
    EXPECT_TRUE(zoneLog->events.empty());

    // Turned back on at run time: the next one lands.
    Physics::IgnoreLayerCollision(floorLayer, characters, false);
    hero->transform()->SetPosition({0, 2, 0});
    // Clears the speed from the two-second fall so that the second drop starts from rest.
    hero->GetComponent<Rigidbody>()->SetVelocity({0, 0});
    Steps(game, 60);
    EXPECT_NEAR(hero->transform()->position().y, 0.75f, 0.05f);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"TriggerEnter Hero"});
}

TEST(Contacts, LayerMatrixStartsFromTheProjectSettings) {
    namespace fs = std::filesystem;
    engine::testing::Game game;
    fs::path root = fs::path(game.dataDir()) / "assets";
    // An output stream doesn't create missing folders, so they have to exist before the file is
    // opened.
    fs::create_directories(root / "settings");
    // A layer's number is its place in the list, which makes Floor 8 and Characters 9. The
    // temporary stream closes at the end of this statement, so the text is on disk before the
    // settings are reloaded. The second pair names a layer that isn't in the list.
    std::ofstream(root / "settings" / "Project.json")
        << R"({"layers": ["Default", "", "", "", "", "UI", "", "", "Floor", "Characters"],
               "ignoredCollisions": [["Floor", "Characters"], ["Floor", "Clouds"]]})";
    Resources::SetRoot(root.string());
    ProjectSettings::Reload();
    // The capture begins after the reload, so the expected error has to come from the matrix being
    // built on the first query below. The bad pair must not cost the good one its effect.
    LogCapture logs;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "unknown layer \"Clouds\""));
}

TEST(Contacts, CollisionEnterAndExitWithTheOtherCollider) {
    engine::testing::Game game;
    GameObject* floor = Box("Floor", {0, 0, 0}, {20, 1});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 2, 0});
    ball->AddComponent<CircleCollider>()->SetRadius(0.25f);
    Rigidbody* rb = Body(ball);
    auto* log = ball->AddComponent<ContactLog>();
    // The ball falls 1.25 before touching, which takes about half a second and ends at about 4.9
    // units a second. The rest of the 60 steps are left for collecting stays.
    Steps(game, 60);
    ASSERT_EQ(log->events, std::vector<std::string>{"CollisionEnter Floor"});
    // Here the ball is the receiver, so the body fields are the reverse of the floor's view: the
    // met floor has none and the other one is the ball's.
    EXPECT_EQ(log->enters[0].rigidbody.get(), nullptr);
    EXPECT_EQ(log->enters[0].otherRigidbody.get(), rb);
    EXPECT_GT(log->enters[0].contacts[0].normal.y, 0.9f) << "from the floor towards the ball";
    EXPECT_GT(log->enters[0].relativeVelocity.y, 4.0f) << "the floor's velocity minus the falling ball's, at impact";
    EXPECT_GT(log->collisionStays, 10);
    // At 8 units a second upwards the ball rises about 0.74 in five steps, enough to end the
    // contact without coming back down to make a second one.
    rb->SetVelocity({0, 8});
    Steps(game, 5);
    EXPECT_EQ(log->events, (std::vector<std::string>{"CollisionEnter Floor", "CollisionExit Floor"}));
    (void)floor;
}

}  // namespace

// A body with another body hanging below it in the hierarchy (an item held in a hand) is never pushed by
// it, whatever their overlap; the hanging body still meets everything else.
TEST(Physics, ABodyIsNotPushedByABodyHangingBelowIt) {
    engine::testing::Game game;
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {40, 1});
    (void)floor;
    // The floor's top is at 0 and the holder is 2 high, so it starts at rest with its centre at 1.
    // Any sideways movement later must come from the item.
    GameObject* holder = Box("Holder", {0, 1, 0}, {1.6f, 2});
    Body(holder);
    GameObject* item = Box("Item", {0.6f, 0.6f, 0}, {1, 1});
    item->transform()->SetParent(holder->transform());
    Body(item, RigidbodyType::Kinematic);
    GameObject* loose = Box("Loose", {3, 1, 0}, {1, 1});  // the same overlap without the hierarchy
    Body(loose);
    // Its left edge is at 3.1 and the loose box's right edge is at 3.5, so separating them moves
    // the loose box from 3 to about 2.6. This shows that such an overlap does push when no
    // hierarchy joins the two.
    GameObject* pusher = Box("Pusher", {3.6f, 0.6f, 0}, {1, 1});
    Body(pusher, RigidbodyType::Kinematic);
    Steps(game, 100);
    EXPECT_NEAR(holder->transform()->position().x, 0, 1e-3f);
    EXPECT_NEAR(holder->transform()->position().y, 1, 0.05f);
    EXPECT_LT(loose->transform()->position().x, 2.9f) << "a body that is not below is pushed as before";

    GameObject* dropped = Box("Dropped", {0.6f, 3, 0}, {0.5f, 0.5f});
    Body(dropped);
    Steps(game, 100);
    EXPECT_GT(dropped->transform()->position().y, 1.3f) << "lands on the hanging item";
}
