// The grown-ups' corner on the game's own canvas content: the parent gate, the settings, the language
// picker, the privacy consent before the theatre, the policy text, the review prompt and the debug console.
#include <gtest/gtest.h>

#include <set>

#include "UITestKit.h"
#include "engine/app/Platform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/Clipboard.h"
#include "engine/device/OpenURL.h"
#include "engine/device/ReviewFlow.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/Localize.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/media/OverworldPhotoBoothButton.h"
#include "src/media/PhotoBoothPopupPanel.h"
#include "src/media/TheatreRoomPanel.h"
#include "src/shell/ui/hud/OverworldHUDPanel.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/DebugPanel.h"
#include "src/shell/ui/panels/DisableGameobjectInRelease.h"
#include "src/shell/ui/panels/LanguageModalPanel.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/shell/ui/panels/PolicyPlainTextPanel.h"
#include "src/shell/ui/panels/PrivacyPolicyAgreePanel.h"
#include "src/shell/ui/panels/ReviewPanel.h"
#include "src/shell/ui/panels/SettingsPanel.h"
#include "src/shell/ui/panels/WebPageSettings.h"

using namespace nookery;
using Dest = ParentGatePanel::Destination;
using Quillforge::QFPlayerPrefs;

namespace {

// The canvas with the game's grown-up panels, the HUDs, the theatre and the photo-booth pop-up.
std::string Scene() {
    // The text starts with a comma because it continues the object list that CanvasScene has
    // begun. Its objects hang under id 10, except the photo-booth button, which sits under the
    // overworld HUD (id 20). The HUDs, the theatre and the consent pop-up start inactive, so a
    // test that finds one showing knows that something in the test opened it.
    return uikit::CanvasScene(R"(,
      { "prefab": "UI/GrownUpPanels", "id": 11, "parent": 10 },
      { "id": 20, "name": "OverworldHUD", "parent": 10, "active": false, "components": [
          { "type": "RectTransform" }, { "type": "OverworldHUDPanel" } ] },
      { "id": 21, "name": "RoomHUD", "parent": 10, "active": false, "components": [
          { "type": "RectTransform" }, { "type": "RoomHUDPanel" } ] },
      { "id": 22, "name": "Theatre", "parent": 10, "active": false, "components": [
          { "type": "RectTransform" }, { "type": "TheatreRoomPanel" } ] },
      { "id": 23, "name": "BoothConsent", "parent": 10, "active": false, "components": [
          { "type": "RectTransform" }, { "type": "PhotoBoothPopupPanel" } ] },
      { "id": 24, "name": "PhotoBoothButton", "parent": 20, "components": [
          { "type": "RectTransform" }, { "type": "OverworldPhotoBoothButton" } ] })");
}

// Shared ground for the tests here: a loaded scene, recorded web pages instead of a real browser,
// and the gate at hand. Tests call the panels' button handlers directly and then step frames,
// since showing and hiding take effect over several of them.
struct GrownUps : uikit::ShellUITest {
    void SetUp() override {
        // The base goes first, then the preferences, then the page recording, and the scene last,
        // so that components waking up during Load already find stored settings and cannot start a
        // browser.
        ShellUITest::SetUp();
        QFPlayerPrefs::Init();
        engine::WebPages::Record(true);
        Load(Scene());
        gate = manager->GetPanel<ParentGatePanel>();
        ASSERT_NE(gate, nullptr);
    }
    // The tests use about 5 frames after opening a panel and the default 60 after an answer or a
    // hide, which leaves time for the closing panel to go and the next one to come.
    void Settle(int frames = 60) { game->StepFrames(frames); }
    // A panel has to be active along with all its parents and also be marked as presented; one
    // that is still active while it hides need not count. Null gives false, which also covers the
    // template below when GetPanel finds nothing.
    bool Showing(Panel* p) { return p && p->gameObject()->activeInHierarchy() && p->isBeingPresented; }
    template <class T>
    bool Showing() {
        return Showing(manager->GetPanel<T>());
    }
    // Each entry is one opening, kept as a command line: element 0 is the program and element 1
    // the address, which is why tests compare Opened()[0][1].
    const std::vector<std::vector<std::string>>& Opened() { return engine::WebPages::Recorded(); }
    // The index of a wrong answer (the first that is not the correct one).
    int Wrong() const { return gate->correctButton == 0 ? 1 : 0; }

    // Set again for each test once the scene is loaded, because the panel belongs to that scene.
    ParentGatePanel* gate = nullptr;
};

// ---- The gate ----

TEST_F(GrownUps, OnlyTheAnswerHasBothTheAskedShapeAndColour) {
    // The layout is random, so one draw proves little. Forty fixed seeds give forty layouts that
    // are the same in every run, and the trace names the seed that failed.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        ASSERT_TRUE(gate->SetupButtons());
        // askedColour and askedShape are indices into the gate's own lists, and the same indices
        // pick the words for the question further down.
        engine::Color asked = gate->colours[static_cast<size_t>(gate->askedColour)];
        engine::Sprite* shape = gate->shapeImages[static_cast<size_t>(gate->askedShape)];
        int both = 0;
        std::set<std::pair<engine::Sprite*, std::string>> seen;
        for (int i = 0; i < 4; ++i) {
            engine::ui::Image* img = gate->buttons[static_cast<size_t>(i)].get();
            bool sameShape = img->sprite == shape, sameColour = img->color == asked;
            if (sameShape && sameColour) {
                ++both;
                EXPECT_EQ(i, gate->correctButton);
            }
            char c[32];
            std::snprintf(c, sizeof c, "%.2f%.2f%.2f", img->color.r, img->color.g, img->color.b);
            seen.insert({img->sprite, c});
        }
        // Exactly one button may match in both respects. The other three can share the shape or
        // the colour, but no two buttons may be the same pair, or a child could not tell them
        // apart.
        EXPECT_EQ(both, 1);
        EXPECT_EQ(seen.size(), 4u) << "four different buttons";
    }
    // The question names the colour and the shape in words.
    engine::Localization::SetCurrentLanguage("en");
    // The language is set before Show so that the question is written in English. The asked
    // indices are read afterwards, which keeps the check right even if showing draws a new
    // question.
    gate->Show();
    std::string q = gate->question_TMP->text;
    EXPECT_NE(q.find(engine::Localization::Get(gate->colourNames[static_cast<size_t>(gate->askedColour)])), std::string::npos) << q;
    EXPECT_NE(q.find(engine::Localization::Get(gate->shapeNames[static_cast<size_t>(gate->askedShape)])), std::string::npos) << q;
}

TEST_F(GrownUps, EachDestinationOpensOnlyAfterTheRightAnswer) {
    // Besides the three real destinations there is the value 7, which matches none of them. For
    // that one each comparison below expects "not showing" and zero pages: a right answer closes
    // the gate and opens nothing.
    struct Case {
        Dest dest;
        const char* url;
    } cases[] = {{Dest::Settings, ""}, {Dest::URL, "https://example.org/page"}, {Dest::PhotoBooth, ""},
                 {static_cast<Dest>(7), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dest));
        // Starts an empty record for this round. Without it the page from the URL case would still
        // be counted in the PhotoBooth case, which expects 0.
        engine::WebPages::Record(true);
        ASSERT_TRUE(ParentGatePanel::Request(c.dest, c.url));
        Settle(5);
        EXPECT_TRUE(Showing(gate));
        // The wrong answer comes first in each round, so the later right answer is given to a gate
        // that has already refused once and must still remember its destination.
        gate->ButtonClicked(Wrong());
        Settle(5);
        EXPECT_TRUE(Showing(gate)) << "a wrong answer asks again";
        EXPECT_FALSE(Showing<SettingsPanel>());
        gate->ButtonClicked(gate->correctButton);
        Settle();
        EXPECT_FALSE(Showing(gate));
        // Comparing with the case's destination checks both directions at once: the wanted panel
        // is open and the others are not.
        EXPECT_EQ(Showing<SettingsPanel>(), c.dest == Dest::Settings);
        EXPECT_EQ(Showing<PhotoBoothPopupPanel>(), c.dest == Dest::PhotoBooth);
        EXPECT_EQ(Opened().size(), c.dest == Dest::URL ? 1u : 0u);
        if (c.dest == Dest::URL) {
            EXPECT_EQ(Opened()[0][1], c.url);
        }
        // Both are hidden whichever one was opened, so that nothing left over from this round
        // satisfies or spoils the checks of the next.
        manager->HidePanel<SettingsPanel>();
        manager->HidePanel<PhotoBoothPopupPanel>();
        Settle();
    }
}

TEST_F(GrownUps, AWrongAnswerMakesANewQuestionOrWithASingleChanceClosesTheGate) {
    // A fixed seed keeps the sequence of questions the same from run to run.
    engine::Random::InitState(3);
    ParentGatePanel::Request(Dest::Settings);
    Settle(5);
    std::vector<std::string> layouts;
    // Sums up a question in one string: its wording, the place of the right button and the four
    // sprites in order. A change in any of these counts as a new layout.
    auto layout = [&] {
        std::string s = gate->question_TMP->text + std::to_string(gate->correctButton);
        for (auto& b : gate->buttons) s += b->sprite->name();
        return s;
    };
    layouts.push_back(layout());
    for (int i = 0; i < 4; ++i) {
        gate->ButtonClicked(Wrong());
        layouts.push_back(layout());
    }
    // Five layouts are collected, the first and one after each of four wrong answers. Two
    // different ones are enough, since a random draw may repeat an earlier question.
    EXPECT_GT(std::set<std::string>(layouts.begin(), layouts.end()).size(), 1u) << "the question changes";

    int failed = 0;
    // The flag is switched on while the gate is already open, so it must be read when an answer
    // arrives. The next wrong answer then closes the gate and calls onFail once, where the four
    // before it only asked again.
    gate->singleChanceEnabled = true;
    gate->onFail = [&] { ++failed; };
    gate->ButtonClicked(Wrong());
    Settle();
    EXPECT_FALSE(Showing(gate));
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(Showing<SettingsPanel>());
}

// The back key closes the gate; the action it was opened with must not run at a later, unrelated answer.
TEST_F(GrownUps, AClosedGateForgetsItsSuccessAction) {
    int ran = 0;
    // Opens the gate with an action of its own instead of a destination. The counter shows whether
    // that action is ever run.
    gate->Initialize([&] { ++ran; });
    Settle(5);
    gate->OnBackPressed();
    Settle();
    ASSERT_FALSE(Showing(gate));

    // Aimed the way the photo-booth button does it: its fields set, then shown.
    gate->destination = Dest::PhotoBooth;
    gate->url = "";
    gate->singleChanceEnabled = false;
    gate->onFail = nullptr;
    // None of the lines above touches the action given to Initialize, so the gate itself must have
    // dropped it by the time of the answer. If it were kept, it would run here and ran would
    // become 1.
    gate->Show();
    Settle(5);
    gate->ButtonClicked(gate->correctButton);
    Settle();
    EXPECT_EQ(ran, 0) << "a stale action ran instead of the destination";
    EXPECT_TRUE(Showing<PhotoBoothPopupPanel>());
}

TEST_F(GrownUps, TheGatesPrivacyButtonReaimsItAtThePolicyPage) {
    const std::string privacy = WebPageSettings::Get().privacyPolicy;
    // An empty address would make the comparison at the end meaningless, so the test stops here in
    // that case.
    ASSERT_FALSE(privacy.empty());
    ParentGatePanel::Request(Dest::Settings);
    Settle(5);
    // The gate was opened for the settings. Pressing this replaces the destination without
    // answering the question, so the same right answer now leads to the policy page and the
    // settings stay closed.
    gate->PrivacyPolicyButtonPressed();
    EXPECT_TRUE(Showing(gate)) << "the gate stays open";
    gate->ButtonClicked(gate->correctButton);
    Settle();
    EXPECT_FALSE(Showing<SettingsPanel>());
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], (std::vector<std::string>{"xdg-open", privacy}));
}

TEST_F(GrownUps, AGateThatCannotAskOpensNothing) {
    engine::LogCapture log;
    // With a single colour left no proper question can be made. The lists of names and colours are
    // cut together because they share one index.
    gate->colourNames.resize(1);
    gate->colours.resize(1);
    ParentGatePanel::Request(Dest::Settings);
    Settle(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "two colours"));
    // Tries all four buttons, so whatever index correctButton still holds is among them. Not one
    // may let the request through.
    for (int i = 0; i < 4; ++i) gate->ButtonClicked(i);
    Settle();
    EXPECT_FALSE(Showing<SettingsPanel>());
    EXPECT_FALSE(Showing(gate));
}

TEST_F(GrownUps, APolicyPageWithoutABrowserIsShownInTheGame) {
    // The fixture turned recording on; here it is off, so the opener is really started. Its name
    // belongs to no program, the start fails, and the gate has to fall back to the text panel.
    engine::WebPages::Record(false);
    engine::WebPages::SetOpener("nookery-no-browser-here");
    engine::LogCapture log;
    ParentGatePanel::Request(Dest::URL, WebPageSettings::Get().termsOfService);
    Settle(5);
    gate->ButtonClicked(gate->correctButton);
    Settle();
    EXPECT_FALSE(Showing(gate));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not open"));
    auto* text = manager->GetPanel<PolicyPlainTextPanel>();
    ASSERT_TRUE(Showing(text));
    EXPECT_EQ(text->currentTypeShowing, PolicyPlainTextPanel::PolicyTypeToShow::TermsOfService);
    EXPECT_TRUE(text->termsOfServiceParent->activeSelf());
    EXPECT_FALSE(text->privacyPolicyParent->activeSelf());
    // The title is compared by its localisation key and not by its wording, so the check holds in
    // any language.
    EXPECT_EQ(text->titleText->term, text->termsOfServiceTitleKey);
}

// ---- HUDs and settings ----

TEST_F(GrownUps, TheHudsReachTheSettingsOnlyThroughTheGate) {
    for (bool room : {false, true}) {
        if (room) manager->GetPanel<RoomHUDPanel>()->SettingsButtonPressed();
        else manager->GetPanel<OverworldHUDPanel>()->SettingsButtonPressed();
        Settle(5);
        EXPECT_TRUE(Showing(gate));
        EXPECT_EQ(gate->destination, Dest::Settings);
        EXPECT_FALSE(Showing<SettingsPanel>());
        gate->ButtonClicked(gate->correctButton);
        Settle();
        EXPECT_TRUE(Showing<SettingsPanel>());
        // Closed again before the next round, otherwise the check that the settings are not yet
        // showing would fail for the room HUD.
        manager->HidePanel<SettingsPanel>();
        Settle();
    }
    // The photo booth without a grown-up's yes: the gate, then its consent pop-up.
    engine::FindObjectOfType<OverworldPhotoBoothButton>(true)->PhotoboothButtonPressed();
    Settle(5);
    EXPECT_TRUE(Showing(gate));
    EXPECT_EQ(gate->destination, Dest::PhotoBooth);
    gate->ButtonClicked(gate->correctButton);
    Settle();
    EXPECT_TRUE(Showing<PhotoBoothPopupPanel>());

    manager->GetPanel<OverworldHUDPanel>()->PrivacyPolicyButtonPressed();
    Settle(5);
    EXPECT_EQ(gate->destination, Dest::URL);
    EXPECT_EQ(gate->url, WebPageSettings::Get().privacyPolicy);
    // Asking for the page only aims the gate. Nothing is opened until the question has been
    // answered.
    EXPECT_TRUE(Opened().empty());
}

// A finger on the screen, through the panels' own canvas.
TEST_F(GrownUps, AFingerAnswersTheGate) {
    manager->GetPanel<OverworldHUDPanel>()->SettingsButtonPressed();
    Settle(30);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 200) and
    // (180, 260) give (140, 230). The tap then has to find the button through the canvas instead
    // of being handed to it by a method call.
    auto centre = [&](int i) {
        engine::Vector3 c[4];
        gate->buttons[static_cast<size_t>(i)]->rectTransform()->GetWorldCorners(c);
        return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    };
    input.Tap(centre(gate->correctButton));
    Settle();
    EXPECT_FALSE(Showing(gate));
    EXPECT_TRUE(Showing<SettingsPanel>());
}

TEST_F(GrownUps, SettingsSwitchMusicAndSoundAndKeepThem) {
    using Quillforge::QFAudioManager;
    auto* s = manager->ShowPanel<SettingsPanel>();
    Settle(5);
    EXPECT_EQ(s->versionNumber->text, "v" + engine::Application::version());
    // The starting values are read and not assumed; all later checks are relative to them.
    bool music = QFAudioManager::MusicEnabled(), sound = QFAudioManager::SoundEffectsEnabled();
    EXPECT_EQ(s->musicTick->activeSelf(), music);
    EXPECT_EQ(s->musicCross->activeSelf(), !music);

    s->musicButton->Clicked();
    Settle(2);
    EXPECT_EQ(QFAudioManager::MusicEnabled(), !music);
    EXPECT_EQ(s->musicTick->activeSelf(), !music);
    EXPECT_EQ(s->musicCross->activeSelf(), music);
    // The two switches are independent: after the music button the sound setting must be as
    // before.
    EXPECT_EQ(QFAudioManager::SoundEffectsEnabled(), sound);
    s->soundButton->Clicked();
    Settle(2);
    EXPECT_EQ(QFAudioManager::SoundEffectsEnabled(), !sound);
    EXPECT_EQ(s->soundCross->activeSelf(), sound);

    // They reach storage with the next save and come back from it.
    QFPlayerPrefs::Save();
    // The order matters. Save writes the values out, Reload replaces what is in memory with what
    // was stored, and Init reads it back. Without Reload the check could pass on values that never
    // reached storage.
    engine::PlayerPrefs::Store().Reload();
    Quillforge::QFAudioManager::Init();
    EXPECT_EQ(QFAudioManager::MusicEnabled(), !music);
    EXPECT_EQ(QFAudioManager::SoundEffectsEnabled(), !sound);

    // The pages from the settings go through the gate again.
    s->TermsOfServiceButtonPressed();
    Settle(5);
    EXPECT_TRUE(Showing(gate));
    EXPECT_EQ(gate->url, WebPageSettings::Get().termsOfService);
    EXPECT_TRUE(Opened().empty());
}

// ---- Languages ----

TEST_F(GrownUps, ALanguageChangesEveryTextAtOnceAndResetsTheTheatre) {
    engine::Localization::SetCurrentLanguage("en");
    auto* settings = manager->ShowPanel<SettingsPanel>();
    auto* picker = manager->ShowPanel<LanguageModalPanel>();
    Settle(5);
    // Positions run from 0 to 18; the rest of the test relies on 18 being Korean and 19 being the
    // first one out of range.
    ASSERT_EQ(picker->languageButtons.size(), 19u);
    auto* theatre = manager->GetPanel<TheatreRoomPanel>();
    // Pretends the videos were already fetched in English. Choosing another language must clear
    // this flag.
    theatre->videosLoaded = true;
    theatre->youtubePlaylistItems.emplace();

    // Inactive texts are collected too, and before[i] belongs to texts[i], so the list must not be
    // gathered again after the switch.
    std::vector<engine::Localize*> texts = settings->GetComponentsInChildren<engine::Localize>(true);
    ASSERT_GT(texts.size(), 5u);
    std::vector<std::string> before;
    for (auto* l : texts) before.push_back(l->text());

    picker->languageButtons[18]->GetComponent<PushButton>()->Clicked();  // 한국어
    Settle(2);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "ko");
    EXPECT_EQ(engine::Localization::CurrentFont(), "NotoSansCJK") << "Korean draws in its own script";
    for (size_t i = 0; i < texts.size(); ++i) {
        // Texts that are not active are passed over, as the check is about what is on the screen
        // at the moment of the change.
        if (!texts[i]->isActiveAndEnabled()) continue;
        EXPECT_NE(texts[i]->text(), before[i]) << texts[i]->gameObject()->name << " stayed \"" << before[i] << "\"";
        EXPECT_EQ(texts[i]->text(), engine::Localization::Get(texts[i]->term, "ko"));
    }
    EXPECT_FALSE(theatre->videosLoaded);
    EXPECT_FALSE(theatre->youtubePlaylistItems && !theatre->youtubePlaylistItems->empty());
    for (int i = 0; i < 19; ++i) {
        I2ToggleButton* b = picker->languageButtons[static_cast<size_t>(i)].get();
        EXPECT_EQ(b->buttonOn->activeSelf(), i == 18) << i;
        EXPECT_EQ(b->buttonOff->activeSelf(), i != 18) << i;
    }

    // The language in use again still refreshes and redraws; one outside the list changes nothing.
    theatre->videosLoaded = true;
    picker->LanguageSelected(18);
    EXPECT_FALSE(theatre->videosLoaded);
    // The capture starts only now, so the count covers just the two bad positions, one past the
    // end and one below zero, with one error each.
    engine::LogCapture log;
    picker->LanguageSelected(19);
    picker->LanguageSelected(-1);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "ko");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
}

TEST_F(GrownUps, EveryPickerButtonNamesItsLanguageInItsOwnWords) {
    auto* picker = manager->GetPanel<LanguageModalPanel>();
    for (size_t i = 0; i < picker->languageButtons.size(); ++i) {
        I2ToggleButton* b = picker->languageButtons[i].get();
        // A button's position, its language value and the entry in Languages() must all agree.
        // Adding or moving a language in one place alone would make a button select something
        // other than what it says.
        EXPECT_EQ(static_cast<size_t>(b->language), i);
        auto* label = b->GetComponentInChildren<engine::ui::Text>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, engine::Languages()[i].nativeName);
    }
    // Every term of these panels is written in every language.
    for (const char* key : {"Settings/ParentGateMessage", "ParentGate/Color/Pink", "ParentGate/Shape/Star", "Settings/Music",
                            "Privacy/Agree", "Splash/FirstTimeMessage"})
        for (const auto& lang : engine::Languages())
            EXPECT_FALSE(engine::Localization::Get(key, lang.code).empty()) << key << " " << lang.code;
}

// ---- Consent and the theatre ----

TEST_F(GrownUps, TheTheatreAsksAGrownUpForConsentFirst) {
    auto* consent = manager->GetPanel<PrivacyPolicyAgreePanel>();
    ASSERT_FALSE(PrivacyPolicyAgreePanel::PrivacyPolicyPlayerAgrees());
    PrivacyPolicyAgreePanel::OpenTheatre();
    Settle(5);
    EXPECT_TRUE(Showing(gate)) << "no consent yet: the gate first";
    EXPECT_FALSE(Showing<TheatreRoomPanel>());
    gate->ButtonClicked(gate->correctButton);
    Settle();
    ASSERT_TRUE(Showing(consent));

    // Agree stays greyed until one page has been opened.
    EXPECT_FALSE(consent->agreeButton->Interactable());
    // Calls the handler directly, past the greyed button, so the handler must refuse by itself:
    // the panel stays and no answer is stored.
    consent->AgreeButtonPressed();
    Settle();
    EXPECT_TRUE(Showing(consent));
    EXPECT_FALSE(QFPlayerPrefs::HasKey(PrivacyPolicyAgreePanel::PRIVACY_POLICY_PLAYER_AGREES));
    // One page of the two is enough to enable Agree. The page opens at once, without another gate,
    // because the grown-up has just passed it to get here.
    consent->TOSButtonPressed();
    EXPECT_TRUE(consent->agreeButton->Interactable());
    EXPECT_TRUE(consent->TOSHasReadTick->activeSelf());
    EXPECT_FALSE(consent->PrivacyPolicyHasReadTick->activeSelf());
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0][1], WebPageSettings::Get().termsOfService);

    consent->AgreeButtonPressed();
    Settle();
    EXPECT_TRUE(PrivacyPolicyAgreePanel::PrivacyPolicyPlayerAgrees());
    EXPECT_TRUE(Showing<TheatreRoomPanel>());
    manager->HidePanel<TheatreRoomPanel>();
    Settle();

    // With the consent stored, straight in.
    PrivacyPolicyAgreePanel::OpenTheatre();
    Settle(5);
    EXPECT_TRUE(Showing<TheatreRoomPanel>());
    EXPECT_FALSE(Showing(gate));
}

TEST_F(GrownUps, DisagreeingIsStoredAndKeepsTheTheatreShut) {
    auto* consent = manager->ShowPanel<PrivacyPolicyAgreePanel>();
    Settle(5);
    consent->PrivacyPolicyButtonPressed();
    consent->DisagreeButtonPressed();
    Settle();
    // The key has three states: absent means not asked yet, present can mean yes or no. Here it
    // exists and still reads as no.
    EXPECT_TRUE(QFPlayerPrefs::HasKey(PrivacyPolicyAgreePanel::PRIVACY_POLICY_PLAYER_AGREES));
    EXPECT_FALSE(PrivacyPolicyAgreePanel::PrivacyPolicyPlayerAgrees());
    EXPECT_FALSE(Showing<TheatreRoomPanel>());
    // Shown again, the page ticks start over.
    manager->ShowPanel<PrivacyPolicyAgreePanel>();
    // Checked without stepping a frame, so the reset has to happen within ShowPanel itself.
    EXPECT_FALSE(consent->hasPressedPrivacyPolicy);
    EXPECT_FALSE(consent->agreeButton->Interactable());
}

// ---- Review prompt ----

TEST_F(GrownUps, TheReviewPromptShowsOnceARunAndItsStorePageIsBehindTheGate) {
    auto* review = manager->ShowPanel<ReviewPanel>();
    Settle(5);
    EXPECT_TRUE(Showing(review));
    // The review is requested as soon as the prompt is shown, before anyone presses the button.
    EXPECT_EQ(engine::ReviewFlow::Requests(), 1);
    review->Review();
    Settle();
    EXPECT_TRUE(QFPlayerPrefs::HasKey(ReviewPanel::reviewedBeforePlayerPrefKey));
    EXPECT_TRUE(Showing(gate)) << "the desktop has no in-app review: the store page, past the gate";
    EXPECT_EQ(gate->url, WebPageSettings::Get().storePage);
    EXPECT_TRUE(Opened().empty());
    gate->OnBackPressed();
    Settle();

    manager->ShowPanel<ReviewPanel>();
    Settle();
    EXPECT_FALSE(Showing(review)) << "once a run";
}

// A store that has the in-app flow, whose launch fails after the prompt has hidden: the launch goes on (on
// the persistent runner) and falls back to the store page.
TEST_F(GrownUps, AReviewLaunchOutlivesThePromptThatStartedIt) {
    // Both answers must be set before the prompt is shown, because showing it already sends the
    // request. The request succeeds and the later launch fails.
    engine::ReviewFlow::SetRequestAnswer(engine::ReviewErrorCode::NoError);
    engine::ReviewFlow::SetLaunchAnswer(engine::ReviewErrorCode::InternalError);
    auto* review = manager->GetPanel<ReviewPanel>();
    review->HideWithAnimation = false;  // it is gone the moment the button is pressed
    manager->ShowPanel<ReviewPanel>();
    Settle(3);
    // Without this information from the request there would be nothing to launch, and the test
    // would not reach the failing launch it is about.
    ASSERT_TRUE(review->reviewInfo.has_value());
    engine::LogCapture log;
    review->Review();
    Settle();
    EXPECT_FALSE(Showing(review));
    EXPECT_EQ(engine::ReviewFlow::Launches(), 1);
    EXPECT_TRUE(log.Contains("Failed to launch native review on Android - Error: InternalError"));
    EXPECT_TRUE(Showing(gate));
    EXPECT_EQ(gate->url, WebPageSettings::Get().storePage);
}

// ---- Debug console ----

TEST_F(GrownUps, TheConsoleShowsErrorsAndLinesNewestFirstButNoWarnings) {
    auto* debug = manager->GetPanel<DebugPanel>();
    engine::Log::Info("first line");
    engine::Log::Warning("a warning");
    engine::Log::Error("then an error");
    debug->WriteDebugLine("by hand");
    const std::string& t = debug->debugText();
    size_t err = t.find("Error: then an error"), first = t.find("Log: first line"), hand = t.find("DEBUG: by hand");
    ASSERT_NE(err, std::string::npos) << t;
    ASSERT_NE(first, std::string::npos) << t;
    ASSERT_NE(hand, std::string::npos) << t;
    // Newest first means a smaller offset in the text for a later line, so the order is the
    // reverse of the calls above.
    EXPECT_LT(hand, err);
    EXPECT_LT(err, first);
    EXPECT_EQ(t.find("a warning"), std::string::npos);
    debug->CopyDebug();
    EXPECT_EQ(engine::Clipboard::GetText(), t);
}

TEST_F(GrownUps, TheDebugButtonExistsOnlyInDevelopmentBuilds) {
    engine::GameObject* bug = nullptr;
    // Inactive objects are visited as well, since the button may already be switched off. The
    // callback returns false once it has found the button, which ends the walk.
    engine::World::Get().ForEachGameObject(true, [&](engine::GameObject* g) {
        if (g->name == "DebugButton") bug = g;
        return bug == nullptr;
    });
    ASSERT_NE(bug, nullptr);
    manager->ShowPanel<SettingsPanel>();
    Settle(2);
    // activeSelf looks at the button's own switch, so a hidden parent cannot make this pass.
    EXPECT_FALSE(bug->activeSelf()) << "a release build";

    for (bool development : {false, true}) {
        engine::PlatformInfo info = engine::Platform::Get();
        info.isDevelopmentBuild = development;
        engine::Platform::Set(info);
        engine::GameObject* tool = engine::GameObject::Create("DeveloperTool");
        tool->AddComponent<DisableGameobjectInRelease>();
        // No frame is stepped in between, so the component must decide as soon as it is added.
        EXPECT_EQ(tool->activeSelf(), development);
    }
    // The platform information is global and the last round left it as a development build.
    // Without the reset later tests would run with that setting.
    engine::Platform::Reset();
}

}  // namespace

namespace {

// The developer commands against a room manager and a tutorial controller without tutorials.
struct DebugCommands : GrownUps {
    void SetUp() override {
        // Calls the base of GrownUps and not GrownUps::SetUp, which would load the plain scene
        // before the extra objects are in it. The steps needed from there are repeated here.
        uikit::ShellUITest::SetUp();
        QFPlayerPrefs::Init();
        std::string scene = Scene();
        // The last ']' in the text closes the object list, so the new objects, led by a comma, go
        // in just before it. If CanvasScene ever put another list after that one, they would end
        // up in the wrong place.
        scene.insert(scene.rfind(']'), R"(,
          { "id": 30, "name": "RoomManager", "components": [ { "type": "RoomManager", "currentRoom": "Kitchen" } ] },
          { "id": 31, "name": "FTUController", "components": [ { "type": "FTUController", "FTUs": [] } ] })");
        Load(scene);
        gate = manager->GetPanel<ParentGatePanel>();
        debug = manager->ShowPanel<DebugPanel>();
        Settle(5);
    }
    DebugPanel* debug = nullptr;
};

TEST_F(DebugCommands, NearlyFinishingTheTasksGoesHomeOnce) {
    engine::LogCapture log;
    debug->NearlyFinishAllTasks();
    // Finishing the tasks may lead home by more than one way. One scene load and no further
    // request to switch show that just one of them was taken.
    EXPECT_EQ(log.Count("Loading Scene Overworld"), 1);
    EXPECT_EQ(log.Count("switch to Overworld"), 0) << "a second trip home was asked for";
    Settle();
    EXPECT_FALSE(Showing(debug));
}

TEST_F(DebugCommands, SkippingATutorialThatIsNotThereCompletesNothing) {
    engine::LogCapture log;
    // The controller's list is empty, so even index 0 is out of range. The command must report
    // that and still go home.
    debug->SkipFTU(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Beginner tutorial")) << "logged";
    EXPECT_EQ(log.Count("Loading Scene Overworld"), 1) << "and home all the same";
}

}  // namespace
