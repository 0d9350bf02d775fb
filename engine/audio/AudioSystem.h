#pragma once
// The application's audio: the sources and listeners, the output back end, and the state of every voice.
// Each frame it advances playing sources by the real frame time (times their pitch), starts due delayed
// sources, ends finished ones, and at the end of the frame tells the back end how each voice sounds now.
//
// The back end is the application's choice: headless runs use the silent back end; a windowed run opens the
// device through SDL_mixer and falls back to silent, with one log line, when that fails.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Math.h"

namespace engine {

class AudioListener;

class AudioSystem : public Service {
public:
    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& Get() { return Application::GetService<AudioSystem>(); }

    AudioBackend& backend() { return *backend_; }
    // Replaces the back end (tests); voices that play go on on the new one.
    void UseBackend(std::unique_ptr<AudioBackend> backend);

    // What plays, where and how loud: every source that is playing, scheduled or paused, in creation order.
    struct VoiceState {
        std::string object;  // the source's scene object
        std::string clip;
        std::string group;  // mixer group path, empty when the source goes straight out
        AudioSource::State state;
        float time = 0, length = 0;
        float volume = 0;  // effective: source volume x group levels x distance, 0 when muted
        float pitch = 1;   // effective, with the groups' pitch
        float lowpassHz = 22000, highpassHz = 10;
        bool loop = false;
        Vector3 position;
        int voice = 0;
    };
    std::vector<VoiceState> Voices() const;
    // The same for one source (also when it is stopped).
    VoiceState StateOf(const AudioSource& source) const;
    VoiceParams ParamsOf(const AudioSource& source) const;
    AudioListener* listener() const;
    int sourceCount() const { return static_cast<int>(sources_.size()); }

private:
    friend class AudioSource;
    friend class AudioListener;
    struct Sent {
        bool started = false;
        bool paused = false;
        bool loop = false;
        VoiceParams params;
    };
    void Register(AudioSource* s);
    void Unregister(AudioSource* s);
    void Sync(AudioSource& s);  // tells the back end what changed for this source
    void Advance();             // start of frame
    void SyncAll();             // end of frame
    float DistanceGain(const AudioSource& s) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::map<int, Sent> sent_;
    int advanceHook_ = 0, syncHook_ = 0;
};

}  // namespace engine
