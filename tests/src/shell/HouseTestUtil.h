#pragma once
// The shipped room scenes (assets/scenes/Rooms/), headless, as the game has them after a switch: the room,
// seasonal and task managers and the interface canvas are there first (as the main scene brings them), the
// wall clock is pinned, and a finger plays through the input simulator. Lookups find an object's versions
// in the copies; objects on their way out are never found.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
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

namespace housetest {

inline engine::testing::GameOptions WithHooks() {
    engine::testing::GameOptions o;
    o.runStartupHooks = true;  // preferences and the audio manager
    return o;
}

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
