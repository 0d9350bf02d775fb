// Engine core figures: cloning a room-like tree, one frame of many updating behaviours, loading a big scene file.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace {

// Times three engine paths, each in its own Application built from Options: cloning and destroying
// a tree, stepping a frame with 5,000 behaviours, and loading a 1,000-object scene from JSON.
// Spinner is the load they share: its Update is the per-frame work, and its Fields names the keys
// that the scene text uses. Setup stays outside the timed loops.
class Spinner : public engine::Behaviour {
    ENGINE_OBJECT_INLINE(Spinner, engine::Behaviour)
public:
    float speed = 1;
    engine::Ref<engine::GameObject> other;
    std::vector<int> values{1, 2, 3};
    // Lists the fields a visitor sees, by name. angle is left out, being state that Update builds
    // up.
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("other", other);
        v("values", values);
    }
    void Update() override { angle += speed * engine::Time::deltaTime(); }
    float angle = 0;
};
ENGINE_REGISTER_INLINE(Spinner)

engine::AppOptions Options() {
    engine::AppOptions o;
    o.loadFirstScene = false;
    o.runStartupHooks = false;
    return o;
}

// A room: 10 groups of 29 objects (a group root with children and grandchildren), 300 objects in all,
// with references between them.
engine::GameObject* MakeRoom() {
    auto* room = engine::GameObject::Create("Room");
    for (int g = 0; g < 10; ++g) {
        auto* group = engine::GameObject::Create("Group" + std::to_string(g), room->transform());
        engine::GameObject* prev = group;
        for (int i = 0; i < 28; ++i) {
            // Every fourth item hangs from the group and the rest from the item before, giving
            // chains of four: Item0 holds Item1, which holds Item2, which holds Item3.
            auto* o = engine::GameObject::Create("Item" + std::to_string(i),
                                                 (i % 4 == 0 ? group : prev)->transform());
            auto* s = o->AddComponent<Spinner>();
            // Set before prev moves on, so each item points to the one before it, and Item0 to its
            // group.
            s->other = prev;
            prev = o;
        }
    }
    return room;
}

void BM_CloneRoom300(benchmark::State& state) {
    engine::Application app(Options());
    auto* room = MakeRoom();
    room->SetActive(false);  // a template, as a room copy's source would be kept
    for (auto _ : state) {
        auto* copy = engine::Instantiate(room);
        benchmark::DoNotOptimize(copy);
        // Destroying and collecting inside the loop keeps copies from piling up between passes;
        // their cost is part of the figure.
        engine::World::Get().DestroyImmediate(copy);
        engine::World::Get().CollectGarbage();
    }
}
BENCHMARK(BM_CloneRoom300)->Unit(benchmark::kMicrosecond);

void BM_Frame5000Behaviours(benchmark::State& state) {
    engine::Application app(Options());
    for (int i = 0; i < 5000; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
    // One untimed frame first, so work done only on the behaviours' first frame stays out of the
    // figure.
    app.Step();
    for (auto _ : state) app.Step();
}
BENCHMARK(BM_Frame5000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_LoadScene1000Objects(benchmark::State& state) {
    std::string json = R"({"objects": [)";
    for (int i = 0; i < 1000; ++i) {
        if (i) json += ",";
        json += R"({"id": )" + std::to_string(i + 1) + R"(, "name": "O)" + std::to_string(i) + "\"";
        // Ids start at 1 and every tenth object is a root: i = 13 has id 14 and parent 11, while i
        // = 10 has id 11 and no parent. That makes 100 roots with 9 children each.
        if (i % 10) json += R"(, "parent": )" + std::to_string(i - i % 10 + 1);
        json += R"(, "position": [1, 2, 0], "components": [{"type": "Spinner", "speed": 2, "other": )" +
                std::to_string(i - i % 10 + 1) + "}]}";
    }
    json += "]}";
    engine::Application app(Options());
    engine::SceneManager::RegisterSceneSource("Big", json);
    for (auto _ : state) engine::SceneManager::LoadScene("Big");
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
