/*
 * Start opens the file, writes a first line with the screen size and hooks Capture into the input
 * phase; from then on Capture turns the events of each frame into lines of JSON. hook_ doubles as
 * the recording flag, so Stop clears it as well as closing the file, and calling Stop again does
 * nothing. The destructor stops too, because the hook's lambda holds this.
 */
#include "engine/input/InputRecorder.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

nlohmann::json Point(Vector2 p) {
    // Multiplying by a double keeps the result a double, so 12.3456 is written as 12.35 without a
    // float's tail of digits.
    auto r = [](float v) { return std::round(v * 100.0) / 100.0; };
    return nlohmann::json::array({r(p.x), r(p.y)});
}

}  // namespace

InputRecorder::~InputRecorder() { Stop(); }

bool InputRecorder::Start(const std::string& path) {
    Stop();
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        Log::Error("Input recording: cannot write \"{}\"; nothing is recorded", path);
        return false;
    }
    path_ = path;
    startFrame_ = Time::frameCount();
    startTime_ = Time::realtimeSinceStartup();
    events_ = 0;
    out_ << nlohmann::json{{"screen", {Screen::width(), Screen::height()}}}.dump() << '\n' << std::flush;
    // After the input phase has applied the frame's events.
    hook_ = Application::AddFrameHook(FramePhase::Input, 10, [this] { Capture(); });
    Log::Info("Recording input to \"" + path + "\"");
    return true;
}

void InputRecorder::Stop() {
    if (hook_) Application::RemoveFrameHook(hook_);
    hook_ = 0;
    if (out_.is_open()) out_.close();
}

void InputRecorder::Capture() {
    const auto& events = Input::eventsThisFrame();
    if (events.empty()) return;
    // If Start ran at frame count 40, the next frame counts 41 and is written as 0.
    long long frame = static_cast<long long>(Time::frameCount() - startFrame_) - 1;
    double t = std::round((Time::realtimeSinceStartup() - startTime_) * 1000.0) / 1000.0;
    for (const InputEvent& e : events) {
        nlohmann::json line{{"frame", frame}, {"t", t}};
        using T = InputEvent::Type;
        switch (e.type) {
            case T::PointerDown: line["down"] = Point(e.position); break;
            case T::PointerMove: line["move"] = Point(e.position); break;
            case T::PointerUp: line["up"] = Point(e.position); break;
            case T::KeyDown: line["keyDown"] = EnumName(e.key); break;
            case T::KeyUp: line["keyUp"] = EnumName(e.key); break;
            case T::Focus: line["focus"] = e.focused; break;
        }
        bool pointer = e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp;
        if (pointer && e.pointerId != 0) line["finger"] = e.pointerId;
        out_ << line.dump() << '\n';
        ++events_;
    }
    // Flushing comes before the test, as a failed write may show only when the buffer is emptied.
    out_.flush();
    if (!out_) {
        Log::Error("Input recording: writing \"{}\" failed; the recording stops here", path_);
        Stop();
    }
}

}  // namespace engine
