// The room workload R1: three copies of a room, each with 60 sprites, 8 awake rigid circles (a sprite
// each) and 6 trigger areas that count entries; one floor under all of them; one circle of the middle
// copy made kinematic and carried along a moving point every frame; 10 characters with a per-frame idle
// timer. 60 frames a second with physics at 50 Hz; update and physics only (no camera, nothing drawn).
// Distances are the reference's pixels at 100 to a unit, y upwards.
//
// `--anchor`: one warm-up second, then 3,000 frames timed on the wall clock; prints one line that ends
// in the mean cost of a frame ("... <number> ms"). Otherwise the Google Benchmark cases.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "engine/art/Image.h"
#include "engine/art/Sprite.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {

constexpr float kPx = 0.01f;  // units per reference pixel
constexpr int kCopies = 3;
constexpr int kSprites = 60;
constexpr int kBodies = 8;
constexpr int kAreas = 6;
constexpr int kIdlers = 10;
constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 3000;

Vector3 At(float x, float y) { return {x * kPx, -y * kPx, 0}; }

class Idle : public Behaviour {
    ENGINE_OBJECT_INLINE(Idle, Behaviour)
public:
    float t = 0;
    void Update() override {
        t += Time::deltaTime();
        if (t > 10.0f) {
            t = 0;
            transform()->Rotate({0, 0, 0.01f * Mathf::Rad2Deg});
        }
    }
};

class Area : public Behaviour {
    ENGINE_OBJECT_INLINE(Area, Behaviour)
public:
    static inline int enters = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
};

class Carrier : public Behaviour {
    ENGINE_OBJECT_INLINE(Carrier, Behaviour)
public:
    Transform* carried = nullptr;
    int frames = 0;
    void Update() override {
        ++frames;
        carried->SetPosition(At(1280.0f + 600.0f + 400.0f * std::sin(static_cast<float>(frames) * 0.05f), 300));
    }
};

GameObject* WithSprite(const char* name, Transform* parent, Sprite* sprite, int order = 0) {
    GameObject* go = GameObject::Create(name, parent);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return go;
}

struct Room {
    std::unique_ptr<testing::Game> game;
    Carrier* carrier = nullptr;
};

Room Build() {
    Log::SetConsoleEnabled(false);
    Room room;
    room.game = std::make_unique<testing::Game>();
    Physics::SetGravity({0, -98.0f * kPx});
    Area::enters = 0;
    Sprite* tex = Sprite::Create("r1-square", std::make_shared<Image>(64, 64, Color32{255, 128, 51, 255}));
    std::mt19937 rng(1);

    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(At(0, 600));
    floor->AddComponent<BoxCollider>()->SetSize({4000 * kPx, 40 * kPx});

    Transform* carried = nullptr;
    std::vector<Rigidbody*> bodies;
    for (int c = 0; c < kCopies; ++c) {
        GameObject* copy = GameObject::Create("Copy");
        copy->transform()->SetPosition(At(static_cast<float>(c) * 1280.0f, 0));
        Transform* ct = copy->transform();
        for (int i = 0; i < kSprites; ++i) {
            GameObject* s = WithSprite("Sprite", ct, tex, i % 10);
            s->transform()->SetLocalPosition(At(static_cast<float>(rng() % 1280), static_cast<float>(rng() % 600)));
        }
        for (int i = 0; i < kBodies; ++i) {
            GameObject* b = GameObject::Create("Ball", ct);
            b->transform()->SetLocalPosition(At(100.0f + static_cast<float>(i) * 120.0f, 300));
            b->AddComponent<CircleCollider>()->SetRadius(20 * kPx);
            bodies.push_back(b->AddComponent<Rigidbody>());
            WithSprite("BallSprite", b->transform(), tex);
            if (c == 1 && i == 0) carried = b->transform();
        }
        for (int i = 0; i < kAreas; ++i) {
            GameObject* a = GameObject::Create("Area", ct);
            a->transform()->SetLocalPosition(At(150.0f + static_cast<float>(i) * 200.0f, 500));
            auto* box = a->AddComponent<BoxCollider>();
            box->SetSize({120 * kPx, 120 * kPx});
            box->SetIsTrigger(true);
            a->AddComponent<Area>();
        }
    }
    for (int i = 0; i < kIdlers; ++i) {
        GameObject* ch = GameObject::Create("Character");
        ch->AddComponent<Idle>();
        WithSprite("CharacterSprite", ch->transform(), tex);
    }
    carried->gameObject()->GetComponent<Rigidbody>()->SetIsKinematic(true);
    for (Rigidbody* rb : bodies)
        if (b2Body* body = PhysicsWorld::Get().SyncedBody(rb)) body->SetSleepingAllowed(false);
    room.carrier = GameObject::Create("Main")->AddComponent<Carrier>();
    room.carrier->carried = carried;
    return room;
}

// The workload's frame: update and physics.
void BM_R1Frame(benchmark::State& state) {
    Room room = Build();
    room.game->StepFrames(kWarmupFrames);
    for (auto _ : state) room.game->Step();
    state.counters["enters"] = Area::enters;
}
BENCHMARK(BM_R1Frame)->Unit(benchmark::kMicrosecond);

// The physics alone: one fixed step with the carried body moved before it.
void BM_R1PhysicsStep(benchmark::State& state) {
    Room room = Build();
    room.game->StepFrames(kWarmupFrames);
    for (auto _ : state) {
        room.carrier->Update();
        Physics::Simulate(0.02f);
    }
}
BENCHMARK(BM_R1PhysicsStep)->Unit(benchmark::kMicrosecond);

int Anchor() {
    Room room = Build();
    room.game->StepFrames(kWarmupFrames);
    uint64_t steps0 = Time::fixedStepCount();
    auto t0 = std::chrono::steady_clock::now();
    room.game->StepFrames(kMeasuredFrames);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("r1 frame cost (update + physics) over %d frames, %llu physics steps, %d trigger entries: %.4f ms\n",
                kMeasuredFrames, static_cast<unsigned long long>(Time::fixedStepCount() - steps0), Area::enters,
                ms / kMeasuredFrames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--anchor") == 0) return Anchor();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
