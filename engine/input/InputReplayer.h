#pragma once
// Plays a file of input back on the running application, feeding each event in its frame (through
// Input::QueueEvent, before the frame's input is applied), and tells when the file has ended.
// Recordings (InputRecorder.h) and hand-written scenarios use the same format.
//
// The format: one JSON object a line; blank lines and lines starting with # or // are skipped. A
// malformed line is logged with its line number and skipped. Frames count from the start of the
// replay (the first frame is 0). Each line does one thing, at the current frame:
//   {"frame": 12}                      the current frame becomes 12 (never backwards); may come with
//                                      any action below, as recordings write it
//   {"down": [640, 360]}               pointer down at a screen point (pixels, origin bottom-left);
//                                      "press" is the same
//   {"move": [650, 360]}               pointer moves there
//   {"up": [650, 360]}                 pointer up there; "release" is the same, and "release": true
//                                      lets go where the pointer is
//   {"drag": [[640, 360], [900, 360], [900, 500]], "frames": 30}
//                                      in each of the next 30 frames one step along the points,
//                                      evenly by length; the current frame moves on by 30
//   {"keyDown": "Escape"}, {"keyUp": "Escape"}
//   {"key": "Space"}                   down in this frame, up in the next
//   {"focus": false}                   the window loses (or gains) focus
//   {"wait": 10}                       the current frame moves on by 10
//   {"waitSeconds": 1.5}               the next line waits until 1.5 s more have passed on the clock
//   {"screen": [1280, 720]}            the screen size it was made for (a warning when it differs)
// Pointer lines take "finger": id for other fingers (default 0, the mouse or first finger); "t" (the
// recorded time) is ignored. A wait ("wait", "waitSeconds", or a "frame" jump) longer than ten minutes is
// logged and cut to that. Example: assets/replays/PressDragRelease.jsonl.
//
// main.cpp, for --headless --replay FILE (after making the Application):
//   engine::InputReplayer replayer;
//   if (replayer.Start(file))
//       while (!replayer.finished() && !engine::Application::quitRequested()) app.Step(1.0 / 60.0);
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputReplayer {
public:
    // Longest wait a line may ask for (longer ones are logged and shortened).
    static constexpr double kMaxWaitSeconds = 600;
    static constexpr long long kMaxWaitFrames = 36000;

    InputReplayer() = default;
    ~InputReplayer();
    InputReplayer(const InputReplayer&) = delete;
    InputReplayer& operator=(const InputReplayer&) = delete;

    // Reads the file and starts playing in the next frame; false (with a log line) when it cannot be read.
    bool Start(const std::string& path);
    // The same with the lines given as text (`source` names it in log lines).
    bool StartFromText(const std::string& text, const std::string& source = "replay");
    void Stop();

    // True once every line has been played (and right away when nothing could be read).
    bool finished() const;
    int skippedLines() const { return skipped_; }

private:
    // What a line turns into; a line may make several (a drag makes a wait and a move a frame).
    struct Step {
        enum class Kind { Event, EventNextFrame, AtFrame, WaitFrames, WaitSeconds };
        Kind kind = Kind::Event;
        InputEvent event;
        long long frames = 0;
        double seconds = 0;
        int line = 0;  // of the file, for messages
    };

    void Parse(const std::string& text, const std::string& source);
    void Play();

    std::vector<Step> steps_;
    size_t next_ = 0;
    std::vector<std::pair<long long, InputEvent>> later_;  // events due in a later frame
    std::map<int, Vector2> positions_;                       // where each finger was last sent
    int hook_ = 0;
    unsigned long long startFrame_ = 0;
    long long waitFrame_ = -1;  // the current wait ends at this frame
    double waitUntil_ = -1;     // or at this time
    int skipped_ = 0;
    bool started_ = false;
    std::string source_;
};

}  // namespace engine
