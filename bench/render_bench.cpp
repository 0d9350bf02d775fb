// Software rendering of one 1280x720 frame with 300 sprites on three sorting layers (not a test).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/art/Sprite.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A round, soft-edged sprite (so blending does real work), 96x96 pixels.
Sprite* Disc(const std::string& name, Color32 c) {
    auto img = std::make_shared<Image>(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            // 47.5 is the middle of pixel indices 0 to 95, so the disc is symmetric.
            float dx = x - 47.5f, dy = y - 47.5f, d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls from 1 to 0 over the last three pixels of the radius: at d = 45 it is 1,
            // at 46.5 it is 0.5 (stored as 127), from 48 on it is 0.
            float a = Mathf::Clamp01((48 - d) / 3);
            img->SetPixel(x, y, {c.r, c.g, c.b, static_cast<uint8_t>(a * 255)});
        }
    return Sprite::Create(name, img, 100);
}

void BM_SoftwareFrame300Sprites(benchmark::State& state) {
    AppOptions o;
    // Without a first scene or startup hooks, the frame holds just what is created below.
    o.loadFirstScene = false;
    o.runStartupHooks = false;
    Application app(o);
    Screen::SetSize(1280, 720);
    RenderService& rs = RenderService::Get();
    if (!rs.UseSoftwareBackend()) {
        state.SkipWithError("no software renderer");
        return;
    }
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3.6f;
    cam->transform()->SetPosition({0, 0, -10});
    const char* layers[] = {"Background", "Default", "Foreground"};
    Sprite* looks[] = {Disc("Red", {240, 80, 80, 255}), Disc("Green", {80, 200, 90, 255}),
                       Disc("Blue", {80, 120, 240, 255}), Disc("Gold", {250, 200, 60, 255})};
    // A fixed seed, so runs draw the same orders and positions and their times can be compared.
    Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
        auto* r = GameObject::Create("S" + std::to_string(i))->AddComponent<SpriteRenderer>();
        // Looks repeat every 4 sprites and layers every 3, so the 12 pairs get 25 sprites each and
        // every layer mixes all four looks.
        r->sprite = looks[i % 4];
        r->SetSortingLayerName(layers[i % 3]);
        r->sortingOrder = Random::Range(0, 10);
        r->transform()->SetPosition({Random::Range(-6.0f, 6.0f), Random::Range(-3.3f, 3.3f), 0});
    }
    app.Step();  // uploads the textures
    for (auto _ : state) {
        // Only rendering is timed: the app is not stepped here, so the sprites stay where they
        // were put.
        rs.RenderFrame();
        benchmark::DoNotOptimize(rs.lastFrame().drawCalls);
    }
    state.counters["drawCalls"] = rs.lastFrame().drawCalls;
}
BENCHMARK(BM_SoftwareFrame300Sprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
