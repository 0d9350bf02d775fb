#pragma once
// A headless screen for the panel shell's tests: a 1280 x 720 screen, the audio service with a small bank
// ("UITest": Open, Close, Click), panels that write down what happens to them, and scene text with an event
// system and a canvas holding a panel manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/InputSimulator.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/ui/panels/PanelManager.h"

namespace uikit {

using Strings = std::vector<std::string>;

inline Strings& Journal() {
    static Strings j;
    return j;
}

// A panel that notes its hooks as "show Name", "resume Name", "hide Name".
class NotePanel : public nookery::Panel {
    ENGINE_OBJECT_INLINE(NotePanel, nookery::Panel)
public:
    void OnShow() override {
        Panel::OnShow();
        Journal().push_back("show " + gameObject()->name);
    }
    void OnResume() override {
        Panel::OnResume();
        Journal().push_back("resume " + gameObject()->name);
    }
    void OnHide() override {
        Panel::OnHide();
        Journal().push_back("hide " + gameObject()->name);
    }
};
// Distinct classes, for finding by class.
class HudPanel : public NotePanel {
    ENGINE_OBJECT_INLINE(HudPanel, NotePanel)
};
class SettingsTestPanel : public NotePanel {
    ENGINE_OBJECT_INLINE(SettingsTestPanel, NotePanel)
};
class SettingsTestPanelChild : public SettingsTestPanel {
    ENGINE_OBJECT_INLINE(SettingsTestPanelChild, SettingsTestPanel)
};
class PopupTestPanel : public NotePanel {
    ENGINE_OBJECT_INLINE(PopupTestPanel, NotePanel)
};
class BarTestPanel : public NotePanel {
    ENGINE_OBJECT_INLINE(BarTestPanel, NotePanel)
};

inline engine::SilentAudioBackend& Silent() {
    return dynamic_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get().backend());
}
// The clips started since the last call, by name.
inline Strings TakeSounds() {
    Strings out;
    for (const std::string& c : Silent().calls())
        if (c.rfind("start ", 0) == 0) out.push_back(c.substr(c.find(' ', 6) + 1));
    Silent().ClearCalls();
    return out;
}

// An event system and a canvas (object 10, "UICanvas") with a panel manager; `children` are more objects
// (a leading comma included) with ids from 11 on, parented to 10 or below.
inline std::string CanvasScene(const std::string& children, const std::string& managerFields = "") {
    return R"({ "objects": [
      { "id": 1, "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
      { "id": 10, "name": "UICanvas", "components": [
          { "type": "RectTransform" }, { "type": "Canvas" },
          { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720] },
          { "type": "GraphicRaycaster" }, { "type": "PanelManager")" +
           managerFields + R"( } ] })" + children + "] }";
}

// A full-screen panel object of the given class and show type under the canvas.
inline std::string PanelObject(int id, const std::string& name, const std::string& type, const std::string& showType,
                               const std::string& extra = "", int parent = 10) {
    return ",\n{ \"id\": " + std::to_string(id) + ", \"name\": \"" + name + "\", \"parent\": " + std::to_string(parent) +
           ", \"components\": [ { \"type\": \"RectTransform\", \"anchorMin\": [0, 0], \"anchorMax\": [1, 1], "
           "\"sizeDelta\": [0, 0] }, { \"type\": \"" +
           type + "\", \"panelShowType\": \"" + showType +
           "\", \"appearSound\": { \"soundName\": \"Open\", \"bankName\": \"UITest\" }, "
           "\"disappearSound\": { \"soundName\": \"Close\", \"bankName\": \"UITest\" }" +
           extra + " } ] }";
}

class ShellUITest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<engine::testing::Game>();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::ClearSafeArea();
        Quillforge::QFAudioManager::Init();
        engine::Resources::LoadAssetFromText("Audio/UITest", R"({"type": "QFAudioBank", "groups": [
          {"name": "Open", "clips": [{"clip": {"name": "Open", "type": "tone", "duration": 0.1}}]},
          {"name": "Close", "clips": [{"clip": {"name": "Close", "type": "tone", "duration": 0.1}}]},
          {"name": "Click", "clips": [{"clip": {"name": "Click", "type": "tone", "duration": 0.05}}]}]})");
        Journal().clear();
    }
    void TearDown() override { game.reset(); }

    void Load(const std::string& sceneText) {
        game->LoadSceneFromText("UITestScene", sceneText);
        game->Step();
        manager = nookery::PanelManager::Instance();
        ASSERT_NE(manager, nullptr);
        Journal().clear();
        TakeSounds();
    }
    template <class T = nookery::Panel>
    T* P(const std::string& name) {
        engine::GameObject* go = nullptr;
        engine::World::Get().ForEachGameObject(true, [&](engine::GameObject* g) {
            if (g->name == name) go = g;
            return go == nullptr;
        });
        return go ? go->GetComponent<T>() : nullptr;
    }
    Strings Listed() const {
        Strings out;
        for (auto& p : manager->GetActivePanels())
            if (p) out.push_back(p->gameObject()->name);
        return out;
    }
    static bool Active(nookery::Panel* p) { return p && p->gameObject()->activeSelf(); }

    std::unique_ptr<engine::testing::Game> game;
    nookery::PanelManager* manager = nullptr;
    engine::InputSimulator input;
};

}  // namespace uikit
