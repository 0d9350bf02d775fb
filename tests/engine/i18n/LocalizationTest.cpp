/*
 * Checks the path of a text from CSV source to label: the parser splits a table into rows, the
 * term loader keeps the good ones, lookups choose a language and fill in arguments, and components
 * push the result with its font into a text target. The current language and the loaded terms are
 * static state shared by the whole process, so the fixture sets both again before each of its
 * tests. Expected problems are checked through captured log lines, which is why a capture has to
 * exist before the call that logs. The last test restarts the game on one data directory to follow
 * the saved language.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/i18n/Csv.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/Localize.h"
#include "engine/i18n/LocalizedTextTarget.h"
#include "engine/reflect/FieldIO.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/testing/Game.h"

#include <unistd.h>

#include <filesystem>

using namespace engine;

namespace {

// Stands in for the UI's text component.
class FakeText : public Behaviour, public LocalizedTextTarget {
    ENGINE_OBJECT_INLINE(FakeText, Behaviour)
public:
    std::string shown, font;
    // Counts calls rather than changes, so a refresh that delivers the same text again can still
    // be seen.
    int updates = 0;
    void SetLocalizedText(const std::string& text, const std::string& fontName) override {
        shown = text;
        font = fontName;
        ++updates;
    }
};

// Cells with commas are quoted. Test/Count names its arguments in reverse order and leaves German
// and Japanese empty, and Test/OnlyEnglish has English alone, so the two exercise argument
// positions and the fallback to English.
const char* kTerms =
    "Key,en,fr,de,ja\n"
    "Test/Greeting,\"Hello, {0}!\",\"Bonjour, {0} !\",\"Hallo, {0}!\",こんにちは、{0}！\n"
    "Test/Count,{1} of {0},{1} sur {0},,\n"
    "Test/OnlyEnglish,Only English,,,\n";

// The game member is constructed before the constructor body runs, so the static calls below work
// with a running game. Setting English first keeps a language chosen by an earlier test from
// leaking in.
struct LocalizationTest : ::testing::Test {
    engine::testing::Game game;
    LocalizationTest() {
        Localization::SetCurrentLanguage("en");
        Localization::LoadTerms(kTerms, "test terms");
    }
};

}  // namespace

TEST_F(LocalizationTest, ATermInThreeLanguagesWithAnArgument) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Hello, Tolla!"}, {"fr", "Bonjour, Tolla !"}, {"de", "Hallo, Tolla!"}, {"ja", "こんにちは、Tolla！"},
    };
    for (auto [code, expected] : cases) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(code));
        EXPECT_EQ(Localization::Format("Test/Greeting", "Tolla"), expected) << code;
    }
    Localization::SetCurrentLanguage("fr");
    // Argument 0 is 10 and argument 1 is 3; the pattern "{1} sur {0}" puts the second one first.
    EXPECT_EQ(Localization::Format("Test/Count", 10, 3), "3 sur 10");  // positional arguments
    Localization::SetCurrentLanguage("de");
    EXPECT_EQ(Localization::Format("Test/Count", 10, 3), "3 of 10");  // no German text: English
    // A language passed to Get applies to that lookup alone, and an empty cell falls back to
    // English there too.
    EXPECT_EQ(Localization::Get("Test/OnlyEnglish", "ja"), "Only English");
    // FormatText takes the pattern itself, not a term key, so no table is involved.
    EXPECT_EQ(Localization::FormatText("{0} + {1}", std::vector<std::string>{"a", "b"}), "a + b");
}

TEST_F(LocalizationTest, MissingTermsShowTheKeyAndLogOnce) {
    LogCapture logs;
    EXPECT_EQ(Localization::Get("Test/Nowhere"), "Test/Nowhere");
    EXPECT_EQ(Localization::Get("Test/Nowhere", "fr"), "Test/Nowhere");
    EXPECT_EQ(Localization::Format("Test/Nowhere", 5), "Test/Nowhere");
    // Three lookups, through Get and Format and in two languages, share one log line: the report
    // is made once per key, not once per language or call.
    EXPECT_EQ(logs.Count("missing term \"Test/Nowhere\""), 1);
    EXPECT_FALSE(Localization::HasTerm("Test/Nowhere"));
    // A broken pattern shows as it is, with one log line.
    Localization::LoadTerms("Key,en\nTest/Broken,Oops {0\n", "broken terms");
    EXPECT_EQ(Localization::Format("Test/Broken", 1), "Oops {0");
    EXPECT_EQ(Localization::Format("Test/Broken", 2), "Oops {0");
    EXPECT_EQ(logs.Count("cannot fill in"), 1);
    EXPECT_FALSE(Localization::SetCurrentLanguage("xx"));
    // A refused code leaves the language as it was, so callers may ignore the false result without
    // ending up in an unknown language.
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_TRUE(logs.Contains("\"xx\" is not one of the game's language codes"));
}

TEST(Csv, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    // The input mixes a UTF-8 byte order mark, both kinds of line ending, a blank line and a last
    // row without a line break.
    CsvDocument d = ParseCsv(
        "\xEF\xBB\xBFKey,en\r\n"
        "A,\"one, two\"\r\n"
        "\r\n"
        "B,\"say \"\"hi\"\"\"\n"
        "C,\"line one\r\nline two\",extra\n"
        "D,plain \"quote\" inside,\n"
        "E");
    EXPECT_TRUE(d.problems.empty());
    ASSERT_EQ(d.rows.size(), 6u);
    EXPECT_EQ(d.rows[0], (std::vector<std::string>{"Key", "en"}));
    EXPECT_EQ(d.rows[1], (std::vector<std::string>{"A", "one, two"}));
    EXPECT_EQ(d.rows[2], (std::vector<std::string>{"B", "say \"hi\""}));
    // A CRLF inside quotes is kept as a single \n, and a row may have more fields than the header;
    // the parser leaves that check to the term loader.
    EXPECT_EQ(d.rows[3], (std::vector<std::string>{"C", "line one\nline two", "extra"}));
    // Quotes count only at the start of a field; further in they are plain characters. The
    // trailing comma yields one more, empty field.
    EXPECT_EQ(d.rows[4], (std::vector<std::string>{"D", "plain \"quote\" inside", ""}));
    EXPECT_EQ(d.rows[5], (std::vector<std::string>{"E"}));
    EXPECT_EQ(d.lines, (std::vector<int>{1, 2, 4, 5, 7, 8}));

    CsvDocument bad = ParseCsv("Key,en\nA,\"open\" junk,x\nB,\"never closed\n");
    ASSERT_EQ(bad.problems.size(), 2u);
    EXPECT_EQ(bad.problems[0], "line 2: text after a closing quote");
    EXPECT_EQ(bad.problems[1], "line 3: a quoted field is not closed");
    // The text after the closing quote is joined to the field, giving "open" plus " junk", so a
    // reported row still keeps its column count.
    EXPECT_EQ(bad.rows[1], (std::vector<std::string>{"A", "open junk", "x"}));
}

TEST_F(LocalizationTest, BadTablesAreReportedAndTheRestLoads) {
    LogCapture logs;
    Localization::LoadTerms("Name,en\nX,1\n", "no key column");
    Localization::LoadTerms("Key,en,xx\nTest/Good,Good,bad\n,\nTest/Good,Better\nTest/Long,a,b,c\n", "messy");
    EXPECT_TRUE(logs.Contains("no key column: the first column of the header must be \"Key\""));
    EXPECT_TRUE(logs.Contains("messy: column \"xx\" is not a language code"));
    EXPECT_TRUE(logs.Contains("messy line 4: term \"Test/Good\" was defined before"));
    EXPECT_TRUE(logs.Contains("messy line 5: more fields than the header"));
    EXPECT_FALSE(Localization::HasTerm("X"));
    // The repeated key is reported, yet the later definition wins.
    EXPECT_EQ(Localization::Get("Test/Good"), "Better");
}

TEST_F(LocalizationTest, LocalizedTextsFollowTheLanguageWithTheirFont) {
    auto* go = GameObject::Create("Label");
    auto* text = go->AddComponent<FakeText>();
    auto* loc = go->AddComponent<Localize>();
    // Setting the term writes to the text at once, with no frame step in between.
    loc->SetTerm("Test/Greeting", {"Bunno"});
    EXPECT_EQ(text->shown, "Hello, Bunno!");
    EXPECT_EQ(text->font, "DejaVuSans");
    std::vector<std::string> heard;
    // Bound to the text, so the handler goes when the text is destroyed.
    Localization::languageChanged().AddOwned(
        text, [&](const std::string& code) { heard.push_back(code + ":" + text->shown); });
    Localization::SetCurrentLanguage("ja");
    EXPECT_EQ(text->shown, "こんにちは、Bunno！");
    EXPECT_EQ(text->font, "NotoSansCJK");
    EXPECT_EQ(heard, (std::vector<std::string>{"ja:こんにちは、Bunno！"}));  // texts first, then the event
    // Kept so that the explicit refresh can be measured as exactly one more call, whatever number
    // came before.
    int updates = text->updates;
    Localization::SetCurrentLanguage("ja");  // the same language: no event
    EXPECT_EQ(heard.size(), 1u);
    Localization::RefreshAll();  // but an explicit refresh still refreshes
    EXPECT_EQ(text->updates, updates + 1);
    // A disabled text catches up when it is enabled again.
    go->SetActive(false);
    Localization::SetCurrentLanguage("fr");
    EXPECT_EQ(text->shown, "こんにちは、Bunno！");
    go->SetActive(true);
    EXPECT_EQ(text->shown, "Bonjour, Bunno !");
    Destroy(go);
    game.Step();
    Localization::SetCurrentLanguage("de");  // the destroyed text is not touched
}

TEST_F(LocalizationTest, TheSeedTermsCoverEveryLanguage) {
    // Captured before the reload, so problems found while loading the tables are counted as well
    // as those from the lookups.
    LogCapture logs;
    Localization::ReloadTerms();
    auto keys = Localization::TermKeys();
    EXPECT_EQ(logs.CountLevel(LogLevel::Error) + logs.CountLevel(LogLevel::Warning), 0);
    std::vector<std::string> expected;
    for (auto r : {"Kitchen", "Bathroom", "Craftroom", "FairyGarden", "MusicRoom", "Playroom", "Bedroom", "Overworld"})
        expected.push_back(std::string("RoomNames/") + r);
    for (auto c : {"Bunno", "Tolla", "Finnet", "DJBopple", "Scrimp", "Moffin", "Snoozle", "Vroomie", "Cratey",
                   "Petalwing"})
        expected.push_back(std::string("CharacterNames/") + c);
    // Each language needs a term for its own name, keyed by its code, so adding a language calls
    // for a new LanguageNames entry.
    for (auto& l : Languages()) expected.push_back("LanguageNames/" + l.code);
    for (auto& key : expected) {
        ASSERT_TRUE(Localization::HasTerm(key)) << key;
        // Get returns the key when it finds nothing, so any other result means there is text, from
        // that language or from the English fallback.
        for (auto& l : Languages()) EXPECT_NE(Localization::Get(key, l.code), key) << key << " " << l.code;
    }
    EXPECT_EQ(logs.Count("missing term"), 0);
    EXPECT_EQ(Localization::Get("RoomNames/Kitchen", "de"), "Küche");
    EXPECT_EQ(Localization::Get("LanguageNames/fr", "de"), "Französisch");
    EXPECT_EQ(Localization::Get("LanguageNames/ko", "ko"), "한국어");
}

TEST(Languages, TheNineteenCodesInPickerOrderAndLocaleMatching) {
    std::vector<std::string> codes;
    for (auto& l : Languages()) codes.push_back(l.code);
    // Comparing whole vectors fixes the order as well as the set of codes.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "es-ES", "fr", "de", "ru", "it", "pt-BR", "nl", "pl", "zh-CN",
                                               "tr", "el", "ja", "es-US", "sv", "da", "nb", "fi", "ko"}));
    // The encoding suffix is dropped and both _ and - separate the region. A region without its
    // own entry goes to a relative, as es_MX to es-US or zh_TW to zh-CN, and an unknown or empty
    // locale gives English.
    const std::pair<const char*, const char*> locales[] = {
        {"fr_CA.UTF-8", "fr"}, {"es_ES.UTF-8", "es-ES"}, {"es_MX", "es-US"}, {"pt_PT", "pt-BR"},
        {"zh_TW", "zh-CN"},    {"nn_NO", "nb"},          {"de-AT", "de"},    {"xx_YY", "en"}, {"", "en"}};
    for (auto [locale, code] : locales) EXPECT_EQ(LanguageForLocale(locale), code) << locale;
}

// The chosen language outlives the run: a later start on the same saved data begins in it.
TEST(LocalizationStore, TheChosenLanguageIsKeptForTheNextStart) {
    // The process id keeps test processes running side by side out of each other's data, and the
    // removal below clears leftovers from an earlier process with the same id.
    std::string dir = ::testing::TempDir() + "/i18n-store-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    {
        // Each start has its own scope, so one game is destroyed before the next opens the same
        // directory.
        engine::testing::Game game({.dataDir = dir});
        Localization::SetCurrentLanguage("ko");
        EXPECT_EQ(Localization::CurrentFont(), Localization::FontFor("ko"));
    }
    {
        engine::testing::Game game({.dataDir = dir});
        EXPECT_EQ(Localization::CurrentLanguage(), "ko");
        // Written straight to the preferences, because SetCurrentLanguage would refuse such a code
        // and never store it.
        PlayerPrefs::SetString(Localization::kLanguageKey, "xx-Nowhere");
        PlayerPrefs::Save();
    }
    {
        // Declared before the game, since the complaint about the stored code is logged while the
        // game starts.
        LogCapture log;
        engine::testing::Game game({.dataDir = dir});
        EXPECT_EQ(Localization::CurrentLanguage(), Localization::DeviceLanguage()) << "a garbled entry is ignored";
        EXPECT_TRUE(log.Contains("xx-Nowhere"));
    }
    std::filesystem::remove_all(dir);
}
