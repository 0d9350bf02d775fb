// The demo scene: it loads, draws, and can be clicked through with a hand-written replay.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputReplayer.h"
#include "engine/render/RenderService.h"
#include "engine/testing/Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::ui;

// Runs one long session against a loaded scene, in an order that matters: the software back end is
// on while the first picture is checked, then the null back end takes over for the replay. Widgets
// are looked up by object name once and their pointers are used again after the replay. Listeners
// attached before the replay record what happens on the way, because the final state alone cannot
// show a slider that moved and was then reset.
TEST(DemoUIScene, LoadsDrawsAndClicksThrough) {
    engine::testing::Game game;
    Screen::SetSize(1280, 720);
    ASSERT_TRUE(RenderService::Get().UseSoftwareBackend());
    Localization::SetCurrentLanguage("en");
    // Capture starts before the load, so problems logged while loading count too.
    LogCapture logs;
    game.LoadScene("DemoUI");
    game.StepFrames(2);
    EXPECT_EQ(logs.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(logs.CountLevel(LogLevel::Warning), 0);

    auto* title = game.FindObject("Title")->GetComponent<Text>();
    EXPECT_EQ(title->text, "House");
    auto* slider = game.FindObject("VolumeSlider")->GetComponent<Slider>();
    auto* sound = game.FindObject("SoundToggle")->GetComponent<Toggle>();
    auto* list = game.FindObject("RoomList")->GetComponent<ScrollRect>();
    ASSERT_TRUE(slider && sound && list);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_TRUE(sound->isOn());
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-3f);
    // Padding, eight rows and the seven gaps between them: 16 + 768 + 84 + 16 = 884.
    EXPECT_EQ(list->content->rect().height, 16 + 8 * 96 + 7 * 12 + 16) << "the content fits its eight rooms";

    // What the screen shows: the panel's cream in the middle, the list's rows on the right.
    Image shot = RenderService::Get().RenderToImage();
    // Flips y so that callers count from the bottom: on the 720-pixel screen, y 200 reads row 519.
    auto at = [&](int x, int y) { return shot.GetPixel(x, shot.height() - 1 - y); };
    Color32 cream = at(640, 200);
    EXPECT_GT(cream.r, 230);
    EXPECT_GT(cream.g, 230);
    EXPECT_GT(shot.CountOpaque(), 1280 * 720 - 10);

    // Clicked through (nothing needs drawing from here on).
    RenderService::Get().UseNullBackend();
    std::vector<float> volumes;
    slider->onValueChanged.AddListener([&](float v) { volumes.push_back(v); });
    // Starts at the top position, 1, so the minimum keeps the furthest scroll down.
    float lowest = 1;
    list->onValueChanged.AddListener([&](Vector2 p) { lowest = std::min(lowest, p.y); });
    int stars = 0;
    game.FindObject("StarButton")->GetComponent<Button>()->onClick.AddListener([&] { ++stars; });
    std::vector<std::string> languages;
    int token = Localization::languageChanged().Add([&](const std::string& code) { languages.push_back(code); });
    InputReplayer replayer;
    ASSERT_TRUE(replayer.Start(std::string(NOOKERY_SOURCE_ASSETS) + "/../tests/engine/ui/DemoUIClickThrough.jsonl"));
    ASSERT_TRUE(game.StepUntil([&] { return replayer.finished(); }, 2000));
    game.StepFrames(2);
    // The callback refers to a local vector, so it has to go before the test returns.
    Localization::languageChanged().Remove(token);

    EXPECT_EQ(languages, (std::vector<std::string>{"es-ES", "fr"}));
    EXPECT_EQ(title->text, Localization::Get("RoomNames/Overworld", "fr"));
    EXPECT_EQ(game.FindObject("Label")->GetComponent<Text>()->text, "Français");
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(GameObject::Find("StarPopup"), nullptr) << "the pop-up was closed again";
    // Stops here when nothing was recorded, since max_element would return end(), which must not
    // be dereferenced.
    ASSERT_FALSE(volumes.empty());
    EXPECT_GE(*std::max_element(volumes.begin(), volumes.end()), 9) << "the slider was dragged up";
    EXPECT_EQ(slider->value(), 5) << "and reset";
    EXPECT_LT(lowest, 0.5f) << "the room list was scrolled";
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 0.01f) << "and reset to the top";
    EXPECT_FALSE(sound->isOn());
    Localization::SetCurrentLanguage("en");
}
