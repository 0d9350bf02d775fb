#pragma once
// What the audio system asks of an output: start, stop, pause, resume and seek voices, and set how each
// sounds. The system keeps the state of every source itself (what plays, where, how loud) and tells the
// back end only the changes, so the silent back end and the device back end are told exactly the same.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceParams {
    float gain = 1.0f;       // linear, 0 = silent
    float pitch = 1.0f;      // playback-rate factor
    float lowpassHz = 22000.0f;
    float highpassHz = 10.0f;
    bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    // `voice` identifies a source; a started voice plays from `position` seconds.
    virtual void Start(int voice, const AudioClip& clip, double position, bool loop, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Seek(int voice, double position) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void SetParams(int voice, const VoiceParams& params) = 0;
};

}  // namespace engine
