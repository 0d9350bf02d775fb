// The panel demo scene with the real canvas prefab, controllers, sounds and art, driven by its replay file:
// a button opens a panel with its pop-in animation, a second panel covers it, the back key closes the top
// one and the first comes back, the round X closes it.
#include "UITestKit.h"
#include "engine/base/Log.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/InputReplayer.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneManager.h"
#include "src/shell/ui/effects/CanvasPFXManager.h"
#include "src/shell/ui/effects/CursorIconUIManager.h"
#include "src/shell/ui/panels/FadePanel.h"
#include "src/shell/ui/panels/InputBlockerPanel.h"

using namespace uikit;

namespace {
class DemoPanels : public ShellUITest {};
}  // namespace

TEST_F(DemoPanels, TheReplayOpensCoversClosesWithTheBackKeyAndClosesAgain) {
    ASSERT_TRUE(engine::RenderService::Get().UseSoftwareBackend());
    engine::LogCapture logs;
    game->LoadScene("DemoPanels");
    game->StepFrames(2);
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Warning), 0);
    manager = nookery::PanelManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The canvas prefab brings its systems: effects switched on, the ring, the fade and the blocker.
    EXPECT_NE(nookery::CanvasPFXManager::Instance(), nullptr);
    EXPECT_NE(nookery::CursorIconUIManager::Instance(), nullptr);
    EXPECT_TRUE(manager->HasPanel<nookery::FadePanel>());
    EXPECT_TRUE(manager->HasPanel<nookery::InputBlockerPanel>());
    nookery::Panel* treasure = P("TreasurePanel");
    nookery::Panel* stickers = P("StickerPanel");
    ASSERT_TRUE(treasure && stickers);
    TakeSounds();
    engine::RenderService::Get().UseNullBackend();  // nothing needs drawing from here on

    // A line each time what shows changes; the sounds as they play.
    Strings timeline, sounds;
    float smallestTreasureScale = 1;
    auto state = [&] {
        std::string s = std::string(Active(treasure) ? "T" : "-") + (Active(stickers) ? "S" : "-") + " [";
        for (const std::string& n : Listed()) s += n + ";";
        return s + "]";
    };
    timeline.push_back(state());
    engine::InputReplayer replayer;
    ASSERT_TRUE(replayer.Start(std::string(NOOKERY_SOURCE_ASSETS) + "/replays/DemoPanels.jsonl"));
    ASSERT_TRUE(game->StepUntil(
        [&] {
            if (std::string s = state(); s != timeline.back()) timeline.push_back(s);
            for (auto& c : TakeSounds()) sounds.push_back(c);
            if (Active(treasure)) smallestTreasureScale = std::min(smallestTreasureScale, treasure->transform()->localScale().x);
            return replayer.finished();
        },
        2000));
    game->StepFrames(30);
    if (std::string s = state(); s != timeline.back()) timeline.push_back(s);
    for (auto& c : TakeSounds()) sounds.push_back(c);

    // The HUD is always shown and never presented, so it is not listed.
    EXPECT_EQ(timeline, (Strings{"-- []", "T- [TreasurePanel;]", "-S [TreasurePanel;StickerPanel;]",
                                 "-S [TreasurePanel;]",  // closing: off the list, still animating
                                 "T- [TreasurePanel;]", "T- []", "-- []"}));
    EXPECT_TRUE(P("DemoHud")->gameObject()->activeSelf());
    EXPECT_EQ(sounds, (Strings{"ButtonClick", "PanelOpen", "ButtonClick", "PanelOpen", "PanelClose", "ButtonClick",
                               "PanelClose"}));
    EXPECT_LT(smallestTreasureScale, 0.8f);  // it popped in and shrank out
}

TEST_F(DemoPanels, MidAnimationThePanelIsSmallerAndFadedAndThenItStandsFull) {
    ASSERT_TRUE(engine::RenderService::Get().UseSoftwareBackend());
    game->LoadScene("DemoPanels");
    game->StepFrames(2);
    nookery::Panel* treasure = P("TreasurePanel");
    treasure->Show();
    game->StepSeconds(0.1);
    auto shot = engine::RenderService::Get().RenderToImage();
    auto at = [&](int x, int y) { return shot.GetPixel(x, shot.height() - 1 - y); };
    float midScale = treasure->transform()->localScale().x;
    EXPECT_GT(midScale, 0.6f);
    EXPECT_LT(midScale, 1.0f);
    engine::Color32 midCentre = at(700, 250);
    game->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(treasure->transform()->localScale().x, 1.0f);
    shot = engine::RenderService::Get().RenderToImage();
    engine::Color32 cream = at(700, 250);  // the panel's own colour, unfaded
    EXPECT_GT(cream.r, 240);
    EXPECT_GT(cream.g, 230);
    EXPECT_GT(cream.b, 200);
    EXPECT_NE(midCentre, cream);
}

TEST_F(DemoPanels, TheShellsSoundsAndControllersLoadFromTheirFiles) {
    engine::LogCapture logs;
    struct Sound {
        const char* bank;
        const char* clip;
    };
    for (Sound s : {Sound{"UI_SFX", "ButtonClick"}, Sound{"UI_SFX", "ButtonPop"}, Sound{"UI_SFX", "PanelOpen"},
                    Sound{"UI_SFX", "PanelClose"}, Sound{"Generic_SFX", "SuccessFanfareJumpinJacks"},
                    Sound{"Generic_SFX", "MinigameBoxOpen"}, Sound{"Generic_SFX", "MinigameBoxClose"}}) {
        auto* source = Quillforge::QFAudioManager::Play(s.clip, s.bank, false, 1, -1);
        ASSERT_NE(source, nullptr) << s.bank << "/" << s.clip;
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_GT(source->clip()->length(), 0.02f) << s.clip;
    }
    for (const char* c : {"Animators/Panel", "Animators/PushButton", "Animators/Tooltip", "Animators/PopUp"})
        EXPECT_NE(engine::Resources::Load<engine::AnimatorController>(c), nullptr) << c;
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Warning), 0);
}
