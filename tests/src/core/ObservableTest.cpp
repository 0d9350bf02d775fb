/*
 * Checks values that notify listeners on change, their variants backed by player preferences, and
 * the lookup of an observable from a text such as "SettingsHolder.stars". A write is compared with
 * the stored value, stored, and then announced to the listeners in the order they were added; a
 * preference also reaches the disk before they run. The lookup relies on ObservableRegistry,
 * filled during static initialization below, and goes from the type to its instance and then to
 * the property, with a separate error for each step that fails.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/prefs/PrefsStore.h"
#include "src/core/ObservablePref.h"
#include "src/core/ObservableRegistry.h"
#include "src/core/Singleton.h"

using namespace nookery;

namespace nookery {
// Offers one property for each outcome of a lookup: stars and sound resolve, missing is a null
// pointer, and Broken throws while being read.
class SettingsHolder : public Singleton<SettingsHolder> {
    ENGINE_OBJECT_INLINE(SettingsHolder, Singleton<SettingsHolder>)
public:
    Observable<int> stars;
    ObservablePrefBool sound{"Test/Sound", true};
    Observable<int>* missing = nullptr;
    Observable<int>& Broken() { throw std::runtime_error("boom"); }
};
}  // namespace nookery

namespace {
// The && chain stops at the first registration that returns false, and the lookup test asserts the
// result before using any entry. The getters receive the instance as void*, so their static_cast
// must name the type registered under that name. Plain has no instance getter and Nobody has one
// returning null, which leads to two different errors.
const bool registered =
    ObservableRegistry::Singleton<SettingsHolder>("SettingsHolder") &&
    ObservableRegistry::Property<SettingsHolder>("SettingsHolder", "stars", &SettingsHolder::stars) &&
    ObservableRegistry::Property<SettingsHolder>("SettingsHolder", "sound", &SettingsHolder::sound) &&
    ObservableRegistry::AddProperty("SettingsHolder", "missing",
                                    [](void* s) -> ObservableBase* { return static_cast<SettingsHolder*>(s)->missing; }) &&
    ObservableRegistry::AddProperty("SettingsHolder", "broken",
                                    [](void* s) -> ObservableBase* { return &static_cast<SettingsHolder*>(s)->Broken(); }) &&
    ObservableRegistry::Type("Plain", std::nullopt) && ObservableRegistry::Type("Nobody", [] { return (void*)nullptr; });
}  // namespace

TEST(Observable, EqualWritesDoNothingAndListenersSeeTheStoredValue) {
    Observable<int> o;
    std::vector<int> seen;
    int token = o.AddObserver([&] {
        seen.push_back(o.Value());
        o.SetValue(5);  // written again inside the notification: compared with the stored new value
    });
    // Records the negated value, so the order of the listeners shows: 5 from the first, then -5
    // from this one. A nested notification would add further entries.
    o.AddObserver([&] { seen.push_back(-o.Value()); });
    o.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{5, -5}));
    o.SetValue(5);
    EXPECT_EQ(seen.size(), 2u);
    // The token removes just the first listener; writing 6 then adds -6 alone.
    o.RemoveObserver(token);
    o.SetValue(6);
    EXPECT_EQ(seen, (std::vector<int>{5, -5, -6}));
    EXPECT_EQ(Observable<bool>(true).ToString(), "True");
    EXPECT_EQ(Observable<std::string>("hi").ToString(), "hi");
    const int& v = o;
    EXPECT_EQ(v, 6);
}

TEST(ObservablePref, ReadsItsKeySavesOnChangeAndStoresNothingUntilThen) {
    engine::testing::Game game;
    ObservablePrefBool sound("Sound", true);
    EXPECT_TRUE(sound.Value());
    EXPECT_FALSE(Quillforge::QFPlayerPrefs::HasKey("Sound"));
    std::vector<bool> storedWhenHeard;
    // Opens a second store on the same file, so it reads what is on disk and not what the running
    // game holds in memory. The fallback 9 keeps a key not yet written from passing for the
    // expected 0.
    sound.AddObserver([&] { storedWhenHeard.push_back(engine::PrefsStore(engine::PlayerPrefs::Store().filePath())
                                                          .GetInt("Sound", 9) == 0); });
    sound.SetValue(false);
    EXPECT_EQ(storedWhenHeard, std::vector<bool>{true});  // saved to disk before other listeners run
    EXPECT_EQ(Quillforge::QFPlayerPrefs::GetInt("Sound"), 0);
    EXPECT_TRUE(Quillforge::QFPlayerPrefs::HasKey("QF_LastSaveDate"));

    // An outside change reloads without notifying.
    Quillforge::QFPlayerPrefs::SetInt("Sound", 1);
    std::vector<std::string> keys{"Sound"};
    // SetInt went past the observable, which still holds false; this call makes it read the key
    // again and become true, with no new entry from its listener.
    Quillforge::QFPlayerPrefs::OnKeysChanged(&keys);
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(storedWhenHeard.size(), 1u);

    // An entry's preference key is the prefix plus the index, so "Kitchen" is stored as
    // "Rooms/Entered/Kitchen". Asking again returns the same object, so listeners added to an
    // entry are not lost.
    ObservablePrefDictionary<ObservablePrefInt, int> counts("Rooms/Entered/", 0);
    counts["Kitchen"].SetValue(2);
    counts["Bathroom"].SetValue(1);
    EXPECT_EQ(&counts["Kitchen"], &counts["Kitchen"]);
    EXPECT_EQ(Quillforge::QFPlayerPrefs::GetInt("Rooms/Entered/Kitchen"), 2);
    EXPECT_EQ(Quillforge::QFPlayerPrefs::GetInt("Rooms/Entered/Bathroom"), 1);
    {
        ObservablePrefDateTime gone("When", DateTime::MinValue());
    }
    Quillforge::QFPlayerPrefs::OnKeysChanged(&keys);  // a destroyed observable's listener is harmless
}

TEST(Observable, FindResolvesTypeDotPropertyAndReportsEachError) {
    ASSERT_TRUE(registered);
    engine::testing::Game game;
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<SettingsHolder>();
    holder->stars.SetValue(4);
    // Addresses are compared, not values: the lookup must return the holder's own member, or
    // listeners would be attached to a copy.
    EXPECT_EQ(&Observable<int>::Find("SettingsHolder.stars"), &holder->stars);
    EXPECT_EQ(&Observable<bool>::Find("SettingsHolder.sound"), &holder->sound);  // a preference counts

    struct Case {
        std::optional<std::string_view> text;
        std::string message;
        bool cast;
    };
    // The text is split at its last dot, so "a.b.SettingsHolder" asks for property SettingsHolder
    // of type a.b. The final case finds its property but fails on the element type, bool against
    // int.
    const std::vector<Case> cases = {
        {std::nullopt, "Value cannot be null.", false},
        {"NoDotHere", "Parameter must be of the form (Type.Property)", false},
        {"a.b.SettingsHolder", "Type (a.b) not defined", false},
        {"Plain.x", "No public static property (Instance) found in (Plain)", false},
        {"Nobody.x", "Property (Instance) in (Nobody) was null", false},
        {"SettingsHolder.nope", "No public property (nope) found in (SettingsHolder)", false},
        {"SettingsHolder.broken", "Property (Instance) in (SettingsHolder) could not be cast to (SettingsHolder)", true},
        {"SettingsHolder.missing", "Property (missing) in (SettingsHolder) was null", false},
        {"SettingsHolder.sound",
         "Property (sound) in (SettingsHolder) of type (ObservablePrefBool) could not be cast to (Observable<int>)", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            Observable<int>::Find(c.text);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            // The flag is checked both ways: a cast failure must be an InvalidCastException, and
            // no other error may be one.
            EXPECT_EQ(dynamic_cast<const InvalidCastException*>(&e) != nullptr, c.cast);
            if (auto* a = dynamic_cast<const ArgumentException*>(&e)) {
                EXPECT_EQ(a->paramName, "parameter");
            }
        }
    }
}
