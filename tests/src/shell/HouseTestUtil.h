#pragma once
// The shell's test harness, in three layers:
//  - tapchains: a small headless scene (a camera looking at z 0 from z -10, a touch dispatcher, a floor and
//    whatever the test adds) for the room's small components, with real pointer input;
//  - shelltest: a test house (the test room scenes under scenes/, their steps under data/, a build list
//    with rooms under "Rooms/", a room manager and the audio service);
//  - housetest: the shipped rooms (assets/scenes/Rooms/) as the game has them after a switch: the room,
//    seasonal and task managers and the interface canvas are there first (as the main scene brings them),
//    the wall clock is pinned, the build list is the shipped one, and a finger plays through the input
//    simulator. Lookups find an object's versions in the copies; objects on their way out are never found.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/input/InputSimulator.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Game.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"

namespace tapchains {

inline engine::testing::GameOptions WithHooks() {
    engine::testing::GameOptions o;
    o.runStartupHooks = true;  // preferences and the audio manager
    return o;
}

// Camera, dispatcher and a floor along y -4 (top at -3.5); `objects` follow (each starting with a comma).
// With `worldClicks` the engine's event system delivers pointer clicks to objects with colliders.
inline std::string RoomScene(const std::string& objects, bool worldClicks = false) {
    return std::string(R"({"objects": [)") + (worldClicks ? R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]},)" : "") + R"(
      {"name": "Main Camera", "position": [0, 0, -10], "tag": "MainCamera",
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5})" +
           (worldClicks ? R"(, {"type": "PhysicsRaycaster"})" : "") + R"(]},
      {"name": "Input", "components": [{"type": "InputHandler", "LongTapTime": 1, "doubleTapTime": 0.3}]},
      {"name": "Floor", "position": [0, -4, 0], "layer": "Floor",
       "components": [{"type": "BoxCollider", "size": [40, 1]}]})" +
           objects + "]}";
}

// A movable prop: sprite renderer, solid circle, trigger box, body; `extra` adds components (", {...}").
inline std::string Movable(int id, const std::string& name, float x, float y, const std::string& sprite,
                           const std::string& fields = "", const std::string& extra = "") {
    std::string sid = std::to_string(id);
    return R"(, {"id": )" + sid + R"(, "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(, 0], "layer": "Moveable", "components": [
        {"type": "SpriteRenderer", "sprite": ")" + sprite + R"(", "sortingOrder": 5},
        {"type": "CircleCollider", "radius": 0.4},
        {"type": "BoxCollider", "size": [0.8, 0.8], "isTrigger": true},
        {"type": "Rigidbody"},
        {"type": "MoveableObject", "thisCollider": "#)" + sid + R"(/CircleCollider", "thisTrigger": "#)" + sid +
           R"(/BoxCollider")" + (fields.empty() ? "" : ", " + fields) + "}" + extra + "]}";
}

// Screen point of a world point as the main camera sees it.
inline engine::Vector2 ScreenOf(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

inline engine::Vector2 ScreenOf(const std::string& objectName) {
    return ScreenOf(engine::GameObject::Find(objectName)->transform()->position());
}

// Playing voices of clips whose name starts with `prefix`.
inline int PlayingVoices(const std::string& prefix, bool loopingOnly = false) {
    auto voices = engine::AudioSystem::Get().Voices();
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) {
        return v.clip.rfind(prefix, 0) == 0 && v.state == engine::AudioSource::State::Playing &&
               (!loopingOnly || v.loop);
    }));
}

// A trigger-event step asset made for the test.
inline void Step(const std::string& path, const std::string& fields = "") {
    engine::Resources::LoadAssetFromText(path, R"({"type": "TriggerEvent")" + (fields.empty() ? "" : ", " + fields) + "}");
}

}  // namespace tapchains

namespace shelltest {

// This folder. __FILE__ may be relative to the build folder (a shared compiler cache rewrites paths), so
// that form is taken from the source tree instead.
inline std::filesystem::path Here() {
    std::filesystem::path file(__FILE__);
#ifdef NOOKERY_SOURCE_ASSETS
    if (file.is_relative()) return std::filesystem::path(NOOKERY_SOURCE_ASSETS).parent_path() / "tests/src/shell";
#endif
    return file.parent_path();
}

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

namespace housetest {

using tapchains::WithHooks;

// The shipped build list (assets/scenes/build.json), whatever an earlier test set.
inline std::vector<std::string> ShippedBuildList() {
    std::vector<std::string> out;
    if (auto doc = engine::Resources::ReadJson("scenes/build.json"); doc && doc->contains("scenes"))
        for (auto& n : (*doc)["scenes"])
            if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}

// The house rooms in build order: the build list's entries under Rooms/.
inline std::vector<std::string> ShippedRooms() {
    std::vector<std::string> out;
    for (auto& s : ShippedBuildList())
        if (s.rfind("Rooms/", 0) == 0) out.push_back(s.substr(6));
    return out;
}

struct Visit {
    // Loads `room` on `localDate` (a day in July: no season) and lets everything settle.
    explicit Visit(const std::string& room, engine::CivilTime localDate = {2026, 7, 14, 12, 0, 0})
        : game(WithHooks()) {
        engine::Clock::SetFixed(engine::Clock::FromLocal(localDate));
        engine::SceneManager::SetBuildList(ShippedBuildList());
        game.LoadSceneFromText("Main", R"({"objects": [{"name": "Managers", "components": [
            {"type": "RoomManager", "currentRoom": ")" + room + R"("},
            {"type": "SeasonalEventManager", "allSupportedSeasonalEvents": ["Seasons/Christmas", "Seasons/Easter"]},
            {"type": "UnlockContentTaskManager"}]},
            {"prefab": "UI/UICanvas"}]})");
        game.Step();
        game.LoadScene(room);
        game.StepFrames(60);
    }
    ~Visit() { engine::Clock::SetFixed(std::nullopt); }

    nookery::Room* Room() { return nookery::RoomManager::Instance()->ActiveRoom(); }
    std::vector<int> Indices() {
        std::vector<int> out;
        for (auto& c : Room()->ActiveInstances()) out.push_back(c.index);
        return out;
    }
    // Every object of that name inside the live copies, in copy order.
    std::vector<engine::GameObject*> InCopies(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (auto& c : Room()->ActiveInstances())
            c.instance->gameObject()->VisitTree(true, [&](const engine::GameObject* g) {
                if (g->name == name && !g->IsPendingDestroy()) out.push_back(const_cast<engine::GameObject*>(g));
                return true;
            });
        return out;
    }
    // The first object of that name (in hierarchy order) in each live copy that has one, in copy order.
    std::vector<engine::GameObject*> FirstInCopies(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (auto& c : Room()->ActiveInstances())
            if (engine::GameObject* g = FirstIn(c.instance->gameObject(), name)) out.push_back(g);
        return out;
    }
    // The object of that name in the copy with that strip index.
    engine::GameObject* InCopy(int index, const std::string& name) {
        for (auto& c : Room()->ActiveInstances())
            if (c.index == index) return FirstIn(c.instance->gameObject(), name);
        return nullptr;
    }
    // How many active objects of that name are under the room's root: the copies and whatever is carried.
    int Count(const std::string& name) {
        int n = 0;
        Room()->gameObject()->VisitTree(false, [&](const engine::GameObject* g) {
            if (g->name == name && !g->IsPendingDestroy()) ++n;
            return true;
        });
        return n;
    }
    // The copy nearest the middle of the screen.
    int MiddleIndex() { return nookery::RoomManager::Instance()->GetRoomInstanceClosestToMiddleOfScreen().index; }

    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Where a finger touches the object: the middle of its trigger (else its collider, else its position).
    static engine::Vector2 TouchPoint(engine::GameObject* g) {
        if (auto* io = g->GetComponent<nookery::InteractiveObject>()) {
            engine::Collider* c = io->thisTrigger ? io->thisTrigger.get() : io->thisCollider.get();
            if (c) return ScreenOf(c->bounds().center);
        }
        return ScreenOf(g->transform()->position());
    }
    engine::Vector2 At(int copy, const std::string& name) { return TouchPoint(InCopy(copy, name)); }
    // The middle of the object's first box collider, in the world (a tap there hits the prop itself).
    static engine::Vector3 BoxCentre(engine::GameObject* g) {
        auto* box = g->GetComponent<engine::BoxCollider>();
        engine::Vector2 o = box ? box->offset() : engine::Vector2{0, 0};
        return g->transform()->position() + engine::Vector3{o.x, o.y, 0};
    }

    // A short tap on the object in the middle copy.
    void Tap(const std::string& name) {
        input.Tap(At(MiddleIndex(), name));
        game.StepFrames(5);
    }
    // A short tap on the middle of that object's first box collider.
    void TapBox(engine::GameObject* g) {
        input.Tap(ScreenOf(BoxCentre(g)));
        game.StepFrames(5);
    }
    // The version of `name` in the copy nearest the middle of the screen.
    engine::GameObject* Middle(const std::string& name) { return InCopy(MiddleIndex(), name); }
    // Picks the item up, carries it so that its centre is `offset` from `target` (read once it is picked up,
    // since a press at a screen edge scrolls the room), lets go there and waits for it to come to rest.
    void CarryTo(engine::GameObject* item, engine::Transform* target, engine::Vector3 offset, int settleFrames = 150) {
        input.Press(TouchPoint(item));
        game.Step();
        input.MoveTo(ScreenOf(target->position() + offset));
        game.StepFrames(3);
        input.Release();
        game.StepFrames(settleFrames);
    }
    // Presses on the item, carries it along `path` (world points) over `frames` frames and lets go at the end
    // while still moving, so that it is thrown with the last frame's movement.
    void CarryAlong(engine::GameObject* item, const std::vector<engine::Vector3>& path, int frames = 20) {
        std::vector<engine::Vector2> points{ScreenOf(item->transform()->position())};
        for (const engine::Vector3& p : path) points.push_back(ScreenOf(p));
        input.Press(points.front());
        game.Step();
        for (int i = 1; i <= frames; ++i) {
            input.MoveTo(engine::PointAlongPath(points, static_cast<float>(i) / frames));
            if (i < frames) game.Step();
        }
        input.Release();
        game.Step();
    }
    // The finger scrolls the room by dragging `pixels` sideways across the middle of the screen.
    void Scroll(float pixels) {
        engine::Vector2 mid{640, 200};
        input.Drag(mid, mid + engine::Vector2{pixels, 0}, 20);
        game.StepFrames(60);
    }
    // The same in world units, across the empty wall: `units` to the left (negative: to the right).
    void ScrollUnits(float units) {
        float from = units > 0 ? 5 : -5;
        input.Drag(ScreenOf({from, 2, 0}), ScreenOf({from - units, 2, 0}), 40);
        game.StepFrames(40);
    }
    // The tune on the music source (the room's, the radio's or a record), or "" when it is silent.
    static std::string Music() {
        engine::AudioSource* s = Quillforge::QFAudioManager::currentMusicSource();
        return s && s->clip() && s->isPlaying() ? s->clip()->name() : "";
    }

    engine::testing::Game game;
    engine::InputSimulator input;

private:
    static engine::GameObject* FirstIn(engine::GameObject* root, const std::string& name) {
        engine::GameObject* found = nullptr;
        root->VisitTree(true, [&](const engine::GameObject* g) {
            if (g->name == name && !g->IsPendingDestroy()) found = const_cast<engine::GameObject*>(g);
            return found == nullptr;
        });
        return found;
    }
};

}  // namespace housetest
