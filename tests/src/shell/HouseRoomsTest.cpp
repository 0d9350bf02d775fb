// The shipped rooms played end to end: a row a room, each loaded from its scene file and played with a
// finger (scrolling, carrying, throwing, tapping, long-pressing the wall), on pinned dates for the seasons.
// Tests of what only one room has (the bins' lids, the music room's radio and records) follow the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "HouseTestUtil.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/SpineRig.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/interaction/MoveableObject.h"
#include "src/shell/music/Radio.h"
#include "src/shell/music/RecordPlayer.h"
#include "src/shell/seasonal/SeasonalEventItem.h"
#include "src/shell/walls/WallSwappingEvent.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using housetest::Visit;

namespace {

// Rows are filled by position and may stop early, the rest taking the defaults. To reach a late
// field a row has to spell out those before it, as FairyLights does with false, nullptr, nullptr
// ahead of its final true.
struct PropRow {
    const char* prop;
    const char* sprite;               // what every version shows after one tap; nullptr: it keeps its sprite
    // False leaves the particles unchecked; it does not say that the prop has none.
    bool particles = false;           // the tap plays the prop's particles
    // Checked both ways by counting movable things: true demands exactly three more after the tap,
    // false demands that the number stays the same.
    bool spawns = false;              // the tap also drops something new into every copy
    // May stay nullptr when spawns is true, as for ClamShell. Then only the count is checked, and
    // not the name or the landing.
    const char* spawned = nullptr;    // ... by that name
    const char* shows = nullptr;      // a part of the prop that comes on with the tap
    // False means that the second tap is not tried, which says nothing about what it would do.
    bool back = false;                // a second tap puts the sprite back
};

// One row feeds all the table tests, so a new room gets the whole set by adding its row. The names
// have to match the objects in the scene exactly, since they are looked up by name.
struct RoomRow {
    // Also the RoomNames enumerator and the tail of the music name, so Kitchen must play
    // Music_Kitchen.
    const char* room;
    std::vector<PropRow> props;
    const char* thrown;     // something to throw, clear of the characters
    const char* character;  // who is given things
    // The loose item in the room. It need not share its name with the child shown on the head: in
    // the Craftroom, Glasses brings up PipeCleanerGasses.
    const char* wearable;
    const char* wornChild;  // the character's hidden wearable that shows once worn
    // Must hold at least one name, because the test of standing still takes the first. More than
    // two could not be held, as a character has two hands and takes one thing in each.
    std::vector<const char*> held;  // things for its hands
    // There must be exactly one of these in each copy, or the count of three before the meal
    // fails.
    const char* food;
};

// A shipped room without a row here is reported by the first test below.
const RoomRow kRooms[] = {
    {"Kitchen",
     {{"Cupboard", "Kitchen_Cupboard_Open"},
      {"Toaster", "Kitchen_Toaster_On"},
      {"Kettle", "Kitchen_Kettle_On"},
      {"Oven", "Kitchen_Oven_On"},
      {"Sink", "Kitchen_Sink_On"},
      {"Lamp", "Kitchen_Lamp_On"},
      {"Bin", "Kitchen_Bin_Open"}},
     "Carrot", "Tolla", "PirateHat", "PirateHat", {"Spoon"}, "Apple"},
    {"Bathroom",
     {{"Bathtub", "Bathroom_Bathtub_Full"},
      {"Toilet", "Bathroom_Toilet_Open"},
      {"Sink", "Bathroom_Sink_On"},
      {"Mirror", "Bathroom_Mirror_Foggy"},
      {"ClamShell", "Bathroom_ClamShell_Open", false, true},
      {"Lamp", "Bathroom_Lamp_On"},
      {"Bin", "Bathroom_Bin_Open"}},
     "ToyWhale", "Finnet", "ShutterShades", "ShutterShades", {"Sponge"}, "IceCream"},
    {"Craftroom",
     {{"PaintPots", "Craftroom_PaintPots_Open"},
      {"Lamp", "Craftroom_Lamp_On"},
      {"Easel", "Craftroom_Easel_Sketch"},
      {"GlitterJar", "Craftroom_GlitterJar_Shaken"},
      {"Toolbox", "Craftroom_Toolbox_Open"},
      {"Bin", "Craftroom_Bin_Open"}},
     "CrayonRed", "Cratey", "Glasses", "PipeCleanerGasses", {"Paintbrush"}, "Cookie"},
    {"FairyGarden",
     {{"FairyDoor", "FairyGarden_FairyDoor_Open", true, true, "Ladybird(Clone)"},
      {"FairyLights", "FairyGarden_FairyLights_On", true, false, nullptr, nullptr, true},
      {"GlowMushroom", "FairyGarden_GlowMushroom_On", true, true, nullptr, nullptr, true},
      {"Pond", "FairyGarden_Pond_Ripple", true, false, nullptr, nullptr, true},
      {"Lantern", "FairyGarden_Lantern_On", true, false, nullptr, nullptr, true},
      {"Bin", "FairyGarden_Bin_Open", false, false, nullptr, nullptr, true}},
     "Pebble", "Petalwing", "FlowerCrown", "FlowerCrown", {"Pinecone", "Pebble"}, "Acorn"},
    {"MusicRoom",
     {{"Piano", nullptr, true},
      {"Speaker", "MusicRoom_Speaker_On", true, false, nullptr, nullptr, true},
      {"DrumKit", nullptr, true},
      {"DiscoBall", "MusicRoom_DiscoBall_On", true, false, nullptr, nullptr, true},
      {"Bin", "MusicRoom_Bin_Open", false, false, nullptr, nullptr, true}},
     "Maracas", "DJBopple", "Headphones", "Headphones", {"Microphone", "Maracas"}, "Cookie"},
    {"Playroom",
     {{"ToyBox", "Playroom_ToyBox_Open", true, true, "SurpriseBlock(Clone)"},
      {"JackInTheBox", "Playroom_JackInTheBox_Open", true, false, nullptr, nullptr, true},
      {"Rocket", "Playroom_Rocket_On", true, false, nullptr, nullptr, true},
      {"Lamp", "Playroom_Lamp_On", true, false, nullptr, nullptr, true},
      {"Bin", "Playroom_Bin_Open", false, false, nullptr, nullptr, true}},
     "Dino", "Vroomie", "SpaceHat", "SpaceHat", {"Block_Blue", "Dino"}, "Cookie"},
    {"Bedroom",
     {{"Wardrobe", "Bedroom_Wardrobe_Open", false, true},
      {"Clock", nullptr},
      {"Lamp", "Bedroom_Lamp_On"},
      {"Projector", "Bedroom_Projector_On", false, false, nullptr, "Beam"},
      {"Curtains", "Bedroom_Curtains_Closed"},
      {"Bin", "Bedroom_Bin_Open"}},
     "BookGreen", "Tolla", "Headband", "FluffyHeadband", {"AlarmClock"}, "Cookie"},
};

// What the prop shows: its interactive object's sprite (the art may be on a child), else its own renderer's.
std::string SpriteOf(engine::GameObject* go) {
    // The interactive object is asked first. If there is none, or it has no sprite, the object's
    // own renderer answers, and if that fails too the result is an empty string.
    if (auto* io = go->GetComponent<InteractiveObject>())
        if (engine::Sprite* s = io->GetSprite()) return s->name();
    auto* r = go->GetComponent<engine::SpriteRenderer>();
    return r && r->sprite ? r->sprite->name() : "";
}

// Used only as the message of a failed check, to show which errors were logged. Records of other
// levels are left out.
std::string Errors(const engine::LogCapture& log) {
    std::string out;
    for (auto& r : log.Records())
        if (r.level == engine::LogLevel::Error) out += r.text + "\n";
    return out;
}

}  // namespace

// Works in one direction: each shipped room needs a row, but a row whose room is not shipped goes
// unnoticed here. Being an EXPECT, it names all uncovered rooms in one run.
TEST(HouseRooms, EveryBuiltRoomHasARow) {
    for (const std::string& room : housetest::ShippedRooms())
        EXPECT_TRUE(std::any_of(std::begin(kRooms), std::end(kRooms), [&](const RoomRow& r) { return room == r.room; }))
            << room;
}

TEST(HouseRooms, EachRoomLoadsCleanlyAsThreeCopiesWithItsMusicAndContent) {
    for (const RoomRow& row : kRooms) {
        SCOPED_TRACE(row.room);
        // The capture begins before the room is opened, so that errors from loading are counted.
        engine::LogCapture log;
        Visit v(row.room);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << Errors(log);
        ASSERT_NE(v.Room(), nullptr);
        EXPECT_EQ(v.Room()->roomName, *engine::EnumParse<RoomNames>(row.room));
        // The room opens with its middle copy at 0 and one neighbour on either side.
        EXPECT_EQ(v.Indices(), (std::vector<int>{-1, 0, 1}));
        EXPECT_FLOAT_EQ(v.Room()->backgroundWidth, 20.0f);
        EXPECT_EQ(Visit::Music(), std::string("Music_") + row.room) << "the room's own tune";

        // Enough to play with in every copy: movable things resting on something, characters on the floor.
        for (auto& c : v.Room()->ActiveInstances()) {
            // Searched copy by copy, so a well-filled copy cannot make up for a bare one: each
            // needs eight movable things and a character of its own.
            auto movables = c.instance->GetComponentsInChildren<MoveableObject>();
            EXPECT_GE(movables.size(), 8u);
            for (auto* m : movables) {
                // No frames are stepped in this test after the visit is built, so things must
                // already be at rest when the room opens.
                EXPECT_EQ(m->State(), InteractionState::None) << m->gameObject()->name << " is at rest";
                EXPECT_GE(m->GetSortingOrder(), InteractiveObject::kRestOrder) << m->gameObject()->name;
            }
            auto rigs = c.instance->GetComponentsInChildren<SpineRig>();
            EXPECT_GE(rigs.size(), 1u);
            // The floor is at y = -3 and a character's position is at its feet, so standing means
            // a height within 0.1 of that.
            for (auto* rig : rigs)
                EXPECT_NEAR(rig->transform()->position().y, -3.0f, 0.1f) << rig->gameObject()->name << " stands";
        }
    }
}

TEST(HouseRooms, TheStripScrollsEndlesslyBothWaysAndKeepsThreeCopies) {
    for (const RoomRow& row : kRooms) {
        SCOPED_TRACE(row.room);
        {
            // Lives in a block of its own so that this visit has ended before the second one below
            // opens the same room.
            Visit v(row.room);
            // The finger pulls the room to the left (the right end grows), then back far past the start.
            for (int i = 0; i < 20 && v.Indices().back() < 3; ++i) v.Scroll(-700);
            // The loop stops as soon as index 3 appears or after 20 drags, so a room that refuses
            // to scroll fails the checks here instead of hanging the test.
            std::vector<int> right = v.Indices();
            ASSERT_EQ(right.size(), 3u);
            EXPECT_GE(right.back(), 3);
            // Three indices whose ends differ by 2 are neighbours, such as 1, 2, 3. A gap in the
            // strip would make the difference larger.
            EXPECT_EQ(right.back() - right.front(), 2);
            for (int i = 0; i < 40 && v.Indices().front() > -3; ++i) v.Scroll(700);
            // The way back is longer, from around 1, 2, 3 to -3, -2, -1, which is why that loop
            // may take up to 40 drags.
            std::vector<int> left = v.Indices();
            ASSERT_EQ(left.size(), 3u);
            EXPECT_LE(left.front(), -3);
            EXPECT_EQ(left.back() - left.front(), 2);
            // Another frame is run before the objects in the scene are counted, so that the
            // effects of the last drag can settle.
            v.game.Step();
            EXPECT_EQ(v.game.FindAll<RoomPoolable>().size(), 3u);
            EXPECT_EQ(v.InCopies("Wall").size(), 3u);
        }
        // The same in long drags across the bare wall, watching the log.
        engine::LogCapture log;
        Visit house(row.room);
        // A positive amount brings in copies on the right, whereas Scroll above needed a negative
        // one for the same direction. Four drags ask for 48 units, or 2.4 widths of 20.
        for (int i = 0; i < 4; ++i) house.ScrollUnits(12);
        EXPECT_EQ(house.Indices().size(), 3u);
        EXPECT_GE(house.Indices().front(), 1) << "new copies at the right end";
        // Of these 96 units the first 48 lead back to the start and the rest equally far beyond it
        // to the left.
        for (int i = 0; i < 8; ++i) house.ScrollUnits(-12);
        EXPECT_EQ(house.Indices().size(), 3u);
        EXPECT_LE(house.Indices().back(), -1) << "new copies at the left end";
        EXPECT_EQ(engine::FindObjectsOfType<RoomPoolable>().size(), 3u);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << Errors(log);
    }
}

// A thrown object flies, lands on the floor sorted in front, and every copy's version does the same.
TEST(HouseRooms, AThrownThingLandsInEveryCopyInFrontOfWhatItLandsOn) {
    for (const RoomRow& row : kRooms) {
        SCOPED_TRACE(std::string(row.room) + " " + row.thrown);
        Visit house(row.room);
        engine::GameObject* thing = house.Middle(row.thrown);
        ASSERT_NE(thing, nullptr);
        Vector3 start = thing->transform()->position();
        auto* carried = thing->GetComponent<MoveableObject>();
        // The thing is first pressed and let go without moving, so that its look in the finger can
        // be checked before the throw.
        house.input.Press(Visit::ScreenOf(start));
        house.game.Step();
        EXPECT_EQ(carried->GetSortingOrder(), InteractiveObject::kCarriedOrder) << "carried in front of all";
        // Being sorted in front is not enough if the thing lies outside the camera's view, so its
        // first renderer is tested against the main camera too. The list of renderers must not be
        // empty.
        EXPECT_TRUE(carried->GetObjectRenderers().front()->IsVisibleFrom(*engine::Camera::main())) << "seen while carried";
        house.input.Release();
        house.game.Step();

        // The last stretch leads to the right, which gives the throw its direction.
        house.CarryAlong(thing, {start + Vector3{0, 4, 0}, start + Vector3{1.5f, 4.5f, 0}});
        house.game.StepSeconds(3);
        auto versions = house.FirstInCopies(row.thrown);
        ASSERT_EQ(versions.size(), 3u);
        // Positions within the parent leave out the distance between copies, so all three should
        // agree to a thousandth of a unit.
        float x0 = versions[0]->transform()->localPosition().x;
        for (engine::GameObject* v : versions) {
            auto* m = v->GetComponent<MoveableObject>();
            EXPECT_GE(m->GetSortingOrder(), InteractiveObject::kRestOrder);
            EXPECT_LT(m->GetSortingOrder(), InteractiveObject::kCarriedOrder);
            EXPECT_EQ(m->State(), InteractionState::None) << "at rest";
            float y = v->transform()->position().y;
            EXPECT_GT(y, -3.0f) << "on the floor, not through it";
            EXPECT_LT(y, 1.0f) << "came down";
            EXPECT_NEAR(v->transform()->localPosition().x, x0, 1e-3) << "the copies stay alike";
            // After being carried and thrown, the thing must hang under the MoveableObjects of a
            // copy, and not under something that held it on the way.
            EXPECT_EQ(v->transform()->parent()->gameObject()->name, "MoveableObjects");
        }
        // Neighbouring copies are one background width of 20 units apart, so their versions of the
        // thing must be as well. The list runs from left to right with the middle copy at 1.
        EXPECT_NEAR(versions[1]->transform()->position().x - versions[0]->transform()->position().x, 20.0f, 0.05f);
        EXPECT_GT(versions[1]->transform()->position().x, start.x + 0.5f) << "thrown to the right";
    }
}

// A tap on a prop of the middle copy sets it off in every copy: its sprite, its particles, its spawns.
TEST(HouseRooms, EveryPropReactsToATapOnEveryVersion) {
    for (const RoomRow& row : kRooms) {
        // One visit serves all props of the room, so what earlier rows opened, lit or spawned is
        // still there when the next prop is tapped.
        Visit house(row.room);
        for (const PropRow& c : row.props) {
            SCOPED_TRACE(std::string(row.room) + " " + c.prop);
            auto versions = house.FirstInCopies(c.prop);
            ASSERT_EQ(versions.size(), 3u);
            std::string before = SpriteOf(versions[1]);
            // Counted afresh for each prop, because things spawned by earlier rows stay in the
            // room. With 30 movable things before the tap, ClamShell must bring the number to 33
            // and Lamp must leave it at 30.
            size_t things = house.game.FindAll<MoveableObject>().size();
            house.game.StepSeconds(1.1);  // out of the last tap's double-tap window
            house.TapBox(versions[1]);
            for (engine::GameObject* v : versions) {
                // Steps are counted from 0, and this is the prop's first tap since the room was
                // loaded.
                EXPECT_EQ(v->GetComponent<ClickEvent>()->indexOfCurrentTrigger, 0) << "first step ran";
                EXPECT_EQ(SpriteOf(v), c.sprite ? c.sprite : before);
                if (c.particles) {
                    auto* ps = v->GetComponentInChildren<engine::ParticleSystem>();
                    ASSERT_NE(ps, nullptr);
                    EXPECT_TRUE(ps->isPlaying());
                }
                // The part is looked up below the prop and used unchecked, so the name must be
                // that of an existing child, like Beam in the Projector.
                if (c.shows) {
                    EXPECT_TRUE(v->transform()->Find(c.shows)->gameObject()->activeSelf()) << c.shows;
                }
            }
            EXPECT_EQ(house.game.FindAll<MoveableObject>().size(), things + (c.spawns ? 3 : 0)) << "once in every copy";
            if (c.spawned) {
                EXPECT_EQ(house.FirstInCopies(c.spawned).size(), 3u);
                // The count above is taken right after the tap, while the new things may still be
                // falling. Two more seconds pass before their height is judged.
                house.game.StepSeconds(2);
                for (engine::GameObject* s : house.FirstInCopies(c.spawned))
                    EXPECT_GT(s->transform()->position().y, -3.0f) << "lands on the floor";
            }
            if (c.back) {
                // Without this wait the second tap would fall into the double-tap window of the
                // first.
                house.game.StepSeconds(1.1);
                house.TapBox(versions[1]);
                for (engine::GameObject* v : versions) EXPECT_EQ(SpriteOf(v), before) << "the second tap puts it back";
            }
        }
    }
}

// The room's character is picked up by its head and wears what is dropped on its head, holds what is
// dropped on its hands and eats what is dropped on its mouth, in every copy; holding, it stays put.
TEST(HouseRooms, ACharacterIsLiftedWearsHoldsAndEats) {
    for (const RoomRow& row : kRooms) {
        SCOPED_TRACE(row.room);
        Visit house(row.room);
        auto characters = house.FirstInCopies(row.character);
        ASSERT_EQ(characters.size(), 3u);

        // A finger on the forehead lifts the character; every copy's character goes up with it.
        std::vector<float> before;
        // The heights are kept per copy and compared by index, so a copy that stays behind is
        // named in the failure.
        for (engine::GameObject* g : characters) before.push_back(g->transform()->position().y);
        // Measured from the feet: 2.9 units up is the grab point and 4.4 the top of the lift, so
        // the finger rises by 1.5 and each character must rise by more than 1.
        Vector2 forehead = Visit::ScreenOf(characters[1]->transform()->position() + Vector3{0.5f, 2.9f, 0});
        Vector2 lifted = Visit::ScreenOf(characters[1]->transform()->position() + Vector3{0.5f, 4.4f, 0});
        house.input.Press(forehead);
        house.game.Step();
        // The finger moves a tenth of the way per frame and then returns along the same points, so
        // the character is neither jerked up nor thrown when the finger lifts.
        for (int i = 1; i <= 10; ++i) {
            house.input.MoveTo(forehead + (lifted - forehead) * (i / 10.0f));
            house.game.Step();
        }
        for (size_t i = 0; i < characters.size(); ++i)
            EXPECT_GT(characters[i]->transform()->position().y, before[i] + 1) << "copy " << i;
        for (int i = 9; i >= 0; --i) {
            house.input.MoveTo(forehead + (lifted - forehead) * (i / 10.0f));
            house.game.Step();
        }
        house.input.Release();
        house.game.StepSeconds(2);

        // Takes the characters out of the reach of gravity and collisions, so that the targets
        // computed below do not move while things are dropped on them.
        for (engine::GameObject* g : characters) g->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        Vector3 feet = characters[1]->transform()->position();

        house.CarryAlong(house.Middle(row.wearable), {feet + Vector3{0, 2.5f, 0}, feet + Vector3{0, 1.6f, 0}});
        house.game.StepFrames(20);
        for (engine::GameObject* g : characters) {
            auto* rig = g->GetComponent<SpineRig>();
            ASSERT_NE(rig->WornObject(), nullptr);
            EXPECT_EQ(rig->WornObject()->gameObject()->name, row.wearable);
            // The path uses wornChild and the check before it uses wearable, because the two names
            // differ in some rooms, as with Headband and FluffyHeadband in the Bedroom.
            engine::Transform* worn = g->transform()->Find(std::string("Head/Wearables/") + row.wornChild);
            ASSERT_NE(worn, nullptr);
            EXPECT_TRUE(worn->gameObject()->activeSelf()) << "worn";
        }

        for (const char* thing : row.held) {
            house.game.StepSeconds(1.1);
            SpineRig* rig = characters[1]->GetComponent<SpineRig>();
            // Looks at what the character holds now instead of counting rounds, since the first
            // thing may have ended up in either hand.
            const char* hand = rig->rightHeldObject ? "LeftArmTrigger" : "RightArmTrigger";  // a free one
            // Searched below this character and not in the whole room, so that the trigger belongs
            // to the character being fed.
            Vector3 at = characters[1]->transform()->Find(hand)->position();
            house.CarryAlong(house.Middle(thing), {at + Vector3{0, 1, 0}, at});
            house.game.StepFrames(20);
            // The hand triggers lie inside the body box, and a touch of the body counts as the left hand, so
            // either hand may catch it; every copy's character holds it the same way.
            auto holds = [&](engine::GameObject* g) {
                // Answers 1 for the right hand, 2 for the left and 0 when the thing is in neither.
                auto* r = g->GetComponent<SpineRig>();
                for (InteractiveObject* h : {r->rightHeldObject.get(), r->leftHeldObject.get()})
                    if (h && h->gameObject()->name == thing) return h == r->rightHeldObject.get() ? 1 : 2;
                return 0;
            };
            int first = holds(characters[0]);
            EXPECT_NE(first, 0) << thing << " held";
            for (engine::GameObject* g : characters) EXPECT_EQ(holds(g), first) << thing;
            // The thing is asked as well as the character: each copy's version must know that it
            // is being held.
            for (auto* g : house.InCopies(thing))
                EXPECT_TRUE(g->GetComponent<InteractiveObject>()->IsBeingHeld()) << thing << " held";
        }

        house.game.StepSeconds(1.1);
        // Makes sure that the food was there in each copy, as a count of 0 afterwards would prove
        // nothing for a name that does not exist.
        ASSERT_EQ(house.InCopies(row.food).size(), 3u);
        // Dropped just above the mouth (carried there from wherever it lies, even at a screen edge).
        house.CarryTo(house.Middle(row.food), characters[1]->transform()->Find("Head/EatTrigger"), {0, 0.5f, 0});
        EXPECT_EQ(house.Count(row.food), 0) << "eaten in every copy";
    }
}

// A character that takes something into its hand stays standing where it is (its hand's item must not
// push it along the floor).
TEST(HouseRooms, ACharacterHoldingSomethingStaysPut) {
    for (const RoomRow& row : kRooms) {
        SCOPED_TRACE(row.room);
        Visit house(row.room);
        engine::GameObject* who = house.Middle(row.character);
        // Places within each copy before anything is handed over. They are compared at the end
        // with a wider limit than the drift of the middle character.
        std::vector<float> standing;
        for (auto* g : house.InCopies(row.character)) standing.push_back(g->transform()->localPosition().x);
        Vector3 hand = who->transform()->Find("RightArmTrigger")->position();
        house.CarryAlong(house.Middle(row.held.front()), {hand + Vector3{0, 1, 0}, hand});
        // Lets the jolt of the catch die down before the reference position is taken.
        house.game.StepSeconds(1);
        Vector3 settled = who->transform()->position();
        auto* rig = who->GetComponent<SpineRig>();
        ASSERT_TRUE(rig->rightHeldObject || rig->leftHeldObject);
        house.game.StepSeconds(3);
        // Two limits are at work: once settled, the character may drift by at most 0.2 units in
        // three seconds, while the whole shift since before the catch, checked below for each
        // copy, may reach 0.75.
        EXPECT_NEAR(who->transform()->position().x, settled.x, 0.2f);
        EXPECT_NEAR(who->transform()->position().y, -3.0f, 0.1f) << "on the floor";
        auto copies = house.InCopies(row.character);
        ASSERT_EQ(copies.size(), standing.size());
        for (size_t i = 0; i < copies.size(); ++i)
            EXPECT_NEAR(copies[i]->transform()->localPosition().x, standing[i], 0.75f) << "copy " << i;
    }
}

// A long press on bare wall shows the next wallpaper on every copy, round all three and back.
TEST(HouseRooms, ALongPressOnTheWallCyclesItsThreeWallpapersInEveryCopy) {
    for (const RoomRow& row : kRooms) {
        SCOPED_TRACE(row.room);
        Visit house(row.room);
        // Gathers one name for each active wallpaper on each wall. The comparison with three equal
        // names therefore fails for a wall showing none, two, or another one than its neighbours.
        auto shown = [&] {
            std::vector<std::string> out;
            for (engine::GameObject* wall : house.InCopies("Wall"))
                for (int i = 1; i <= 3; ++i)
                    if (wall->transform()->Find("Wallpaper_" + std::to_string(i))->gameObject()->activeSelf())
                        out.push_back("Wallpaper_" + std::to_string(i));
            return out;
        };
        using W = std::vector<std::string>;
        EXPECT_EQ(shown(), (W(3, "Wallpaper_1"))) << "the room opens on its first wallpaper";
        // The room opens on 1, so the expected order is 2, 3 and then 1 again.
        for (int n : {2, 3, 1}) {
            house.input.Tap(Visit::ScreenOf({3, 2, 0}), 200);  // past the 3 s long tap, on bare wall
            house.game.StepFrames(5);
            EXPECT_EQ(shown(), (W(3, "Wallpaper_" + std::to_string(n))));
        }
    }
}

TEST(HouseRooms, SeasonalThingsShowOnTheirDatesOnly) {
    // Besides midwinter and July there are two spring dates. 5 April 2026 is Easter Sunday itself;
    // 2 April 2027 is five days after that year's Easter Sunday of 28 March, so the season has to
    // last beyond the day.
    struct Case {
        engine::CivilTime date;
        bool christmas, easter;
    } cases[] = {
        {{2026, 12, 24, 18, 0, 0}, true, false},
        {{2026, 4, 5, 10, 0, 0}, false, true},
        {{2027, 4, 2, 10, 0, 0}, false, true},
        {{2026, 7, 14, 12, 0, 0}, false, false},
    };
    for (const RoomRow& row : kRooms)
        for (const Case& c : cases) {
            // The year is part of the trace because two of the cases fall in April.
            SCOPED_TRACE(std::string(row.room) + " " + std::to_string(c.date.year) + "-" + std::to_string(c.date.month));
            Visit v(row.room, c.date);
            int christmas = 0, easter = 0;
            for (auto* item : v.game.FindAll<SeasonalEventItem>(true)) {
                // The item's child is what gets switched on and off, so an item without one could
                // not be judged and ends the test.
                ASSERT_TRUE(item->childToTurnOn);
                bool on = item->childToTurnOn->activeSelf();
                // Whatever is not Christmas is treated as Easter. An item of a further season
                // would be counted and checked as an Easter one, so a new season needs its own
                // branch here.
                if (item->season == SeasonEventType::Christmas) {
                    ++christmas;
                    EXPECT_EQ(on, c.christmas) << item->gameObject()->name;
                } else {
                    ++easter;
                    EXPECT_EQ(on, c.easter) << item->gameObject()->name;
                }
            }
            // These are totals over the room: one item in each of the three copies is the least
            // that reaches 3.
            EXPECT_GE(christmas, 3) << "in every copy";
            EXPECT_GE(easter, 3);
        }
}

TEST(HouseRooms, TheBackKeyLeavesEachRoomForTheOverworld) {
    for (const RoomRow& row : kRooms) {
        SCOPED_TRACE(row.room);
        Visit v(row.room);
        // Registers a small Overworld scene with nothing but a main camera, before the key is
        // pressed, so that the scene change finds its target under that name.
        engine::SceneManager::RegisterSceneSource("Overworld", R"({"objects": [{"name": "Main Camera",
            "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})");
        v.input.PressKey(engine::KeyCode::Escape);
        // Steps until the new scene is active and gives up after 600 steps, so a back key that
        // does nothing fails the check instead of running on.
        EXPECT_TRUE(v.game.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "Overworld"; }, 600));
        // The room manager must have followed the change too, and not only the scene.
        EXPECT_EQ(RoomManager::Instance()->CurrentRoom(), RoomNames::Overworld);
    }
}
// An open bin swallows what is dropped into it, in every copy; a closed one lets it lie.
TEST(HouseRooms, AnOpenBinSwallowsWhatIsDroppedIn) {
    // The kept thing differs from the swallowed one, which is gone from the room by the time the
    // bin is shut.
    struct Case {
        const char* room;
        const char* swallowed;
        const char* kept;
    } cases[] = {{"FairyGarden", "Mushroom", "Pinecone"}, {"MusicRoom", "Trumpet", "Guitar"},
                 {"Playroom", "Block_Green", "Dino"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Visit house(c.room);
        engine::GameObject* bin = house.Middle("Bin");
        Vector3 above = bin->transform()->position() + Vector3{0, 3, 0};
        // The first tap opens the bin, so this must come before anything is dropped.
        house.TapBox(bin);
        house.CarryAlong(house.Middle(c.swallowed), {above + Vector3{0, 1, 0}, above});
        house.game.StepSeconds(2);
        EXPECT_EQ(house.Count(c.swallowed), 0) << "gone from every copy";

        house.game.StepSeconds(1.1);
        // The second tap shuts the lid. It comes more than a second after the last drop, and
        // another pause follows before the next one.
        house.TapBox(bin);
        house.game.StepSeconds(1.1);
        house.CarryAlong(house.Middle(c.kept), {above + Vector3{0, 1, 0}, above});
        house.game.StepSeconds(2);
        EXPECT_EQ(house.Count(c.kept), 3) << "the lid is shut";
    }
}

// The radio and the record player take over the room's music and hand it back; a record dropped on the
// player stays on it.
TEST(HouseRooms, MusicRoomRadioAndRecordPlayerSwapTheRoomMusic) {
    Visit house("MusicRoom");
    ASSERT_EQ(Visit::Music(), "Music_MusicRoom");
    // Radios and players are looked up once and reused; nothing in this test scrolls, so the three
    // copies stay the same.
    auto radios = house.game.FindAll<Radio>();
    auto players = house.game.FindAll<RecordPlayer>();
    ASSERT_EQ(radios.size(), 3u);
    ASSERT_EQ(players.size(), 3u);
    // Taps the middle copy's radio only, while the checks look at all three. The wait lets the
    // music change and separates one tap from the next.
    auto tapRadio = [&] {
        house.input.Tap(Visit::ScreenOf(Visit::BoxCentre(house.Middle("Radio"))));
        house.game.StepSeconds(1.5);
    };
    auto tapPlayer = [&] {
        house.input.Tap(Visit::ScreenOf(Visit::BoxCentre(house.Middle("RecordPlayer"))));
        house.game.StepSeconds(1.5);
    };

    tapRadio();
    for (Radio* r : radios) EXPECT_TRUE(r->IsOn());
    EXPECT_EQ(Visit::Music(), "Radio_Tune_Sunny");
    tapRadio();
    for (Radio* r : radios) EXPECT_FALSE(r->IsOn());
    EXPECT_EQ(Visit::Music(), "Music_MusicRoom");

    // Turns the radio on again, so that the first step below really tests that the record player
    // silences it.
    tapRadio();
    // The state expected after each further tap: three records in turn, then index 0, which is off
    // and gives the room its own music back.
    struct Step {
        int index;
        const char* music;
        const char* sprite;
    } steps[] = {{1, "Record_Waltz", "MusicRoom_RecordPlayer_Record1"},
                 {2, "Record_March", "MusicRoom_RecordPlayer_Record2"},
                 {3, "Record_Lullaby", "MusicRoom_RecordPlayer_Record3"},
                 {0, "Music_MusicRoom", "MusicRoom_RecordPlayer_Off"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        tapPlayer();
        for (RecordPlayer* p : players) {
            EXPECT_EQ(p->index, s.index);
            EXPECT_EQ(p->spriteRenderer->sprite->name(), s.sprite);
        }
        for (Radio* r : radios) EXPECT_FALSE(r->IsOn()) << "the record player stopped the radio";
        EXPECT_EQ(Visit::Music(), s.music);
    }

    engine::GameObject* player = house.Middle("RecordPlayer");
    // Let go 2.5 units above the player's position, so the record drops the last part by itself.
    Vector3 top = player->transform()->position() + Vector3{0, 2.5f, 0};
    house.CarryAlong(house.Middle("Record_3"), {top + Vector3{0, 1, 0}, top});
    house.game.StepSeconds(2);
    auto records = house.FirstInCopies("Record_3");
    auto all = house.FirstInCopies("RecordPlayer");
    ASSERT_EQ(records.size(), 3u);
    // The record and the player at the same index belong to the same copy. The record may lie up
    // to 1.3 units to the side and must rest more than 1.1 above the player's position, which a
    // record on the floor would not reach.
    for (size_t i = 0; i < 3; ++i) {
        Vector3 p = records[i]->transform()->position(), rp = all[i]->transform()->position();
        EXPECT_NEAR(p.x, rp.x, 1.3f) << "on the player";
        EXPECT_GT(p.y, rp.y + 1.1f) << "resting on its top, not the floor";
    }
}
