// The sketch pad on the software renderer: "FreeDrawingFrame/Growing" is one whole frame (input, the
// stroke's mesh and ribbon collider, physics, render) while a stroke of 2,000 points grows by a point a
// frame; "FreeDrawingFrame/Idle" is the same board with no finger down. Their ratio is the cost of drawing.
// "FreeDrawingFrame/Drawn" is the board with that stroke finished on it, for the share of drawing its mesh.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/testing/Game.h"
#include "src/minigames/craftroom/FreeDrawingDrawable.h"

using namespace nookery;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kStep = 0.05f;  // pen travel a frame: just over the stroke's vertex spacing

// Back and forth across the paper in rows, `s` units along.
Vector3 AlongRows(float s) {
    constexpr float width = 9, gap = 0.3f;
    int row = static_cast<int>(s / (width + gap));
    float t = s - static_cast<float>(row) * (width + gap);
    float y = 3.3f - static_cast<float>(row % 18) * gap;
    if (t > width) return {row % 2 == 0 ? 4.5f : -4.5f, y - (t - width), 0};
    return {row % 2 == 0 ? -4.5f + t : 4.5f - t, y, 0};
}

struct Board {
    Board() {
        engine::Log::SetConsoleEnabled(false);
        engine::Screen::SetSize(1280, 720);
        game.LoadSceneFromText("House", R"({"objects": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})");
        game.Step();
        game.LoadScene("Minigames/Craftroom/FreeDrawing", engine::LoadSceneMode::Additive);
        ok = engine::RenderService::Get().UseSoftwareBackend();
        game.StepFrames(10);
        drawable = game.Find<FreeDrawingDrawable>();
    }
    Vector2 Screen(Vector3 world) {
        Vector3 s = engine::Camera::allCameras().front()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::testing::Game game;
    engine::InputSimulator input;
    FreeDrawingDrawable* drawable = nullptr;
    bool ok = false;
};

void BM_FreeDrawingFrame_Idle(benchmark::State& state) {
    Board board;
    if (!board.ok || !board.drawable) return state.SkipWithError("no board or no software renderer");
    for (auto _ : state) board.game.Step();
}
BENCHMARK(BM_FreeDrawingFrame_Idle)->Name("FreeDrawingFrame/Idle")->Unit(benchmark::kMicrosecond);

// Draws a stroke of `points` points and leaves the finger down; false when it did not start.
bool DrawStroke(Board& board, float& s, size_t points) {
    board.input.Press(board.Screen(AlongRows(s)));
    board.game.Step();
    while (board.drawable->Drawing() && board.drawable->NumTrails() == 1 &&
           board.drawable->currentTrailRenderer->leftVertices.size() < points) {
        s += kStep;
        board.input.MoveTo(board.Screen(AlongRows(s)));
        board.game.Step();
    }
    return board.drawable->Drawing();
}

void BM_FreeDrawingFrame_Growing(benchmark::State& state) {
    Board board;
    if (!board.ok || !board.drawable) return state.SkipWithError("no board or no software renderer");
    float s = 0;
    if (!DrawStroke(board, s, 2000)) return state.SkipWithError("the stroke did not start");
    for (auto _ : state) {
        s += kStep;
        board.input.MoveTo(board.Screen(AlongRows(s)));
        board.game.Step();
    }
    state.counters["points"] = static_cast<double>(board.drawable->currentTrailRenderer->leftVertices.size());
}
void BM_FreeDrawingFrame_Drawn(benchmark::State& state) {
    Board board;
    if (!board.ok || !board.drawable) return state.SkipWithError("no board or no software renderer");
    float s = 0;
    if (!DrawStroke(board, s, 2000)) return state.SkipWithError("the stroke did not start");
    board.input.Release();
    board.game.Step();
    for (auto _ : state) board.game.Step();
}
BENCHMARK(BM_FreeDrawingFrame_Drawn)->Name("FreeDrawingFrame/Drawn")->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FreeDrawingFrame_Growing)->Name("FreeDrawingFrame/Growing")->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
