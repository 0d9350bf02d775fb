// The fairy garden, the music room and the play room as a child plays them: the real scenes from
// assets/scenes/Rooms/, driven headless through the touch dispatcher with a room manager and the seasons.
#include <gtest/gtest.h>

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
#include "src/shell/events/ClickEvent.h"
#include "src/shell/interaction/MoveableObject.h"
#include "src/shell/music/Radio.h"
#include "src/shell/music/RecordPlayer.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;
using housetest::Visit;

namespace {

// Each name serves three ways: as the room a Visit opens, as text parsed into a RoomNames value,
// and as the tail of the music name, so MusicRoom must play Music_MusicRoom. The tests that handle
// particular objects have case tables of their own, so a room added here needs rows there as well.
const char* const kRooms[] = {"FairyGarden", "MusicRoom", "Playroom"};

// Looks at the object's own renderer and not at its children. An object without a renderer, or a
// renderer without a sprite, gives an empty string, so a comparison fails with a readable message
// instead of following a null pointer.
std::string SpriteOf(engine::GameObject* go) {
    auto* r = go->GetComponent<engine::SpriteRenderer>();
    return r && r->sprite ? r->sprite->name() : "";
}

// Joins the text of the Error records, one to a line, as the message of a failed check. The count
// of errors decides the result; this text only tells which errors they were.
std::string Errors(const engine::LogCapture& log) {
    std::string out;
    for (auto& r : log.Records())
        if (r.level == engine::LogLevel::Error) out += r.text + "\n";
    return out;
}

}  // namespace

// Each room loads cleanly as three copies and keeps three while scrolling far either way.
TEST(HouseRooms2, LoadCleanlyAndScrollEndlesslyBothWaysKeepingThreeCopies) {
    for (const char* name : kRooms) {
        SCOPED_TRACE(name);
        // Declared before the Visit so that errors logged while the room loads are counted too.
        engine::LogCapture log;
        Visit house(name);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << Errors(log);
        Room* room = house.Room();
        // A failed ASSERT leaves the whole test function, so later rooms are not tried. It stands
        // where going on would follow a null pointer or index a list that is too short.
        ASSERT_NE(room, nullptr);
        // The parsed value is dereferenced unchecked, so every name in kRooms has to be a
        // RoomNames enumerator.
        EXPECT_EQ(room->roomName, *engine::EnumParse<RoomNames>(name));
        EXPECT_FLOAT_EQ(room->backgroundWidth, 20.0f);
        EXPECT_EQ(house.Indices(), (std::vector<int>{-1, 0, 1}));
        EXPECT_EQ(Visit::Music(), std::string("Music_") + name) << "the room's own tune";

        // Four drags of 12 units ask for 48 units, which is 2.4 room widths of 20. That is enough
        // to move the window of copies from -1, 0, 1 to at least 1, 2, 3, so the copies the room
        // started with at -1 and 0 are gone.
        for (int i = 0; i < 4; ++i) house.ScrollUnits(12);
        EXPECT_EQ(house.Indices().size(), 3u);
        EXPECT_GE(house.Indices().front(), 1) << "new copies at the right end";
        // Eight drags back ask for 96 units: the first 48 undo the way out and the other 48 go as
        // far past the start on the left. The last index must then be -1 or lower.
        for (int i = 0; i < 8; ++i) house.ScrollUnits(-12);
        EXPECT_EQ(house.Indices().size(), 3u);
        EXPECT_LE(house.Indices().back(), -1) << "new copies at the left end";
        // Counts the copies found in the scene, not the indices the room reports, so a copy that
        // was dropped from the room's list but left lying in the scene would show up here.
        EXPECT_EQ(engine::FindObjectsOfType<RoomPoolable>().size(), 3u);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << Errors(log);
    }
}

// A thrown object flies, lands on the floor sorted in front, and every copy's version does the same.
TEST(HouseRooms2, AThrownObjectLandsSortedInEveryCopy) {
    struct Case {
        const char* room;
        const char* thing;
    } cases[] = {{"FairyGarden", "Pebble"}, {"MusicRoom", "Maracas"}, {"Playroom", "Dino"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Visit house(c.room);
        engine::GameObject* thing = house.Middle(c.thing);
        ASSERT_NE(thing, nullptr);
        // Read before the first touch, because the grab point, the path of the throw and the final
        // check to the right are all measured from where the thing first lay.
        Vector3 start = thing->transform()->position();
        auto* carried = thing->GetComponent<MoveableObject>();
        // A press and release on the spot, with a frame after each, shows the carried sorting
        // order by itself. The throw below then picks the thing up afresh.
        house.input.Press(Visit::ScreenOf(start));
        house.game.Step();
        EXPECT_EQ(carried->GetSortingOrder(), InteractiveObject::kCarriedOrder) << "carried in front of all";
        house.input.Release();
        house.game.Step();

        // The path goes up 4 units, then 1.5 to the right and another 0.5 up, so the finger is
        // moving right when it lets go. From x = 2 the thing is released near 3.5 and has to come
        // to rest beyond 2.5.
        house.CarryAlong(thing, {start + Vector3{0, 4, 0}, start + Vector3{1.5f, 4.5f, 0}});
        house.game.StepSeconds(3);
        auto versions = house.FirstInCopies(c.thing);
        ASSERT_EQ(versions.size(), 3u);
        // Local x is measured within a copy, so the distance between the copies drops out and the
        // three values can be compared directly.
        float x0 = versions[0]->transform()->localPosition().x;
        for (engine::GameObject* v : versions) {
            auto* m = v->GetComponent<MoveableObject>();
            // A landed thing must sort in the half-open range from kRestOrder up to, but not
            // including, kCarriedOrder. Staying at the carried order would mean that it was never
            // put down.
            EXPECT_GE(m->GetSortingOrder(), InteractiveObject::kRestOrder);
            EXPECT_LT(m->GetSortingOrder(), InteractiveObject::kCarriedOrder);
            EXPECT_EQ(m->State(), InteractionState::None) << "at rest";
            float y = v->transform()->position().y;
            EXPECT_GT(y, -3.0f) << "on the floor, not through it";
            EXPECT_LT(y, 1.0f) << "came down";
            EXPECT_NEAR(v->transform()->localPosition().x, x0, 1e-3) << "the copies stay alike";
        }
        EXPECT_GT(versions[1]->transform()->position().x, start.x + 0.5f) << "thrown to the right";
    }
}

// A tap on a prop of the middle copy sets it off in every copy: its sprite, its particles, its spawns.
TEST(HouseRooms2, PropsReactToATapOnEveryVersion) {
    struct Case {
        const char* room;
        const char* prop;
        const char* sprite;  // after the tap; nullptr: the prop keeps its sprite
        bool particles;
        const char* spawns;  // a new object in every copy, or nullptr
    } cases[] = {
        {"FairyGarden", "FairyDoor", "FairyGarden_FairyDoor_Open", true, "Ladybird(Clone)"},
        {"FairyGarden", "FairyLights", "FairyGarden_FairyLights_On", true, nullptr},
        {"FairyGarden", "GlowMushroom", "FairyGarden_GlowMushroom_On", true, nullptr},
        {"FairyGarden", "Pond", "FairyGarden_Pond_Ripple", true, nullptr},
        {"FairyGarden", "Lantern", "FairyGarden_Lantern_On", true, nullptr},
        {"FairyGarden", "Bin", "FairyGarden_Bin_Open", false, nullptr},
        {"MusicRoom", "Piano", nullptr, true, nullptr},
        {"MusicRoom", "Speaker", "MusicRoom_Speaker_On", true, nullptr},
        {"MusicRoom", "DrumKit", nullptr, true, nullptr},
        {"MusicRoom", "DiscoBall", "MusicRoom_DiscoBall_On", true, nullptr},
        {"MusicRoom", "Bin", "MusicRoom_Bin_Open", false, nullptr},
        {"Playroom", "ToyBox", "Playroom_ToyBox_Open", true, "SurpriseBlock(Clone)"},
        {"Playroom", "JackInTheBox", "Playroom_JackInTheBox_Open", true, nullptr},
        {"Playroom", "Rocket", "Playroom_Rocket_On", true, nullptr},
        {"Playroom", "Lamp", "Playroom_Lamp_On", true, nullptr},
        {"Playroom", "Bin", "Playroom_Bin_Open", false, nullptr},
    };
    // Held in an optional so that one visit can serve several rows and still be replaced when the
    // room changes. Consecutive rows of the same room therefore share one loaded scene, along with
    // whatever earlier taps changed in it.
    std::optional<Visit> house;
    std::string loaded;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.prop);
        // The name starts empty, so the first row loads its room. Rows of one room should stay
        // together in the table: a room that came up again later would be loaded anew.
        if (loaded != c.room) {
            // The old visit is ended before the next one is built, so two rooms never exist at
            // once.
            house.reset();
            house.emplace(c.room);
            loaded = c.room;
        }
        auto versions = house->FirstInCopies(c.prop);
        ASSERT_EQ(versions.size(), 3u);
        // Taken from the middle copy before the tap, and used as the expected sprite for all three
        // copies, both for props that keep their sprite and after the second tap.
        std::string before = SpriteOf(versions[1]);
        house->game.StepSeconds(1.1);  // out of the last tap's double-tap window
        // The finger touches the middle copy alone. What the loop below finds on the two others
        // must have been passed on by the room.
        house->TapBox(versions[1]);
        for (engine::GameObject* v : versions) {
            // The steps are counted from 0, so 0 after one tap means that the first step ran. This
            // holds because each prop has a single row and is tapped here for the first time since
            // its room was loaded.
            EXPECT_EQ(v->GetComponent<ClickEvent>()->indexOfCurrentTrigger, 0) << "first step ran";
            // A row with nullptr, such as Piano, expects the sprite from before the tap, so a prop
            // that changes its sprite unexpectedly fails as well.
            EXPECT_EQ(SpriteOf(v), c.sprite ? c.sprite : before);
            if (c.particles) {
                auto* ps = v->GetComponentInChildren<engine::ParticleSystem>();
                ASSERT_NE(ps, nullptr);
                EXPECT_TRUE(ps->isPlaying());
            }
        }
        if (c.spawns) {
            EXPECT_EQ(house->FirstInCopies(c.spawns).size(), 3u);
            // Two seconds let the new objects fall before their height is checked against the
            // floor at y = -3.
            house->game.StepSeconds(2);
            for (engine::GameObject* s : house->FirstInCopies(c.spawns))
                EXPECT_GT(s->transform()->position().y, -3.0f) << "lands on the floor";
        }
        // The second tap puts a two-state prop back (a spawned toy may lie on a spawner, so not those).
        if (c.sprite && !c.spawns) {
            house->game.StepSeconds(1.1);
            house->TapBox(versions[1]);
            for (engine::GameObject* v : versions) EXPECT_EQ(SpriteOf(v), before);
        }
    }
}

// The room's character is picked up by its head and wears what is dropped on its head, holds what is
// dropped on its hands (one thing each) and eats what is dropped on its mouth, in every copy.
TEST(HouseRooms2, TheCharacterWearsHoldsAndEats) {
    // The wearable's name is used twice: for the loose item in the room and for the child under
    // Head/Wearables that shows it on the character. The two held things are given one after the
    // other, so that the second meets a character with one hand full.
    struct Case {
        const char* room;
        const char* character;
        const char* wearable;
        const char* held[2];
        const char* eaten;
    } cases[] = {{"FairyGarden", "Petalwing", "FlowerCrown", {"Pinecone", "Pebble"}, "Acorn"},
                 {"MusicRoom", "DJBopple", "Headphones", {"Microphone", "Maracas"}, "Cookie"},
                 {"Playroom", "Vroomie", "SpaceHat", {"Block_Blue", "Dino"}, "Cookie"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Visit house(c.room);
        auto characters = house.FirstInCopies(c.character);
        ASSERT_EQ(characters.size(), 3u);

        // A finger on the forehead lifts the character; every copy's character goes up with it.
        std::vector<float> before;
        for (engine::GameObject* g : characters) before.push_back(g->transform()->position().y);
        // Both points are offsets from the character's position, which lies at its feet. Standing
        // at y = -3, it is grabbed at -0.1 and raised to 1.4. That is 1.5 units of finger travel,
        // of which each copy must follow more than 1.
        Vector2 forehead = Visit::ScreenOf(characters[1]->transform()->position() + Vector3{0.5f, 2.9f, 0});
        Vector2 lifted = Visit::ScreenOf(characters[1]->transform()->position() + Vector3{0.5f, 4.4f, 0});
        house.input.Press(forehead);
        house.game.Step();
        // The finger covers the way in ten equal steps with a frame after each, so the character
        // is drawn along instead of being left behind by one jump. At i = 10 the finger is exactly
        // at the upper point.
        for (int i = 1; i <= 10; ++i) {
            house.input.MoveTo(forehead + (lifted - forehead) * (i / 10.0f));
            house.game.Step();
        }
        for (size_t i = 0; i < characters.size(); ++i)
            EXPECT_GT(characters[i]->transform()->position().y, before[i] + 1) << "copy " << i;
        // Counts back from 9 to 0, so the finger ends where it first pressed and the character is
        // set down instead of being dropped or thrown.
        for (int i = 9; i >= 0; --i) {
            house.input.MoveTo(forehead + (lifted - forehead) * (i / 10.0f));
            house.game.Step();
        }
        house.input.Release();
        house.game.StepSeconds(2);

        // Kinematic bodies are not moved by gravity or collisions. From here on the characters
        // keep their place, and the points worked out from the feet, hands and mouth stay valid
        // while things are dropped on them.
        for (engine::GameObject* g : characters) g->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        Vector3 feet = characters[1]->transform()->position();

        // The last stretch runs downwards, from 2.5 to 1.6 units above the feet, so the wearable
        // comes onto the head from above.
        house.CarryAlong(house.Middle(c.wearable), {feet + Vector3{0, 2.5f, 0}, feet + Vector3{0, 1.6f, 0}});
        house.game.StepFrames(20);
        for (engine::GameObject* g : characters) {
            auto* rig = g->GetComponent<SpineRig>();
            ASSERT_NE(rig->WornObject(), nullptr);
            EXPECT_EQ(rig->WornObject()->gameObject()->name, c.wearable);
            // The slashes walk down the character's own children, so this finds the wearable that
            // belongs to this copy. It must be switched on itself, as activeSelf does not look at
            // its parents.
            engine::Transform* worn = g->transform()->Find(std::string("Head/Wearables/") + c.wearable);
            ASSERT_NE(worn, nullptr);
            EXPECT_TRUE(worn->gameObject()->activeSelf());
        }

        for (const char* thing : c.held) {
            house.game.StepSeconds(1.1);
            SpineRig* rig = characters[1]->GetComponent<SpineRig>();
            // The right hand is tried first. If the first thing was caught by the left hand, the
            // right one is still free and the second thing is aimed there again.
            const char* hand = rig->rightHeldObject ? "LeftArmTrigger" : "RightArmTrigger";  // a free one
            Vector3 at = house.Middle(hand)->transform()->position();
            house.CarryAlong(house.Middle(thing), {at + Vector3{0, 1, 0}, at});
            house.game.StepFrames(20);
            // The hand triggers lie inside the body box, and a touch of the body counts as the left hand, so
            // either hand may catch it; every copy's character holds it the same way.
            auto holds = [&](engine::GameObject* g) {
                // Gives 1 for the right hand, 2 for the left and 0 for neither. Objects are
                // matched by name because each copy holds its own version of the thing.
                auto* r = g->GetComponent<SpineRig>();
                for (InteractiveObject* h : {r->rightHeldObject.get(), r->leftHeldObject.get()})
                    if (h && h->gameObject()->name == thing) return h == r->rightHeldObject.get() ? 1 : 2;
                return 0;
            };
            // Copy 0 sets the answer that the others must match: if it holds the thing in its left
            // hand, the result is 2 and a copy holding it in the right hand, 1, fails.
            int first = holds(characters[0]);
            EXPECT_NE(first, 0) << thing << " held";
            for (engine::GameObject* g : characters) EXPECT_EQ(holds(g), first) << thing;
        }

        house.game.StepSeconds(1.1);
        Vector3 mouth = house.Middle("EatTrigger")->transform()->position();
        // The food is let go 0.3 units above the mouth trigger, after coming down from 1 unit
        // above it.
        house.CarryAlong(house.Middle(c.eaten), {mouth + Vector3{0, 1, 0}, mouth + Vector3{0, 0.3f, 0}});
        house.game.StepFrames(30);
        EXPECT_EQ(house.Count(c.eaten), 0) << "eaten in every copy";
    }
}

// A character that takes something into its hand stays standing where it is (its hand's item must not
// push it along the floor).
TEST(HouseRooms2, ACharacterHoldingSomethingStaysPut) {
    struct Case {
        const char* room;
        const char* character;
        const char* thing;
    } cases[] = {{"FairyGarden", "Petalwing", "Pinecone"}, {"MusicRoom", "DJBopple", "Microphone"},
                 {"Playroom", "Vroomie", "Block_Blue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Visit house(c.room);
        engine::GameObject* who = house.Middle(c.character);
        Vector3 hand = house.Middle("RightArmTrigger")->transform()->position();
        house.CarryAlong(house.Middle(c.thing), {hand + Vector3{0, 1, 0}, hand});
        // The character's body is left to the physics here, unlike in the test above. The first
        // second takes up the jolt of the catch; only the drift in the three seconds after it is
        // held to 0.2 units.
        house.game.StepSeconds(1);
        Vector3 settled = who->transform()->position();
        auto* rig = who->GetComponent<SpineRig>();
        ASSERT_TRUE(rig->rightHeldObject || rig->leftHeldObject);
        house.game.StepSeconds(3);
        EXPECT_NEAR(who->transform()->position().x, settled.x, 0.2f);
        EXPECT_NEAR(who->transform()->position().y, -3.0f, 0.1f) << "on the floor";
    }
}

// An open bin swallows what is dropped into it, in every copy; a closed one lets it lie.
TEST(HouseRooms2, AnOpenBinSwallowsWhatIsDroppedIn) {
    // Two different things are needed, because the swallowed one no longer exists in any copy when
    // the shut bin is tried.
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
        // The thing is brought down from 4 to 3 units over the bin's position and let go there, so
        // it has to fall in by itself.
        Vector3 above = bin->transform()->position() + Vector3{0, 3, 0};
        house.TapBox(bin);
        house.CarryAlong(house.Middle(c.swallowed), {above + Vector3{0, 1, 0}, above});
        house.game.StepSeconds(2);
        EXPECT_EQ(house.Count(c.swallowed), 0) << "gone from every copy";

        house.game.StepSeconds(1.1);
        // The same tap that opened the bin now shuts it. The pauses around it keep the two taps
        // apart and give the lid time before the next thing falls.
        house.TapBox(bin);
        house.game.StepSeconds(1.1);
        house.CarryAlong(house.Middle(c.kept), {above + Vector3{0, 1, 0}, above});
        house.game.StepSeconds(2);
        EXPECT_EQ(house.Count(c.kept), 3) << "the lid is shut";
    }
}

// A long press on the wall shows the next wallpaper on every copy, round all three and back.
TEST(HouseRooms2, TheWallCyclesItsThreeWallpapers) {
    for (const char* name : kRooms) {
        SCOPED_TRACE(name);
        Visit house(name);
        // Lists the active wallpapers of all the walls. Comparing the whole list with three equal
        // names also catches a wall that shows none, or one that shows two at once.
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
        // Three presses starting from wallpaper 1 give 2, then 3, then 1 again, so the last one
        // proves the wrap-around.
        for (int n : {2, 3, 1}) {
            // At 60 frames a second, 200 frames hold the finger down for about 3.3 seconds.
            house.input.Tap(Visit::ScreenOf({3, 2, 0}), 200);  // past the 3 s long tap
            house.game.StepFrames(5);
            EXPECT_EQ(shown(), (W(3, "Wallpaper_" + std::to_string(n))));
        }
    }
}

// Christmas decorations show on a December day and Easter ones in spring, in every copy; in July neither.
TEST(HouseRooms2, SeasonalDecorationsFollowTheDate) {
    struct Case {
        engine::CivilTime date;
        bool christmas, easter;
    } cases[] = {{{2026, 12, 24, 18, 0, 0}, true, false},
                 {{2027, 4, 2, 10, 0, 0}, false, true},
                 {{2026, 7, 14, 12, 0, 0}, false, false}};
    for (const char* name : kRooms)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(c.date.month));
            // The date is handed to the visit when it is built, so each date gets a freshly loaded
            // room.
            Visit house(name, c.date);
            // The decorations must be found even while they are hidden: in July both kinds are
            // off, and three of each are still expected.
            auto christmas = house.InCopies("ChristmasDecor"), easter = house.InCopies("EasterDecor");
            ASSERT_EQ(christmas.size(), 3u);
            ASSERT_EQ(easter.size(), 3u);
            for (engine::GameObject* g : christmas) EXPECT_EQ(g->activeSelf(), c.christmas);
            for (engine::GameObject* g : easter) EXPECT_EQ(g->activeSelf(), c.easter);
        }
}

// The radio and the record player take over the room's music and hand it back; a record dropped on the
// player stays on it.
TEST(HouseRooms2, MusicRoomRadioAndRecordPlayerSwapTheRoomMusic) {
    Visit house("MusicRoom");
    ASSERT_EQ(Visit::Music(), "Music_MusicRoom");
    // These pointers are collected once and used to the end, which works because the test never
    // scrolls and so keeps the same three copies.
    auto radios = house.game.FindAll<Radio>();
    auto players = house.game.FindAll<RecordPlayer>();
    ASSERT_EQ(radios.size(), 3u);
    ASSERT_EQ(players.size(), 3u);
    // The wait of 1.5 seconds gives the music time to change and keeps the next tap out of the
    // double-tap window.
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

    // The radio is left playing on purpose, so that the first tap on the record player has
    // something to stop.
    tapRadio();
    // What one more tap must lead to. Four taps go through the records 1, 2 and 3 and back to 0,
    // where the player is off and the room's own music returns.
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
    // The record is let go 2.5 units above the player's position, after coming down from 3.5.
    Vector3 top = player->transform()->position() + Vector3{0, 2.5f, 0};
    house.CarryAlong(house.Middle("Record_3"), {top + Vector3{0, 1, 0}, top});
    house.game.StepSeconds(2);
    auto records = house.FirstInCopies("Record_3");
    auto all = house.FirstInCopies("RecordPlayer");
    ASSERT_EQ(records.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Each record is compared with the player at the same place in the list, so both lists
        // must run through the copies in the same order.
        Vector3 p = records[i]->transform()->position(), rp = all[i]->transform()->position();
        // With the player at x = 4 the record may lie between 2.7 and 5.3. With the player at y =
        // -1 it must rest above 0.1.
        EXPECT_NEAR(p.x, rp.x, 1.3f) << "on the player";
        EXPECT_GT(p.y, rp.y + 1.1f) << "resting on its top, not the floor";
    }
}
