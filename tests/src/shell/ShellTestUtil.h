#pragma once
// A headless house for the shell's tests: the test room scenes (a kitchen with a floor, a table, a lamp,
// four movable objects and Tolla; a bathroom like it; an overworld; a minigame), their steps, the build
// list (rooms under "Rooms/", the minigame elsewhere), a room manager and the audio service.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/InputSimulator.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Game.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"

namespace shelltest {

inline std::filesystem::path Here() { return std::filesystem::path(__FILE__).parent_path(); }

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

inline engine::testing::GameOptions Options(int loadFrames) {
    engine::testing::GameOptions o;
    o.sceneLoadFrames = loadFrames;
    return o;
}

// The test scenes and steps, registered with the engine.
inline void RegisterContent() {
    for (auto& f : std::filesystem::directory_iterator(Here() / "data" / "Steps"))
        engine::Resources::LoadAssetFromText("Steps/Test/" + f.path().stem().string(), ReadFile(f.path()));
    std::string kitchen = ReadFile(Here() / "scenes" / "Kitchen.json");
    engine::SceneManager::RegisterSceneSource("Kitchen", kitchen);
    engine::SceneManager::RegisterSceneSource("Bathroom", Replace(kitchen, "\"Kitchen\" }", "\"Bathroom\" }"));
    engine::SceneManager::RegisterSceneSource("Overworld", ReadFile(Here() / "scenes" / "Overworld.json"));
    engine::SceneManager::RegisterSceneSource("FeedBunnyGame", ReadFile(Here() / "scenes" / "FeedBunnyGame.json"));
    engine::SceneManager::SetBuildList(
        {"Main", "Rooms/Overworld", "Rooms/Kitchen", "Rooms/Bathroom", "Minigames/FeedBunnyGame"});
    engine::Resources::LoadAssetFromText("Audio/Generic_SFX", R"({"type": "QFAudioBank", "groups": [
      {"name": "ElevatorDing", "clips": [{"clip": {"name": "Ding", "type": "tone", "duration": 0.3}}]}]})");
}

struct House {
    explicit House(int loadFrames = 1) : game(Options(loadFrames)) {
        RegisterContent();
        Quillforge::QFAudioManager::Init();
        engine::GameObject* go = engine::GameObject::Create("RoomManager");
        rooms = go->AddComponent<nookery::RoomManager>();
        game.Step();
    }

    nookery::Room* Room() { return rooms->ActiveRoom(); }
    // Every object of that name in the room's copies, in copy order.
    std::vector<engine::GameObject*> InCopies(const std::string& name) {
        std::vector<engine::GameObject*> out;
        if (!Room()) return out;
        for (auto& c : Room()->ActiveInstances())
            c.instance->gameObject()->VisitTree(true, [&](const engine::GameObject* g) {
                if (g->name == name) out.push_back(const_cast<engine::GameObject*>(g));
                return true;
            });
        return out;
    }
    // Every object of that name under the room's root: its copies and what is carried out of them.
    std::vector<engine::GameObject*> All(const std::string& name) {
        std::vector<engine::GameObject*> out;
        if (!Room()) return out;
        Room()->gameObject()->VisitTree(true, [&](const engine::GameObject* g) {
            if (g->name == name && !g->IsPendingDestroy()) out.push_back(const_cast<engine::GameObject*>(g));
            return true;
        });
        return out;
    }
    // The object of that name in the copy with that strip index.
    engine::GameObject* InCopy(int index, const std::string& name) {
        for (auto& c : Room()->ActiveInstances())
            if (c.index == index) {
                engine::Transform* t = nullptr;
                c.instance->gameObject()->VisitTree(true, [&](const engine::GameObject* g) {
                    if (g->name == name) t = g->transform();
                    return t == nullptr;
                });
                return t ? t->gameObject() : nullptr;
            }
        return nullptr;
    }
    // Where a world point is on the screen.
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static engine::SilentAudioBackend& Audio() {
        return dynamic_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get().backend());
    }
    // How many voices started with a clip whose name begins with `clip` since the calls were last cleared.
    static int Started(const std::string& clip) {
        int n = 0;
        for (auto& c : Audio().calls()) {
            if (c.rfind("start ", 0) != 0) continue;
            size_t space = c.find(' ', 6);
            if (space != std::string::npos && c.compare(space + 1, clip.size(), clip) == 0) ++n;
        }
        return n;
    }

    engine::testing::Game game;
    engine::InputSimulator input;
    nookery::RoomManager* rooms = nullptr;
};

}  // namespace shelltest
