#pragma once
// Small headless scenes for the room's small components: a camera looking at z 0 from z -10, a touch
// dispatcher, a floor, and whatever the test adds; real pointer input through the input simulator.
#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSimulator.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"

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
