#pragma once
// Character drivers on a recording animator: a controller that declares the triggers and never uses
// them up, so a test reads which were set.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Game.h"
#include "src/characters/SpineRigAnimationController.h"

namespace drivertest {

// An animator whose controller declares the triggers and never uses them up: a test reads which were set.
struct Recorder {
    explicit Recorder(const std::vector<std::string>& triggers, const std::string& states = R"([{"name": "Idle"}])",
                      const std::vector<std::string>& bools = {}) {
        std::string params;
        for (auto& b : bools) params += (params.empty() ? "" : ",") + std::string(R"({"name": ")") + b + R"(", "type": "Bool"})";
        for (auto& t : triggers) params += (params.empty() ? "" : ",") + std::string(R"({"name": ")") + t + R"(", "type": "Trigger"})";
        static int n = 0;  // one controller asset per recorder
        ctrl = dynamic_cast<engine::AnimatorController*>(engine::Resources::LoadAssetFromText(
            "Animators/TestDriver" + std::to_string(++n),
            R"({"type": "AnimatorController", "parameters": [)" + params + R"(], "layers": [{"states": )" + states + "}]}"));
        names = triggers;
    }
    // Triggers set since the last look, cleared.
    inline std::vector<std::string> Take(engine::Animator* a) {
        std::vector<std::string> out;
        for (auto& t : names)
            if (a->IsTriggerPending(t)) {
                out.push_back(t);
                a->ResetTrigger(t);
            }
        return out;
    }
    engine::AnimatorController* ctrl;
    std::vector<std::string> names;
};

// A character with an animator on that controller and a driver configured before it wakes.
template <class D = nookery::SpineRigAnimationController>
D* Character(engine::AnimatorController* ctrl, const std::function<void(D&)>& configure = {}) {
    engine::GameObject* go = engine::GameObject::Create("Moffin");
    go->SetActive(false);
    go->AddComponent<engine::Animator>()->SetController(ctrl);
    D* d = go->AddComponent<D>();
    if (configure) configure(*d);
    go->SetActive(true);
    return d;
}

// Seconds (rounded to a tenth) at which the trigger was set, over `seconds` of play.
inline std::vector<double> FiringTimes(engine::testing::Game& game, Recorder& rec, engine::Animator* a, double seconds) {
    std::vector<double> times;
    const double dt = 1.0 / 60.0;
    for (double t = dt; t <= seconds + 1e-9; t += dt) {
        game.Step(dt);
        for (size_t i = 0; i < rec.Take(a).size(); ++i) times.push_back(std::round(t * 10) / 10);
    }
    return times;
}

}  // namespace drivertest
