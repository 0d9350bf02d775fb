/*
 * Turns lines of JSON into a flat list of steps and plays them back as queued input events.
 * StartFromText resets the playback state, has Parse check and translate the whole text up front,
 * and hooks Play into the input phase. Each frame Play runs steps from next_ until one has to
 * wait, and looks at that step again in the next frame. Events due a frame later sit in later_
 * instead, so they do not hold up the steps behind them.
 */
#include "engine/input/InputReplayer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A "here" marker for a release where the pointer is.
constexpr float kHere = 1e30f;

// May fill out even when it returns false, so callers must check the result. The finite test is
// for values such as 1e39, which fit a JSON double but not a float.
bool ReadPoint(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool ReadKey(const Json& j, KeyCode& out) {
    if (!j.is_string()) return false;
    auto k = EnumParse<KeyCode>(j.get<std::string>());
    if (!k || *k == KeyCode::None || *k == KeyCode::Count) return false;
    out = *k;
    return true;
}

// A new action needs its name here and a branch in Parse. Without the name the key counts as
// unknown; without the branch the line is accepted and does nothing.
const char* const kActions[] = {"down", "press", "move", "up",    "release", "drag",       "keyDown",
                                "keyUp", "key",  "focus", "wait", "waitSeconds", "screen"};
// Keys that go with an action rather than being one.
const char* const kModifiers[] = {"frame", "finger", "frames", "t"};

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

bool IsOneOf(const std::string& k, const auto& list) {
    for (const char* a : list)
        if (k == a) return true;
    return false;
}

}  // namespace

InputReplayer::~InputReplayer() { Stop(); }

bool InputReplayer::Start(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Stop();
        steps_.clear();
        Log::Error("Replay: cannot read \"{}\"; nothing is played", path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return StartFromText(ss.str(), path);
}

// Returns true even when every line was skipped; skippedLines tells the caller about that. The
// resets come before Parse, which appends to steps_ and counts up skipped_.
bool InputReplayer::StartFromText(const std::string& text, const std::string& source) {
    Stop();
    steps_.clear();
    later_.clear();
    positions_.clear();
    next_ = 0;
    waitFrame_ = -1;
    waitUntil_ = -1;
    skipped_ = 0;
    source_ = source;
    Parse(text, source);
    startFrame_ = Time::frameCount();
    // The input phase must exist before our first frame, so the events we queue apply in it.
    (void)Input::touchCount();
    hook_ = Application::AddFrameHook(FramePhase::Input, -10, [this] { Play(); });
    started_ = true;
    Log::Info("Replaying \"" + source + "\": " + std::to_string(steps_.size()) + " steps");
    return true;
}

void InputReplayer::Stop() {
    if (hook_) Application::RemoveFrameHook(hook_);
    hook_ = 0;
    started_ = false;
}

// Both parts matter: when the last line is a "key", its key-up is still in later_ after the steps
// have run out.
bool InputReplayer::finished() const { return next_ >= steps_.size() && later_.empty(); }

// Each line becomes a local list of steps that joins steps_ only once the whole line has passed
// its checks, so a bad line adds none. The cursor follows the frame the script has reached, to
// catch frame numbers that go backwards.
void InputReplayer::Parse(const std::string& text, const std::string& source) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    long long cursor = 0;  // the frame the lines have reached, while it is known
    bool cursorKnown = true;
    auto bad = [&](const std::string& why) {
        ++skipped_;
        Log::Error("Replay \"{}\" line {}: {}; skipped", source, number, why);
    };
    while (std::getline(in, line)) {
        ++number;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#' || line.compare(first, 2, "//") == 0) continue;
        // The last argument turns exceptions off: broken text gives a discarded value, and one bad
        // line does not end the replay.
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            bad("not a JSON object");
            continue;
        }
        std::vector<std::string> actions;
        for (const char* a : kActions)
            if (j.contains(a)) actions.push_back(a);
        if (actions.size() > 1) {
            bad("more than one action (" + actions[0] + ", " + actions[1] + ")");
            continue;
        }
        std::vector<std::string> unknown;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!IsOneOf(it.key(), kActions) && !IsOneOf(it.key(), kModifiers)) unknown.push_back(it.key());
        if (actions.empty() && !j.contains("frame")) {
            bad(unknown.empty() ? std::string("no action") : "unknown action \"" + unknown[0] + "\"");
            continue;
        }
        for (const std::string& k : unknown)
            Log::Warning("Replay \"" + source + "\" line " + std::to_string(number) + ": unknown key \"" + k +
                         "\" ignored");
        // A wait longer than this is a broken file, not a scenario: it is shortened, so a run always ends.
        auto capFrames = [&](long long frames) {
            if (frames <= kMaxWaitFrames) return frames;
            Log::Warning("Replay \"" + source + "\" line " + std::to_string(number) + ": a wait of " +
                         std::to_string(frames) + " frames is cut to " + std::to_string(kMaxWaitFrames));
            return kMaxWaitFrames;
        };
        int finger = 0;
        if (auto f = j.find("finger"); f != j.end()) {
            if (!f->is_number_integer()) {
                bad("\"finger\" must be a whole number");
                continue;
            }
            finger = f->get<int>();
        }
        std::vector<Step> steps;
        if (auto f = j.find("frame"); f != j.end()) {
            if (!f->is_number_integer() || f->get<long long>() < 0) {
                bad("\"frame\" must be a whole number from 0");
                continue;
            }
            long long frame = f->get<long long>();
            // An equal frame is allowed, as a recording repeats the number for each event of a
            // frame.
            if (cursorKnown && frame < cursor) {
                bad("frame " + std::to_string(frame) + " comes before frame " + std::to_string(cursor));
                continue;
            }
            // The wait goes in ahead of the action's own steps, so {"frame": 12, "down": [5, 5]}
            // holds until frame 12 and then presses.
            steps.push_back({Step::Kind::AtFrame, {}, frame});
            cursor = frame;
        }
        std::string action = actions.empty() ? std::string() : actions[0];
        const Json& v = action.empty() ? j : j[action];
        Vector2 p;
        KeyCode key = KeyCode::None;
        bool ok = true;
        std::string why;
        if (action == "down" || action == "press" || action == "move") {
            ok = ReadPoint(v, p);
            why = "\"" + action + "\" needs a point [x, y]";
            auto e = action == "move" ? InputEvent::PointerMove(p, finger) : InputEvent::PointerDown(p, finger);
            steps.push_back({Step::Kind::Event, e});
        } else if (action == "up" || action == "release") {
            // Where the pointer will be is known only during play, so true stores the marker and
            // Play swaps in the position. A false goes on to ReadPoint and is refused.
            if (v.is_boolean() && v.get<bool>()) p = {kHere, kHere};
            else ok = ReadPoint(v, p);
            why = "\"" + action + "\" needs a point [x, y] (or true: where the pointer is)";
            steps.push_back({Step::Kind::Event, InputEvent::PointerUp(p, finger)});
        } else if (action == "drag") {
            std::vector<Vector2> points;
            ok = v.is_array() && !v.empty();
            for (size_t i = 0; ok && i < v.size(); ++i) {
                Vector2 q;
                ok = ReadPoint(v[i], q);
                points.push_back(q);
            }
            auto frames = j.find("frames");
            ok = ok && frames != j.end() && frames->is_number_integer() && frames->get<long long>() >= 1 &&
                 frames->get<long long>() <= 100000;
            why = "\"drag\" needs a list of points [x, y] and \"frames\" from 1";
            if (ok) {
                long long n = frames->get<long long>();
                // Each round waits a frame and then moves, so a path from [0, 0] to [100, 0] over
                // 4 frames gives x 25, 50, 75 and 100 in the next four frames. No event is made
                // for the first point, and pressing and releasing need lines of their own.
                for (long long k = 1; k <= n; ++k) {
                    steps.push_back({Step::Kind::WaitFrames, {}, 1});
                    Vector2 at = PointAlongPath(points, static_cast<float>(k) / static_cast<float>(n));
                    steps.push_back({Step::Kind::Event, InputEvent::PointerMove(at, finger)});
                }
                cursor += n;
            }
        } else if (action == "keyDown" || action == "keyUp" || action == "key") {
            ok = ReadKey(v, key);
            why = "\"" + action + "\" needs a key name such as \"Escape\", \"Space\", \"A\", \"Alpha1\" or \"F1\"";
            if (action == "keyUp") {
                steps.push_back({Step::Kind::Event, InputEvent::KeyUp(key)});
            } else {
                steps.push_back({Step::Kind::Event, InputEvent::KeyDown(key)});
                // The key-up is not a wait: lines that follow can still play in the frame of the
                // key-down, which is why the cursor stays where it is.
                if (action == "key") steps.push_back({Step::Kind::EventNextFrame, InputEvent::KeyUp(key)});
            }
        } else if (action == "focus") {
            ok = v.is_boolean();
            why = "\"focus\" must be true or false";
            if (ok) steps.push_back({Step::Kind::Event, InputEvent::Focus(v.get<bool>())});
        } else if (action == "wait") {
            ok = v.is_number_integer() && v.get<long long>() >= 0;
            why = "\"wait\" needs a whole number of frames";
            if (ok) {
                long long frames = capFrames(v.get<long long>());
                steps.push_back({Step::Kind::WaitFrames, {}, frames});
                cursor += frames;
            }
        } else if (action == "waitSeconds") {
            ok = v.is_number() && v.get<double>() >= 0 && std::isfinite(v.get<double>());
            why = "\"waitSeconds\" needs a number of seconds";
            if (ok) {
                Step s{Step::Kind::WaitSeconds};
                s.seconds = v.get<double>();
                if (s.seconds > kMaxWaitSeconds) {
                    Log::Warning("Replay \"" + source + "\" line " + std::to_string(number) + ": a wait of " +
                                 Seconds(s.seconds) + " s is cut to " + Seconds(kMaxWaitSeconds) + " s");
                    s.seconds = kMaxWaitSeconds;
                }
                steps.push_back(s);
                // How many frames a clock wait takes depends on the frame rate, so backward frame
                // numbers cannot be told from here on. Play lets a step through at once when its
                // frame has already passed.
                cursorKnown = false;
            }
        } else if (action == "screen") {
            Vector2 size;
            ok = ReadPoint(v, size);
            why = "\"screen\" needs a size [width, height]";
            if (ok && (static_cast<int>(size.x) != Screen::width() || static_cast<int>(size.y) != Screen::height()))
                Log::Warning("Replay \"{}\" was made on a {}x{} screen; this one is {}x{}",
                             source, static_cast<int>(size.x), static_cast<int>(size.y), Screen::width(),
                             Screen::height());
        }
        if (!ok) {
            bad(why);
            continue;
        }
        for (Step& s : steps) {
            s.line = number;
            steps_.push_back(s);
        }
    }
}

// Leaving by return keeps next_ on the waiting step, while breaking out of the switch moves on, so
// steps with nothing to wait for play in the same frame.
void InputReplayer::Play() {
    if (finished()) return;
    long long frame = static_cast<long long>(Time::frameCount() - startFrame_) - 1;
    double now = Time::realtimeSinceStartup();
    // Due events go out before this frame's steps, so the key-up of a "key" line precedes a new
    // key-down of the same key in the next frame. The index stays put after an erase, since the
    // next entry has moved into its place.
    for (size_t i = 0; i < later_.size();) {
        if (later_[i].first <= frame) {
            Input::QueueEvent(later_[i].second);
            later_.erase(later_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    while (next_ < steps_.size()) {
        Step& s = steps_[next_];
        switch (s.kind) {
            case Step::Kind::AtFrame:
                // The length of a jump is known only here. At frame 10 a jump to 50000 is 49990
                // frames long and is cut to end at 36010; storing that in the step keeps the
                // warning from coming again in the next frame.
                if (s.frames - frame > kMaxWaitFrames) {
                    Log::Warning("Replay \"" + source_ + "\" line " + std::to_string(s.line) + ": a wait of " +
                                 std::to_string(s.frames - frame) + " frames is cut to " +
                                 std::to_string(kMaxWaitFrames));
                    s.frames = frame + kMaxWaitFrames;
                }
                if (frame < s.frames) return;
                break;
            case Step::Kind::WaitFrames:
                // The end is fixed on the first visit, -1 meaning that no wait is running: a wait
                // of 10 met at frame 5 ends at 15. A wait of 0 passes at once.
                if (waitFrame_ < 0) waitFrame_ = frame + s.frames;
                if (frame < waitFrame_) return;
                waitFrame_ = -1;
                break;
            case Step::Kind::WaitSeconds:
                if (waitUntil_ < 0) waitUntil_ = now + s.seconds;
                // The small margin absorbs rounding in summed frame times; without it a wait could
                // last one frame too long.
                if (now + 1e-9 < waitUntil_) return;
                waitUntil_ = -1;
                break;
            case Step::Kind::Event: {
                InputEvent e = s.event;
                bool pointer = e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
                               e.type == InputEvent::Type::PointerUp;
                // An exact comparison works because the marker is copied, not computed. A finger
                // that has not been sent anywhere yet is released at the mouse position.
                if (pointer && e.position.x == kHere) {
                    auto it = positions_.find(e.pointerId);
                    e.position = it != positions_.end() ? it->second : Input::mousePosition();
                }
                if (pointer) positions_[e.pointerId] = e.position;
                Input::QueueEvent(e);
                break;
            }
            case Step::Kind::EventNextFrame:
                later_.emplace_back(frame + 1, s.event);
                break;
        }
        ++next_;
    }
    if (finished()) Log::Info("Replay ended at frame " + std::to_string(frame));
}

}  // namespace engine
