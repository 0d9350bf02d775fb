#pragma once
// A small world for the particle tests: a headless game stepped in exact 1/64 s frames, systems made in code,
// and a behaviour that notes the particle callbacks of its object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/art/Sprite.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/testing/Game.h"

namespace fxtest {

using namespace engine;

constexpr double kDt = 1.0 / 64.0;  // exact in binary, so times add up exactly

class ParticleProbe : public Behaviour {
    ENGINE_OBJECT_INLINE(ParticleProbe, Behaviour)
public:
    int stopped = 0;
    int triggers = 0;
    std::function<void(ParticleSystem&)> onTrigger;
    void OnParticleSystemStopped() override { ++stopped; }
    void OnParticleTrigger() override {
        ++triggers;
        if (onTrigger) onTrigger(*GetComponent<ParticleSystem>());
    }
};

class FxTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<engine::testing::Game>(); }
    void TearDown() override {
        game.reset();
        ParticleSystemRenderer::SetOverlayHostFinder(nullptr);
        Sprite::ClearAll();
    }

    // A system set up by `setup` before it wakes (so playOnAwake plays the finished settings). By default it
    // emits nothing by itself and its particles stand still for 10 s.
    ParticleSystem* MakeSystem(const std::string& name, const std::function<void(ParticleSystem&)>& setup = {},
                               Vector3 at = {}, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(at);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startSpeed = 0;
        ps->main.startLifetime = 10;
        ps->emission.rateOverTime = 0;
        ps->shape.enabled = false;
        if (setup) setup(*ps);
        go->SetActive(true);
        return ps;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game->Step(kDt);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDt + 0.5)); }

    std::unique_ptr<engine::testing::Game> game;
};

}  // namespace fxtest
