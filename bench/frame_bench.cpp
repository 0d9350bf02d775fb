// The software renderer's frame at 1280x720: the kitchen as the game shows it, and the reference scene of
// the side-by-side anchor (a full-screen background and 180 alpha-blended 64x64 sprites moving each frame).
// `--anchor kitchen` or `--anchor sprites` times 300 frames as the anchor program does and prints one line
// ending in the milliseconds per frame; otherwise the Google Benchmark cases run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/art/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Game.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// One frame of a prepared scene; the scene lives as long as the object.
class Scene {
public:
    virtual ~Scene() = default;
    virtual void Frame() = 0;
};

bool Software() {
    Screen::SetSize(kWidth, kHeight);
    RenderService::Get().recordNames = false;  // as in a window
    return RenderService::Get().UseSoftwareBackend();
}

// The kitchen after it has settled: every frame is the render phase alone.
class Kitchen : public Scene {
public:
    Kitchen() {
        Log::SetConsoleEnabled(false);
        Screen::SetSize(kWidth, kHeight);
        game_.LoadScene("Kitchen");
        ok = Software();
        game_.StepFrames(30);
    }
    void Frame() override { RenderService::Get().RenderFrame(); }
    bool ok = false;

private:
    testing::Game game_;
};

// The anchor's scene drawn by this engine: 100 pixels a unit, so sprites are drawn at their own size.
class Sprites : public Scene {
public:
    Sprites() {
        Log::SetConsoleEnabled(false);
        ok = Software();
        Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = kHeight / 200.0f;
        cam->transform()->SetPosition({0, 0, -10});
        auto bg = std::make_shared<Image>(kWidth, kHeight, Color32{0xCC, 0xE0, 0xFF, 0xFF});
        auto* back = GameObject::Create("Background")->AddComponent<SpriteRenderer>();
        back->sprite = Sprite::Create("Background", bg, 100);
        back->sortingOrder = -1;
        auto disc = std::make_shared<Image>(64, 64, Color32{0, 0, 0, 0});
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 900) disc->SetPixel(x, y, {0xFF, 0x80, 0x30, 0xFF});
        Sprite* look = Sprite::Create("Disc", disc, 100);
        std::srand(1);
        for (int i = 0; i < 180; ++i) {
            auto* r = GameObject::Create("S" + std::to_string(i))->AddComponent<SpriteRenderer>();
            r->sprite = look;
            sprites_.push_back({r->transform(), float(std::rand() % 1216), float(std::rand() % 656)});
        }
        Place();
        RenderService::Get().RenderFrame();  // uploads the textures
    }
    void Frame() override {
        for (auto& s : sprites_) s.x = float((int(s.x) + 3) % 1216);
        Place();
        RenderService::Get().RenderFrame();
    }
    bool ok = false;

private:
    struct Moving {
        Transform* transform;
        float x, y;  // top-left, pixels from the screen's top-left
    };
    void Place() {
        for (auto& s : sprites_)
            s.transform->SetPosition({(s.x + 32 - kWidth / 2.0f) / 100, (kHeight / 2.0f - s.y - 32) / 100, 0});
    }
    testing::Game game_;
    std::vector<Moving> sprites_;
};

std::unique_ptr<Scene> Make(const std::string& name, bool& ok) {
    if (name == "kitchen") {
        auto k = std::make_unique<Kitchen>();
        ok = k->ok;
        return k;
    }
    auto s = std::make_unique<Sprites>();
    ok = s->ok;
    return s;
}

void Run(benchmark::State& state, const char* name) {
    bool ok = false;
    auto scene = Make(name, ok);
    if (!ok) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) scene->Frame();
    state.counters["drawCalls"] = RenderService::Get().lastFrame().drawCalls;
}

void BM_KitchenSoftwareFrame(benchmark::State& state) { Run(state, "kitchen"); }
BENCHMARK(BM_KitchenSoftwareFrame)->Unit(benchmark::kMillisecond);

void BM_Background180Sprites(benchmark::State& state) { Run(state, "sprites"); }
BENCHMARK(BM_Background180Sprites)->Unit(benchmark::kMillisecond);

// As the anchor program measures: 300 frames on the steady clock, their mean.
int Anchor(const std::string& name) {
    if (name != "kitchen" && name != "sprites") {
        std::fprintf(stderr, "--anchor takes kitchen or sprites\n");
        return 2;
    }
    bool ok = false;
    auto scene = Make(name, ok);
    if (!ok) {
        std::fprintf(stderr, "no software renderer\n");
        return 1;
    }
    const int frames = 300;
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) scene->Frame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
    std::printf("%s software frame (1280x720): %.3f ms\n", name == "kitchen" ? "kitchen" : "background + 180 sprites",
                ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--anchor") == 0) return Anchor(i + 1 < argc ? argv[i + 1] : "");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
