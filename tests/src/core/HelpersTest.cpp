/*
 * Exercises the general helpers: random picks, shuffling, dictionary and list utilities, colour
 * and range conversion, walks over child transforms, the casting list view and the serializable
 * dictionary. Most checks compare a direct call with a known result. The random ones either draw
 * many times or fix the seed, and those that destroy objects step the game before looking for
 * them.
 */
#include <set>
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "src/core/CastedList.h"
#include "src/core/QFExtensions.h"
#include "src/core/QfUtils.h"
#include "src/core/SerializableDictionary.h"
#include "src/core/Util.h"

using namespace nookery;
using Quillforge::QFExtensions;
using Quillforge::QfUtils;

TEST(Util, RandomItemDrawsFromTheListLessTheFirstOccurrenceOfEachExclusion) {
    engine::testing::Game game;
    struct Case {
        std::vector<int> list, excluding;
        std::set<int> possible;
    };
    const Case cases[] = {
        {{1, 2, 3}, {}, {1, 2, 3}},            // nothing excluded
        {{1, 2, 3}, {2}, {1, 3}},              // an excluded element never comes
        {{1, 2, 2, 3}, {2}, {1, 2, 3}},        // only its first occurrence goes
        {{1, 2, 2, 3}, {2, 2, 3}, {1}},        // each exclusion takes one occurrence
        {{1, 2}, {7}, {1, 2}},                 // exclusions not in the list are ignored
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // At most three distinct values can come up in any case, so 200 draws miss one of them
        // with negligible probability, and comparing the sets shows both what can and what cannot
        // be drawn.
        for (int i = 0; i < 200; ++i) seen.insert(Util::GetRandomItem(c.list, c.excluding));
        EXPECT_EQ(seen, c.possible);
    }
    // The exclusion empties the list, which is an error and not a default value.
    EXPECT_THROW(Util::GetRandomItem(std::vector<int>{4}, std::vector<int>{4}), IndexOutOfRangeException);
}

TEST(QFExtensions, RandomPicksAndShuffle) {
    engine::testing::Game game;
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    auto* shown = engine::GameObject::Create("A(Clone)");
    std::vector<engine::GameObject*> templates{a, b};
    // The shown object is a different object from the template A; it is matched by its name with
    // the "(Clone)" suffix, which leaves only B.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(QFExtensions::RandomItemExcept(templates, shown), b);
    std::vector<engine::GameObject*> onlyA{a};
    EXPECT_EQ(QFExtensions::RandomItemExcept(onlyA, shown), a);  // after 100 tries, any element
    EXPECT_EQ(QFExtensions::RandomItemExcept(onlyA, nullptr), a);
    std::vector<int> empty;
    EXPECT_THROW(QFExtensions::RandomItem(empty), IndexOutOfRangeException);
    // EXPECT_THROW checks only the type, so the call is repeated here to read the message.
    try {
        QFExtensions::RandomItem(empty);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    EXPECT_THROW(QFExtensions::RemoveLast(empty), IndexOutOfRangeException);

    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    // The fixed seed keeps the later check that the order changed repeatable; a random shuffle of
    // eight elements could, once in 40320 times, leave them as they were.
    engine::Random::InitState(7);
    QFExtensions::Shuffle(v);
    auto sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(v, sorted);
    // A missing item gives 0 by default, the same as a match at the front. Pass -1 as the fallback
    // where the two must be told apart.
    EXPECT_EQ(QFExtensions::GetItemIndex(v, 42), 0);
    EXPECT_EQ(QFExtensions::GetItemIndex(v, 42, -1), -1);
    int last = v.back();
    EXPECT_EQ(QFExtensions::RemoveLast(v), last);
    EXPECT_EQ(v.size(), 7u);
}

TEST(QFExtensions, DictionariesAndCollections) {
    std::map<std::string, int> m{{"a", 1}};
    EXPECT_EQ(QFExtensions::GetOrDefault(m, "b"), 0);
    // The returned reference points into the map: "b" is inserted as 0 and the addition makes it
    // 5.
    QFExtensions::GetOrInsertNew(m, "b") += 5;
    EXPECT_EQ(m["b"], 5);
    int out = 0;
    EXPECT_TRUE(QFExtensions::Remove(m, "a", out));
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(QFExtensions::Remove(m, "a", out));

    std::vector<std::pair<std::string, int>> to{{"x", 1}, {"y", 2}}, from{{"y", 9}, {"z", 3}};
    // The last argument decides who wins on a shared key: false keeps y at 2, true overwrites it
    // with 9 in its place. New keys such as z are appended either way.
    auto keep = to;
    QFExtensions::AddCollection(keep, &from, false);
    EXPECT_EQ(keep, (std::vector<std::pair<std::string, int>>{{"x", 1}, {"y", 2}, {"z", 3}}));
    QFExtensions::AddCollection(to, &from, true);
    EXPECT_EQ(to, (std::vector<std::pair<std::string, int>>{{"x", 1}, {"y", 9}, {"z", 3}}));
    // A null source changes nothing. The cast is needed because a bare nullptr gives the template
    // no type to deduce.
    QFExtensions::AddCollection(to, static_cast<decltype(&from)>(nullptr), true);
    EXPECT_EQ(to.size(), 3u);
    EXPECT_TRUE(QFExtensions::ContainsIgnoreCase("Tolla's Nookery", "NOOK"));
    EXPECT_NEAR(QFExtensions::Angle({0, 1}), 90.0f, 1e-4);
}

TEST(Util, AnglesColoursRemapAndChildWalks) {
    EXPECT_FLOAT_EQ(Util::Vector2ToDegrees({0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(Util::Vector2ToDegrees({0, -1}), 270.0f);
    EXPECT_FLOAT_EQ(Util::Vector2ToDegrees({1, 0}), 0.0f);
    // Channels are cut off, not rounded: 0.5 * 255 = 127.5 becomes 127, which is 7F. Alpha is left
    // out of the text.
    EXPECT_EQ(Util::ColorToHTML({1, 0.5f, 0, 0.3f}), "#FF7F00");
    EXPECT_EQ(Util::ToByte(2.0f), 255);
    // The source range 3 to 3 is empty, so the result is the low end of the target, with no
    // division by zero. The next two calls show values outside the range clamped to 10 and 20.
    EXPECT_EQ(QfUtils::Remap(5, 3, 3, 10, 20), 10);
    EXPECT_EQ(QfUtils::Remap(0, 1, 2, 10, 20), 10);
    EXPECT_EQ(QfUtils::Remap(9, 1, 2, 10, 20), 20);
    EXPECT_EQ(QfUtils::Remap(1.5f, 1, 2, 10, 20), 15);
    // Short, long and named forms are read, with the alpha pair 80 giving 128 / 255. Bad digits or
    // a wrong number of digits give a fully transparent black instead of an error.
    const std::vector<std::pair<const char*, engine::Color>> colours = {
        {"#F00", {1, 0, 0, 1}}, {"#00FF0080", {0, 1, 0, 128 / 255.0f}}, {"red", {1, 0, 0, 1}},
        {"#GG0000", {0, 0, 0, 0}}, {"", {0, 0, 0, 0}}, {"#12345", {0, 0, 0, 0}}};
    for (auto& [text, c] : colours) EXPECT_EQ(QfUtils::HexToColor(text), c) << text;

    engine::testing::Game game;
    auto* root = engine::GameObject::Create("Root");
    auto* a = engine::GameObject::Create("A", root->transform());
    auto* a1 = engine::GameObject::Create("A1", a->transform());
    auto* b = engine::GameObject::Create("B", root->transform());
    auto walk = Util::GetChildrenRecursively(root->transform());
    std::vector<std::string> names;
    for (auto* t : walk) names.push_back(t->gameObject()->name);
    // Children come before their parent and the root itself comes last, so a caller can destroy in
    // this order without losing objects it has yet to visit.
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A", "B", "Root"}));
    EXPECT_TRUE(Util::GetChildrenRecursively(nullptr).empty());
    std::vector<engine::Transform*> ignore{b->transform()};
    // Only B is spared. A1 disappears as well, since it sits below A.
    Util::ClearChildren(root->transform(), &ignore);
    game.Step();
    EXPECT_EQ(engine::GameObject::Find("A1"), nullptr);
    EXPECT_NE(engine::GameObject::Find("B"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Root"), nullptr);
    (void)a1;
    QFExtensions::ClearChildren(root->transform());
    game.Step();
    EXPECT_EQ(root->transform()->childCount(), 0);
}

namespace {
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};
// Fields names the member for the reader, so ReadValue can fill scores from the JSON key of the
// same name.
struct DictHolder {
    SerializableDictionary<std::string, int> scores;
    template <class V>
    void Fields(V& v) {
        v("scores", scores);
    }
};
}  // namespace

TEST(CastedList, ReadsCastAndTheWrongTypeIsAnError) {
    Derived d1, d2;
    Other o;
    std::vector<Base*> base{&d1, nullptr};
    // The view works on the base list itself and holds no copy. Adding and removing through it
    // changes base, and the element pushed onto base below shows up in the view at index 2.
    auto view = ListExtensions::CastList<Derived*>(base);
    EXPECT_EQ(view[0], &d1);
    EXPECT_EQ(view[1], nullptr);
    view.Add(&d2);
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view.IndexOf(&d2), 2);
    EXPECT_TRUE(view.Remove(&d1));
    std::vector<Derived*> seen(view.begin(), view.end());
    EXPECT_EQ(seen, (std::vector<Derived*>{nullptr, &d2}));
    base.push_back(&o);
    // The cast is checked when an element is read, so a wrong type in the list does no harm until
    // that index is used. A null element reads as null.
    EXPECT_THROW(view[2], InvalidCastException);
}

TEST(SerializableDictionary, FilesKeepParallelListsAndAMismatchIsReported) {
    DictHolder h;
    engine::ReadContext ctx;
    ctx.file = "scores.json";
    engine::ReadValue(engine::Json::parse(R"({"scores": {"keys": ["a", "b"], "values": [1, 2]}})"), h, ctx);
    EXPECT_EQ(h.scores.size(), 2u);
    EXPECT_EQ(h.scores["b"], 2);
    engine::LogCapture log;
    engine::ReadValue(engine::Json::parse(R"({"scores": {"keys": ["a", "b", "c"], "values": [1, 2]}})"), h, ctx);
    // The two entries from the first read are gone too: a mismatch leaves the dictionary empty,
    // with no partial or old content.
    EXPECT_TRUE(h.scores.empty());
    EXPECT_TRUE(log.Contains("there are 3 keys and 2 values after deserialization"));
    EXPECT_TRUE(log.Contains("scores.json"));

    SerializableDictionary<std::string, int> d;
    d["x"] = 1;
    // The keys list is a snapshot for serialization. It does not follow the map until this is
    // called.
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, std::vector<std::string>{"x"});
    d.RemoveLastKey();
    d.OnBeforeSerialize();
    EXPECT_TRUE(d.keys.empty());
    EXPECT_TRUE(d.empty());
    // The lists are equally long, so here it is the repeated key that throws.
    d.keys = {"k", "k"};
    d.values = {1, 2};
    EXPECT_THROW(d.OnAfterDeserialize(), std::invalid_argument);
}
