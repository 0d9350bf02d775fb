// Formatted log lines and the standard prefix of a line about an object.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/base/Log.h"
#include "engine/testing/Game.h"

using engine::Log;
using engine::LogLevel;

// A component's line is prefixed with its type and the name of its object, a data asset's line
// with its type and its own name.
TEST(Log, FormattedLinesCarryTheStandardPrefixOfTheObjectTheyAreAbout) {
    engine::testing::Game game;
    engine::GameObject* radio = engine::GameObject::Create("Radio");
    auto* recorder = radio->AddComponent<coretest::Recorder>();
    coretest::FruitBox box;
    box.name = "Fruit/Apples";
    // Capturing starts after the objects are made, so the count below covers just the five lines
    // logged here.
    engine::LogCapture log;
    Log::Error("no scene \"{}\" in {} lists", "Attic", 2);
    Log::Error(recorder, "clips has {} entries", 3);
    Log::Warning(&box, "empty");
    // The cast picks the overload that takes an object; a null object leaves the message without a
    // prefix.
    Log::Error(static_cast<const engine::Object*>(nullptr), "about nothing");
    // A lone string is logged as it is, so braces in it are not taken for placeholders.
    Log::Error(std::string("braces {} stay as written"));
    auto records = log.Records();
    ASSERT_EQ(records.size(), 5u);
    struct Case {
        LogLevel level;
        const char* text;
    };
    const Case want[] = {{LogLevel::Error, "no scene \"Attic\" in 2 lists"},
                         {LogLevel::Error, "Recorder on \"Radio\": clips has 3 entries"},
                         {LogLevel::Warning, "FruitBox \"Fruit/Apples\": empty"},
                         {LogLevel::Error, "about nothing"},
                         {LogLevel::Error, "braces {} stay as written"}};
    // The size check above stops the test on a mismatch, which keeps this index inside `want`.
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].level, want[i].level) << i;
        EXPECT_EQ(records[i].text, want[i].text);
    }
}
