/*
 * Checks how the position of a decoration item is turned into text, kept in the player preferences
 * and read back. A position goes in through SetItemSavedPosition under a key built from the
 * current room and the item name, and comes out through GetItemSavedPosition, which returns false
 * when there is nothing to restore. The room comes from the loaded scene, so the tests that save
 * or load start a Game and load a scene with a Room first.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/testing/Game.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/decorating/MetagameSaveAssistant.h"

using namespace nookery;
using Quillforge::QFPlayerPrefs;

// Nine is one type byte plus two four-byte floats. Base64 turns each three bytes into four
// characters, so 9 / 3 * 4 gives 12 characters and no padding.
TEST(MetagameSaveAssistant, PositionsAreNineBytesOfBase64) {
    struct {
        engine::Vector2 p;
        const char* text;
    } cases[] = {{{1.5f, -2.0f}, "AAAAwD8AAADA"}, {{0, 0}, "AAAAAAAAAAAA"}, {{-0.25f, 100}, "AAAAgL4AAMhC"}};
    for (auto c : cases) {
        EXPECT_EQ(MetagameSaveAssistant::EncodePosition(c.p), c.text);
        EXPECT_EQ(MetagameSaveAssistant::EncodePosition(c.p).size(), 12u);
    }
}

TEST(MetagameSaveAssistant, EachRoomKeepsItsOwnPositionAndZeroMeansNone) {
    engine::testing::Game game;
    game.LoadSceneFromText("Kitchen", R"({"objects": [ {"name": "Room", "components": [ {"type": "Room", "roomName": "Kitchen"} ]} ]})");
    MetagameSaveAssistant::SetItemSavedPosition("TeaPot", 1.5f, -2);
    EXPECT_EQ(QFPlayerPrefs::GetString("MetagameItem/Kitchen/TeaPot"), "AAAAwD8AAADA");
    engine::Vector2 p;
    EXPECT_TRUE(MetagameSaveAssistant::GetItemSavedPosition("TeaPot", p));
    EXPECT_EQ(p, engine::Vector2(1.5f, -2));

    game.LoadSceneFromText("Bedroom", R"({"objects": [ {"name": "Room", "components": [ {"type": "Room", "roomName": "Bedroom"} ]} ]})");
    // The Kitchen value is still stored at this point, so a lookup that left the room out of its
    // key would wrongly succeed here.
    EXPECT_FALSE(MetagameSaveAssistant::GetItemSavedPosition("TeaPot", p));
    MetagameSaveAssistant::SetItemSavedPosition("TeaPot", 3, 4);
    MetagameSaveAssistant::SetItemSavedPosition("Rug", 0, 0);  // saved exactly at the origin: not restored
    EXPECT_FALSE(MetagameSaveAssistant::GetItemSavedPosition("Rug", p));
    MetagameSaveAssistant::DeleteItemPositionSave("TeaPot");
    EXPECT_FALSE(QFPlayerPrefs::HasKey("MetagameItem/Bedroom/TeaPot"));
    EXPECT_TRUE(QFPlayerPrefs::HasKey("MetagameItem/Kitchen/TeaPot"));  // the other room's stays
}

TEST(MetagameSaveAssistant, AValueThatCannotBeReadIsNoPosition) {
    engine::testing::Game game;
    game.LoadSceneFromText("Kitchen", R"({"objects": [ {"name": "Room", "components": [ {"type": "Room", "roomName": "Kitchen"} ]} ]})");
    struct {
        const char* stored;
        const char* log;  // empty: no message
    } cases[] = {
        {"AAAA", "Corrupt preference file for MetagameItem/Kitchen/Cup"},          // 3 bytes
        {"not base64!!", "Corrupt preference file for MetagameItem/Kitchen/Cup"},  // not Base64
        {"AQAAwD8AAADA", "MetagameItem/Kitchen/Cup is not a Float array"},         // type code 1
        {"AAAAwD8=", ""},                                                          // one float only
    };
    for (auto c : cases) {
        // Written straight to the preferences, because SetItemSavedPosition would store a
        // well-formed value.
        QFPlayerPrefs::SetString("MetagameItem/Kitchen/Cup", c.stored);
        engine::LogCapture log;
        // Starts away from zero so that the check below proves a failed read overwrites the
        // caller's vector.
        engine::Vector2 p{9, 9};
        EXPECT_FALSE(MetagameSaveAssistant::GetItemSavedPosition("Cup", p)) << c.stored;
        EXPECT_EQ(p, engine::Vector2(0, 0)) << c.stored;
        if (*c.log)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log)) << c.stored;
        else
            EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << c.stored;
    }
}
