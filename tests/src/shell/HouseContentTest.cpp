// Every room in the build list has everything a room needs around its scene: a missing entry in one of the
// hand-kept lists shows up here, not as a silent gap in the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>

#include "HouseTestUtil.h"
#include "engine/art/SpriteCatalogue.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Resources;

// Every text in a JSON document.
void Texts(const nlohmann::json& j, std::set<std::string>& out) {
    // Going through a JSON object yields its values, so keys aren't collected. Numbers, booleans
    // and nulls are passed over, and the set drops repeats.
    if (j.is_string())
        out.insert(j.get<std::string>());
    else if (j.is_array() || j.is_object())
        for (auto& v : j) Texts(v, out);
}

// Sprite names given under these keys in a JSON document.
void Sprites(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const std::set<std::string> keys = {"sprite", "SpriteToSwapTo", "boxSprite", "boxLidSprite"};
            // A null sprite or an object under one of these keys isn't a name and is left out.
            if (keys.count(it.key()) && it.value().is_string()) out.insert(it.value().get<std::string>());
            // Every value is searched further, whether its key matched or not, so names are found
            // at any depth.
            Sprites(it.value(), out);
        }
    } else if (j.is_array()) {
        for (auto& v : j) Sprites(v, out);
    }
}

// Splits at every comma with no regard for quotes, so a cell can't contain one.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, ',');) out.push_back(c);
    // getline yields nothing after a final comma, so the empty last cell is added by hand: "a,b,"
    // gives three cells. An empty line gives none.
    if (!line.empty() && line.back() == ',') out.push_back("");
    return out;
}

// What the checks share for one room, read once by the test. The steps come out of a set, so they
// are sorted and free of repeats.
struct RoomFiles {
    std::string room;
    nlohmann::json scene;
    std::vector<std::string> steps;  // every Steps/ asset the scene names
};

// One check: empty when the room passes, else what is missing.
using Check = std::function<std::string(const RoomFiles&)>;

// An empty list gives an empty text, which is what counts as a pass.
std::string Missing(const std::vector<std::string>& what) {
    std::string out;
    for (auto& w : what) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// The text of each pair completes the failure message "<room> lacks ...", and the function does
// the check. A new requirement for rooms is added as another pair.
const std::pair<const char*, Check> kChecks[] = {
    {"its art set",
     [](const RoomFiles& r) {
         std::string file = "art/rooms/" + r.room + ".json";
         // The whole path is put in lower case, so Kitchen looks for art/rooms/kitchen.json. The
         // unsigned char matters because tolower is undefined for negative values.
         std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
         if (!Resources::Exists(file)) return "no " + file;
         std::set<std::string> names;
         Sprites(r.scene, names);
         // Sprites named in the steps count as well. A step file that can't be read is passed over
         // here, as the next check reports it.
         for (auto& s : r.steps)
             if (auto doc = Resources::ReadJson("data/" + s + ".json")) Sprites(*doc, names);
         std::vector<std::string> lost;
         for (auto& n : names)
             if (!engine::SpriteCatalogue::Has(n)) lost.push_back(n);
         return Missing(lost);
     }},
    {"every steps asset it names",
     [](const RoomFiles& r) {
         std::vector<std::string> lost;
         for (auto& s : r.steps)
             if (!Resources::Exists("data/" + s + ".json")) lost.push_back(s);
         return Missing(lost);
     }},
    {"its name in every language",
     [](const RoomFiles& r) {
         std::vector<std::string> lost;
         auto text = Resources::ReadText("i18n/RoomNames.csv");
         if (!text) return std::string("no i18n/RoomNames.csv");
         std::stringstream ss(*text);
         std::string header, line;
         std::getline(ss, header);
         // The first column holds the row's key, so the languages start at index 1.
         auto languages = Cells(header);
         while (std::getline(ss, line)) {
             auto cells = Cells(line);
             if (cells.empty() || cells[0] != "RoomNames/" + r.room) continue;
             // A row shorter than the header lacks its last languages: with header "Key,en,de" and
             // a row of two cells, "de" is reported.
             for (size_t i = 1; i < languages.size(); ++i)
                 if (i >= cells.size() || cells[i].empty()) lost.push_back(languages[i]);
             return Missing(lost);
         }
         // Reached when no row has the room's key, so the key itself is what is missing.
         return "RoomNames/" + r.room;
     }},
    {"its music group",
     [](const RoomFiles& r) {
         auto bank = Resources::ReadJson("data/Audio/Music_Rooms.json");
         // A bank that can't be read and a bank without the group end in the same message below.
         if (bank)
             for (auto& g : (*bank)["groups"])
                 if (g.value("name", "") == r.room) return std::string();
         return "group \"" + r.room + "\" in Audio/Music_Rooms";
     }},
    {"its overworld door and door-lift step",
     [](const RoomFiles& r) {
         std::vector<std::string> lost;
         auto overworld = Resources::ReadJson("scenes/Overworld.json");
         std::set<std::string> texts;
         if (overworld) Texts(*overworld, texts);
         // The texts are compared whole, so a longer name that merely contains this one doesn't
         // count as the door.
         if (!texts.count("DoorLift_" + r.room)) lost.push_back("door DoorLift_" + r.room);
         std::string step = "Steps/Overworld/DoorLift_" + r.room;
         if (!texts.count(step)) lost.push_back("the door's step " + step);
         if (!Resources::Exists("data/" + step + ".json")) lost.push_back(step + ".json");
         return Missing(lost);
     }},
    {"its replay",
     [](const RoomFiles& r) {
         return Resources::Exists("replays/" + r.room + ".jsonl") ? std::string() : "replays/" + r.room + ".jsonl";
     }},
};

}  // namespace

TEST(HouseContent, EveryRoomInTheBuildListHasEverythingARoomNeeds) {
    auto rooms = housetest::ShippedRooms();
    ASSERT_FALSE(rooms.empty()) << "the build list names no room";
    for (auto& room : rooms) {
        SCOPED_TRACE(room);
        RoomFiles r{room, {}, {}};
        auto scene = Resources::ReadJson("scenes/Rooms/" + room + ".json");
        // Has to stop the test, because the next line dereferences the scene.
        ASSERT_TRUE(scene) << "no scene file";
        r.scene = *scene;
        std::set<std::string> texts;
        Texts(r.scene, texts);
        for (auto& t : texts)
            if (t.rfind("Steps/", 0) == 0) r.steps.push_back(t);
        // EXPECT lets the remaining checks run after a failure, and comparing with an empty text
        // prints what is missing.
        for (auto& [what, check] : kChecks) EXPECT_EQ(check(r), "") << room << " lacks " << what;
    }
}
