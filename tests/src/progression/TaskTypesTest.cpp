// The task enumerations' numbers and names are saved and sent: each table value keeps both.
#include <gtest/gtest.h>

#include <set>

#include "src/progression/TaskTypes.h"

using nookery::UnlockContentTaskTypes;

namespace {
// For the enumeration E, no number may occur twice and each name has to parse back to the value of
// its number. The checks do not stop at a failure, so one run reports every bad entry.
template <class E>
void ExpectNamesParseBackAndNumbersAreUnique() {
    std::set<long long> numbers;
    for (auto& [value, name] : engine::EnumInfoOf<E>().values) {
        EXPECT_TRUE(numbers.insert(value).second) << name << " reuses " << value;
        EXPECT_EQ(engine::EnumParse<E>(name), static_cast<E>(value)) << name;
    }
}
}  // namespace

TEST(TaskTypes, ValuesKeepTheirSavedNumbersAndNames) {
    using Sub = UnlockContentTaskTypes::SubTaskType;
    using Main = UnlockContentTaskTypes::MainTaskType;
    using Reward = UnlockContentTaskTypes::TaskRewardType;
    // The sizes catch an added or dropped entry, which could still be unique and parse back
    // correctly.
    EXPECT_EQ(engine::EnumValues<Sub>().size(), 147u);
    EXPECT_EQ(engine::EnumValues<Main>().size(), 33u);
    struct Case {
        long long number;
        std::string name;
        std::string actual;
    };
    // The number only labels a failure. The lookup itself is in the third column, where casting
    // 34, for example, has to give the name Garden.
    for (const Case& c : {Case{0, "Football", engine::EnumName(Sub::Football)},
                          Case{34, "Garden", engine::EnumName(static_cast<Sub>(34))},
                          Case{54, "UNDEFINED", engine::EnumName(static_cast<Sub>(54))},
                          Case{146, "MusicRoomDJJamOrangeFlute", engine::EnumName(static_cast<Sub>(146))},
                          Case{32, "TaskPack32", engine::EnumName(static_cast<Main>(32))},
                          Case{30, "Wall", engine::EnumName(static_cast<Reward>(30))}})
        EXPECT_EQ(c.actual, c.name) << c.number;
    ExpectNamesParseBackAndNumbersAreUnique<Sub>();
    ExpectNamesParseBackAndNumbersAreUnique<Main>();
    ExpectNamesParseBackAndNumbersAreUnique<Reward>();
}
