#pragma once
// The minigame framework's test harness: challenge assets written in the test, a challenge manager on a
// persistent object, and the shipped house (main scene managers, interface canvas, a room) for the flows.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/art/Png.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Clock.h"
#include "engine/input/InputSimulator.h"
#include "engine/object/World.h"
#include "engine/render/RenderService.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Game.h"
#include "engine/ui/EventSystem.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/ChallengeAsset.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/shell/ui/panels/PanelManager.h"

namespace minigametest {

inline engine::testing::GameOptions Options(const std::string& dataDir = "", int loadFrames = 1) {
    engine::testing::GameOptions o;
    o.runStartupHooks = true;
    o.dataDir = dataDir;
    o.sceneLoadFrames = loadFrames;
    return o;
}

// A challenge asset from its fields: `tier` is the JSON of the one tier.
inline nookery::ChallengeAsset* Asset(const std::string& path, const std::string& id, const std::string& room,
                                      const std::string& tier, const std::string& image = "Toy_Teddy") {
    return dynamic_cast<nookery::ChallengeAsset*>(engine::Resources::LoadAssetFromText(
        "Challenges/Test/" + path, R"({"type": "ChallengeAsset", "id": )" + id + R"(, "roomName": ")" + room +
                                       R"(", "challengeImage": ")" + image + R"(", "challengeTiers": [)" + tier + "]}"));
}

// Steps asking for these sprites.
inline std::string Steps(const std::vector<std::string>& sprites, bool inOrder, const std::string& extra = "") {
    std::string s = R"({"mustCompleteInOrder": )" + std::string(inOrder ? "true" : "false") + extra +
                    R"(, "challengeSteps": [)";
    for (size_t i = 0; i < sprites.size(); ++i)
        s += (i ? ", " : "") + std::string(R"({"sprite": ")") + sprites[i] + R"(", "buttonIntIndex": )" +
             std::to_string(i) + "}";
    return s + "]}";
}

inline nookery::ChallengeManager* MakeManager(const std::vector<nookery::ChallengeAsset*>& assets) {
    engine::GameObject* go = engine::GameObject::Create("ChallengeManager");
    auto* manager = go->AddComponent<nookery::ChallengeManager>();
    manager->InitializeChallenges(assets);
    return manager;
}

// A minigame's scene alone, with its shipped challenge and an event system of its own (the house brings
// one; without it fingers reach nothing), a few frames on.
inline nookery::ChallengeManager* OpenAlone(engine::testing::Game& game, const std::string& scene) {
    nookery::ChallengeManager* manager =
        MakeManager({engine::Resources::Load<nookery::ChallengeAsset>("Challenges/" + scene)});
    game.LoadScene(scene);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    game.StepFrames(3);
    return manager;
}

// "1010": which steps are complete.
inline std::string Flags(const nookery::ChallengeAsset::Challenge& c) {
    std::string s;
    for (const auto& step : c.challengeSteps) s += step.complete ? '1' : '0';
    return s;
}

}  // namespace minigametest

namespace minigametest {

// The shipped house as the game has it: the main scene's managers (room manager, challenges with the
// shipped assets, analytics) and the interface canvas, then a room, on a pinned wall clock.
struct House {
    explicit House(const std::string& room, int loadFrames = 3) : game(Options("", loadFrames)) {
        engine::Clock::SetFixed(engine::Clock::FromLocal({2026, 7, 14, 12, 0, 0}));
        std::vector<std::string> list;
        if (auto doc = engine::Resources::ReadJson("scenes/build.json"))
            for (auto& n : (*doc)["scenes"]) list.push_back(n.get<std::string>());
        engine::SceneManager::SetBuildList(list);
        game.LoadSceneFromText("Main", R"({"objects": [{"name": "Managers", "components": [
            {"type": "RoomManager", "currentRoom": ")" + room + R"("},
            {"type": "ChallengeManager", "pawPrintImageArray": ["Paw_Kitchen", "Paw_Bathroom", "Paw_Craftroom",
              "Paw_FairyGarden", "Paw_MusicRoom", "Paw_Playroom", "Paw_Bedroom"]},
            {"type": "QFAnalyticsManager"}]},
            {"prefab": "UI/UICanvas"}]})");
        game.Step();
        game.LoadScene(room);
        game.StepFrames(60);
    }
    ~House() { engine::Clock::SetFixed(std::nullopt); }

    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The version of a room object in the copy at the middle of the screen.
    engine::GameObject* Middle(const std::string& name);
    // Taps the object in the middle copy and waits until that scene is the active one.
    bool Enter(const std::string& trigger, const std::string& scene);
    bool StepUntilActive(const std::string& scene, int maxFrames = 900) {
        return game.StepUntil([&] { return Active() == scene; }, maxFrames);
    }

    engine::testing::Game game;
    engine::InputSimulator input;
};

}  // namespace minigametest

namespace minigametest {

// How many voices are playing this clip now.
inline int Playing(const std::string& clip) {
    auto voices = engine::AudioSystem::Get().Voices();
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) {
        return v.clip == clip && v.state == engine::AudioSource::State::Playing;
    }));
}

// Where a point of the running minigame stands on the screen.
inline engine::Vector2 Screen(engine::Vector3 world) {
    engine::Vector3 s = nookery::Minigame::Instance()->MinigameCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// With NOOKERY_SHOTS set to a folder, the screens along the way are written there to be looked at.
inline void Shot(const std::string& name) {
    const char* dir = std::getenv("NOOKERY_SHOTS");
    if (dir && *dir) engine::Png::Save(engine::RenderService::Get().RenderToImage(), std::string(dir) + "/" + name);
}

// A finger presses the piece, drags it to `to` in the running minigame and lets go there.
inline void DragTo(engine::InputSimulator& input, engine::Component* piece, engine::Vector3 to) {
    input.Drag(Screen(piece->transform()->position()), Screen(to), 20);
    input.Step(2);
}

// The child taps the hint bubble of a finished challenge: its photo's unboxing panel, or null when none
// opened.
inline nookery::BoxDeliveryPanel* TapBubbleToUnbox(engine::testing::Game& game, engine::InputSimulator& input) {
    engine::GameObject* bubble = engine::GameObject::FindWithTag("ChallengeHint");
    if (!bubble) return nullptr;
    input.Tap(Screen(bubble->transform()->position()));
    game.StepFrames(3);
    auto* box = nookery::PanelManager::Instance()->GetPanel<nookery::BoxDeliveryPanel>();
    return box && box->isActiveAndEnabled() ? box : nullptr;
}

template <class T>
T* PanelOf() {
    return nookery::PanelManager::Instance()->GetPanel<T>();
}
template <class T>
bool Showing() {
    T* p = PanelOf<T>();
    return p && p->isActiveAndEnabled();
}

}  // namespace minigametest
