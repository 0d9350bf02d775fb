#pragma once
// A sound player on a scene object: a clip with volume, pitch, loop and a mixer group, played from the start,
// after a delay, paused and unpaused (unpausing never restarts a stopped source), stopped. Plain 2D, or
// attenuated by its distance to the listener (spatialBlend 1). Playback runs on real time (the game's
// time scale does not slow it) and stops when the behaviour is disabled.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/Behaviour.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };
ENGINE_ENUM(AudioRolloffMode, Logarithmic, Linear)

class AudioSource : public Behaviour {
    ENGINE_OBJECT(AudioSource, Behaviour)
public:
    enum class State { Stopped, Scheduled, Playing, Paused };

    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  // 0: 2D, 1: fully attenuated by distance
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 1.0f;  // kept for callers; the simple attenuation has no doppler shift
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    std::string mixer;       // asset path of a mixer, for scene files
    std::string mixerGroup;  // a group of that mixer
    template <class V>
    void Fields(V& v) {
        v("clip", clip_);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("mute", mute);
        v("playOnAwake", playOnAwake);
        v("spatialBlend", spatialBlend);
        v("minDistance", minDistance);
        v("maxDistance", maxDistance);
        v("dopplerLevel", dopplerLevel);
        v("rolloffMode", rolloffMode);
        v("mixer", mixer);
        v("mixerGroup", mixerGroup);
    }

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // a different clip stops the source
    AudioMixerGroup* outputAudioMixerGroup() const { return group_.get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { group_ = group; }

    void Play();                  // from the start of the clip (or from time(), when set while stopped)
    void PlayDelayed(float delay);  // after `delay` seconds of real time
    void Stop();
    void Pause();
    void UnPause();  // only a paused source resumes
    bool isPlaying() const { return state_ == State::Playing || state_ == State::Scheduled; }
    State state() const { return state_; }
    float time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);
    int timeSamples() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    std::shared_ptr<AudioClip> clip_;
    Ref<AudioMixerGroup> group_;
    State state_ = State::Stopped;
    State pausedFrom_ = State::Playing;
    double position_ = 0;  // seconds into the clip
    double delay_ = 0;     // seconds left before a scheduled start
    bool startAtTime_ = false;  // SetTime while stopped
    bool seekPending_ = false;  // SetTime while playing, for the back end
};

}  // namespace engine
