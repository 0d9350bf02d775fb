#pragma once
// The device back end on SDL_mixer. Every voice has a mixer channel of its own with a per-channel volume
// and an effect hook (Mix_RegisterEffect) that renders the clip at the voice's pitch and runs the low- and
// high-pass filters. The channel plays a silent carrier chunk that the effect overwrites, so sounds and
// music alike are chunks on channels and two music sources can cross-fade.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the output device; null with `error` set when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    std::string Name() const override { return "sdl_mixer"; }
    void Start(int voice, const AudioClip& clip, double position, bool loop, const VoiceParams& params) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Seek(int voice, double position) override;
    void SetLoop(int voice, bool loop) override;
    void SetParams(int voice, const VoiceParams& params) override;

    struct Channel;

private:
    SdlAudioBackend() = default;
    int ChannelFor(int voice, bool create);
    void Apply(Channel& c, const VoiceParams& p);  // with mutex_ held

    std::mutex mutex_;  // between the main thread and the device thread; never held while calling Mix_*
    std::vector<std::unique_ptr<Channel>> channels_;
    std::map<int, int> voiceChannel_;
    std::vector<int> freeChannels_;
    std::vector<uint8_t> carrierData_;
    Mix_Chunk* carrier_ = nullptr;
};

}  // namespace engine
