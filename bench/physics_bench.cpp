// One fixed physics step of 500 bodies with 50 trigger zones: boxes and balls poured into a walled
// yard with trigger zones spread over it. "Falling" measures the first 100 steps after the pour
// (everything moving and piling up, rebuilt every 100 steps); "Settled" steps the pile after 5 s.
// Every zone and every fifth body has a behaviour that hears its contacts.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {

// What the game hangs on zones and props: something that hears the contacts.
class Counter : public Behaviour {
    ENGINE_OBJECT_INLINE(Counter, Behaviour)
public:
    int enters = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerStay(Collider*) override {}
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

constexpr int kBodies = 500;
constexpr int kZones = 50;

GameObject* StaticBox(const char* name, Vector3 at, Vector2 size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

std::unique_ptr<engine::testing::Game> BuildYard() {
    auto game = std::make_unique<engine::testing::Game>();
    StaticBox("Floor", {0, -1, 0}, {42, 2});
    StaticBox("Left", {-21, 15, 0}, {2, 32});
    StaticBox("Right", {21, 15, 0}, {2, 32});
    for (int i = 0; i < kZones; ++i)
        StaticBox("Zone", {-18.0f + 36.0f * static_cast<float>(i % 10) / 9.0f, 1.0f + 3.0f * static_cast<float>(i / 10), 0},
                  {2.5f, 1.5f}, true)
            ->AddComponent<Counter>();
    for (int i = 0; i < kBodies; ++i) {
        GameObject* go = GameObject::Create("Thing");
        float x = -19.0f + 1.5f * static_cast<float>(i % 25) + 0.3f * static_cast<float>((i / 25) % 2);
        float y = 2.0f + 1.2f * static_cast<float>(i / 25);
        go->transform()->SetPosition({x, y, 0});
        if (i % 2)
            go->AddComponent<CircleCollider>()->SetRadius(0.45f);
        else
            go->AddComponent<BoxCollider>()->SetSize({0.9f, 0.9f});
        go->AddComponent<Rigidbody>();
        if (i % 5 == 0) go->AddComponent<Counter>();  // a landing sound on every fifth
    }
    Physics::SyncTransforms();
    return game;
}

void BM_FixedStepFalling(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto game = BuildYard();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 100 == 0) {
            state.PauseTiming();
            game.reset();
            game = BuildYard();
            state.ResumeTiming();
        }
        Physics::Simulate(0.02f);
    }
    state.SetLabel("500 bodies, 50 trigger zones");
}
BENCHMARK(BM_FixedStepFalling)->Unit(benchmark::kMicrosecond);

void BM_FixedStepSettled(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto game = BuildYard();
    for (int i = 0; i < 250; ++i) Physics::Simulate(0.02f);
    for (auto _ : state) Physics::Simulate(0.02f);
    state.SetLabel("500 bodies, 50 trigger zones");
}
BENCHMARK(BM_FixedStepSettled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
