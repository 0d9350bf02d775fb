// Presenting, covering, resuming and hiding panels by show type; finding them; the back key without a room
// manager; hide actions and delayed shows.
#include "UITestKit.h"
#include "engine/base/Log.h"
#include "engine/input/KeyCode.h"

using namespace uikit;
using nookery::Panel;
using PST = nookery::Panel::PanelShowType;

namespace {

// HUD (EnabledButHidden), settings and album (Normal), a pop-up (Modal), a bar (AlwaysShow), a hint
// (NavigationDisabled).
std::string Scene() {
    return CanvasScene(PanelObject(11, "Hud", "HudPanel", "EnabledButHidden") +
                       PanelObject(12, "Settings", "SettingsTestPanel", "Normal") +
                       PanelObject(13, "Album", "NotePanel", "Normal") +
                       PanelObject(14, "Popup", "PopupTestPanel", "Modal") +
                       PanelObject(15, "Bar", "BarTestPanel", "AlwaysShow") +
                       PanelObject(16, "Hint", "NotePanel", "NavigationDisabled"));
}

class PanelStack : public ShellUITest {
protected:
    void SetUp() override {
        ShellUITest::SetUp();
        Load(Scene());
        hud = P("Hud"), settings = P("Settings"), album = P("Album"), popup = P("Popup"), bar = P("Bar"),
        hint = P("Hint");
    }
    Panel *hud, *settings, *album, *popup, *bar, *hint;
};

}  // namespace

TEST_F(PanelStack, LoadingFindsEveryPanelAndSetsTheStartStateByShowType) {
    EXPECT_EQ(manager->loadedPanels.size(), 6u);
    EXPECT_TRUE(Active(hud));
    EXPECT_TRUE(Active(bar));
    EXPECT_FALSE(Active(settings));
    EXPECT_FALSE(Active(popup));
    EXPECT_FALSE(Active(hint));
    EXPECT_TRUE(Listed().empty());

    // By exact class, by a class some panel's object carries, by object name; the first of a class wins.
    EXPECT_EQ(manager->GetPanel<uikit::HudPanel>(), hud);
    EXPECT_EQ(manager->GetPanel<NotePanel>(), album);  // registered under NotePanel: the first of that class
    EXPECT_EQ(manager->GetPanel("Popup"), popup);
    EXPECT_EQ(manager->GetPanel("Nobody"), nullptr);
    EXPECT_TRUE(manager->HasPanel<uikit::SettingsTestPanel>());
    EXPECT_FALSE(manager->HasPanel<uikit::SettingsTestPanelChild>());
    EXPECT_EQ(manager->GetPanel<uikit::SettingsTestPanelChild>(), nullptr);
    uikit::SettingsTestPanel* found = nullptr;
    EXPECT_TRUE(manager->TryGetPanel(found));
    EXPECT_EQ(found, settings);
}

TEST_F(PanelStack, ANormalPanelCoversAnotherAndHidingItResumesTheOneBelowWithoutASound) {
    hud->Show();
    settings->Show();
    EXPECT_EQ(Listed(), (Strings{"Settings"}));  // the HUD was hidden by the settings
    EXPECT_FALSE(Active(hud));
    album->Show();
    EXPECT_EQ(Listed(), (Strings{"Settings", "Album"}));
    EXPECT_FALSE(Active(settings));  // covered, still listed
    EXPECT_TRUE(settings->isBeingPresented);
    Journal().clear();
    TakeSounds();

    album->Hide();  // the one below is resumed before the hidden one hears OnHide
    EXPECT_EQ(Journal(), (Strings{"resume Settings", "hide Album"}));
    EXPECT_EQ(TakeSounds(), (Strings{"Close"}));  // the album's close, no appear sound for the settings
    EXPECT_TRUE(Active(settings));
    EXPECT_EQ(Listed(), (Strings{"Settings"}));

    // The last panel hidden: the HUD is not listed any more, so nothing comes back.
    settings->Hide();
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(Active(hud));
}

TEST_F(PanelStack, AModalPanelOverlaysTheOthersAndHidingItRePresentsNothing) {
    hud->Show();
    settings->Show();
    popup->Show();
    EXPECT_TRUE(Active(settings));  // left visible below the pop-up
    EXPECT_EQ(Listed(), (Strings{"Settings", "Popup"}));
    Journal().clear();
    popup->Hide();
    EXPECT_EQ(Journal(), (Strings{"hide Popup"}));  // no resume of the settings
    EXPECT_EQ(Listed(), (Strings{"Settings"}));

    // A NavigationDisabled panel covers like a Normal one but is not resumed when the panel above hides.
    hint->Show();
    album->Show();
    EXPECT_FALSE(Active(hint));
    EXPECT_FALSE(Active(settings));
    album->Hide();
    EXPECT_FALSE(Active(hint));
    EXPECT_EQ(Listed(), (Strings{"Settings", "Hint"}));
}

TEST_F(PanelStack, ShowOnAPresentedPanelOnlyResumesItAndAListedPanelKeepsItsPlace) {
    settings->Show();
    album->Show();
    Journal().clear();
    TakeSounds();
    album->Show();  // presented and active
    EXPECT_EQ(Journal(), (Strings{"resume Album"}));
    EXPECT_TRUE(TakeSounds().empty());
    settings->Show();  // covered (inactive): presented again, keeps its place under the album
    EXPECT_EQ(Listed(), (Strings{"Settings", "Album"}));
    EXPECT_FALSE(Active(album));
    EXPECT_TRUE(Active(settings));
    EXPECT_EQ(TakeSounds(), (Strings{"Open"}));
}

TEST_F(PanelStack, AlwaysShowIgnoresHideAndClearingDeactivatesItButKeepsItListed) {
    bar->Show();
    settings->Show();
    EXPECT_TRUE(Active(bar));  // never covered
    bar->Hide();
    EXPECT_TRUE(Active(bar));
    EXPECT_EQ(Listed(), (Strings{"Bar", "Settings"}));

    album->Show();
    TakeSounds();
    Journal().clear();
    manager->ClearPanels(album);
    EXPECT_EQ(Listed(), (Strings{"Bar", "Album"}));
    EXPECT_FALSE(Active(bar));
    EXPECT_FALSE(Active(settings));
    EXPECT_TRUE(Active(album));
    // Each cleared panel re-presents the top one as it finishes hiding: the album is only resumed.
    EXPECT_EQ(Journal(), (Strings{"resume Album", "hide Settings"}));
    EXPECT_TRUE(TakeSounds().empty());  // cleared panels were already inactive: no sound, no animation

    // Showing with clearing does the same for the shown panel's class.
    manager->ShowPanel<uikit::SettingsTestPanel>(true);
    EXPECT_EQ(Listed(), (Strings{"Bar", "Settings"}));
    EXPECT_FALSE(Active(album));
}

TEST_F(PanelStack, AHideActionRunsOnceBeforeOnHideAndASecondShowReplacesIt) {
    int first = 0, second = 0;
    settings->Show([&] { ++first; });
    settings->Show([&] {
        ++second;
        Journal().push_back("action");
    });
    settings->Hide();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Journal(), (Strings{"show Settings", "resume Settings", "action", "hide Settings"}));
    settings->Show();
    settings->Hide();
    EXPECT_EQ(second, 1);

    // HideThenDo and the manager's form with a hide action.
    manager->ShowPanel<NotePanel>([&] { ++first; });
    EXPECT_TRUE(Active(album));
    album->HideThenDo([&] { first += 10; });
    EXPECT_EQ(first, 10);
}

TEST_F(PanelStack, TheBackKeyClosesTheTopPanelAndPassesOverNavigationDisabledOnes) {
    settings->Show();
    popup->Show();
    hint->Show();  // a tutorial hint on top; the back key does not see it
    EXPECT_EQ(manager->GetActivePanel(), popup);
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Active(popup));
    EXPECT_EQ(Listed(), (Strings{"Settings", "Hint"}));
    EXPECT_EQ(manager->GetActivePanel(), settings);
    input.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(Listed(), (Strings{"Hint"}));
    EXPECT_EQ(manager->GetActivePanel(), nullptr);
    input.PressKey(engine::KeyCode::Escape);  // nothing left to close
    EXPECT_EQ(Listed(), (Strings{"Hint"}));
}

TEST_F(PanelStack, ADelayedShowWaitsGameTimeAndUnknownPanelsAreLoggedAndSkipped) {
    manager->ShowPanelDelayed(engine::TypeOf<uikit::PopupTestPanel>(), 0.5f);
    game->StepSeconds(0.4);
    EXPECT_FALSE(Active(popup));
    game->StepSeconds(0.2);
    EXPECT_TRUE(Active(popup));

    engine::LogCapture log;
    EXPECT_EQ(manager->ShowPanel<uikit::SettingsTestPanelChild>(), nullptr);
    manager->HidePanel<uikit::SettingsTestPanelChild>();
    EXPECT_EQ(log.Count("no panel SettingsTestPanelChild under UICanvas"), 2);
}

TEST_F(PanelStack, PanelEventsReportEntryAndExitOfTheActiveList) {
    Strings seen;
    manager->onPanelShown.Add([&](Panel* p) { seen.push_back("+" + p->gameObject()->name); });
    manager->onPanelHidden.Add([&](Panel* p) { seen.push_back("-" + p->gameObject()->name); });
    hud->Show();
    settings->Show();
    settings->Hide();
    EXPECT_EQ(seen, (Strings{"+Hud", "-Hud", "+Settings", "-Settings"}));
}
