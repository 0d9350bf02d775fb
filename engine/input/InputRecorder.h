#pragma once
// Writes what the player did, for replaying later (InputReplayer.h describes the format): every pointer,
// key and focus event as it was applied, one JSON object a line with its frame (counted from the
// start of the recording, the first frame after Start being 0) and its time in seconds. The first line
// gives the screen size. Lines are flushed as they are written, so a crash keeps what came before.
//
// main.cpp, for --record FILE (after making the Application):
//   engine::InputRecorder recorder;
//   recorder.Start(file);   // false, with a log line, when the file cannot be written
#include <fstream>
#include <string>

namespace engine {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool Start(const std::string& path);
    void Stop();
    bool recording() const { return hook_ != 0; }
    int eventCount() const { return events_; }

private:
    void Capture();
    std::ofstream out_;
    std::string path_;
    int hook_ = 0;
    unsigned long long startFrame_ = 0;
    double startTime_ = 0;
    int events_ = 0;
};

}  // namespace engine
