#pragma once
// The back end of tests and --headless runs: plays nothing, keeps every voice it was told about (clip,
// loop, paused, how it sounds) and a log of the calls, for tests to read.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        double startPosition = 0;
        bool loop = false;
        bool paused = false;
        VoiceParams params;
    };

    std::string Name() const override { return "silent"; }
    void Start(int voice, const AudioClip& clip, double position, bool loop, const VoiceParams& params) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Seek(int voice, double position) override;
    void SetLoop(int voice, bool loop) override;
    void SetParams(int voice, const VoiceParams& params) override;

    const std::map<int, Voice>& voices() const { return voices_; }  // started and not stopped
    const Voice* Find(int voice) const;
    // "start 12 Pop", "stop 12", "pause 12", ... in call order.
    const std::vector<std::string>& calls() const { return calls_; }
    int startCount() const { return starts_; }
    void ClearCalls() { calls_.clear(); }

private:
    std::map<int, Voice> voices_;
    std::vector<std::string> calls_;
    int starts_ = 0;
};

}  // namespace engine
