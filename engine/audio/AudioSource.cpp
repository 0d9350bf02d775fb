/*
 * Control calls change the source's own state first, then hand it to AudioSystem::Sync, which
 * works out what the back end must be told. Nothing here moves the playing position forward:
 * AudioSystem::Advance does that from frame time, counts down delays and ends clips. A source has
 * to be registered with the system for that, so enabling registers it and disabling stops and
 * removes it.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

ENGINE_REGISTER(AudioSource)

void AudioSource::Awake() {
    // A group set from code before Awake wins over the path in the scene file.
    if (!mixer.empty() && !group_) {
        auto* m = Resources::Load<AudioMixer>(mixer);
        AudioMixerGroup* g = m ? m->FindGroup(mixerGroup) : nullptr;
        if (!g)
            Log::Error("Audio source on \"" + gameObject()->name + "\": no mixer group \"" + mixerGroup + "\" in \"" +
                       mixer + "\"; it plays straight out");
        group_ = g;
    }
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Register(this);
    if (playOnAwake && clip_) Play();
}

// Stop has already dropped the voice through Sync, so Unregister is left to take the source off
// the list.
void AudioSource::OnDisable() {
    Stop();
    if (auto* sys = Application::TryGetService<AudioSystem>()) sys->Unregister(this);
}

void AudioSource::OnDestroy() {
    if (auto* sys = Application::TryGetService<AudioSystem>()) sys->Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio source on \"" + gameObject()->name + "\" is disabled and cannot play");
        return;
    }
    // A failed load leaves the current state as it was.
    if (!clip_->LoadAudioData()) return;
    // Play restarts: a voice already on the back end starts again from the new position.
    if (state_ != State::Stopped) {
        // Syncing as Stopped erases the back end record. Without it the later Sync would find the
        // voice started and let it run on from its old place.
        state_ = State::Stopped;
        AudioSystem::Get().Sync(*this);
    }
    if (!startAtTime_) position_ = 0;
    startAtTime_ = false;
    delay_ = 0;
    state_ = State::Playing;
    AudioSystem::Get().Sync(*this);
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip_ || delay <= 0) {
        Play();
        return;
    }
    if (!isActiveAndEnabled() || !clip_->LoadAudioData()) return;
    if (state_ != State::Stopped) {
        state_ = State::Stopped;
        AudioSystem::Get().Sync(*this);
    }
    position_ = 0;
    startAtTime_ = false;
    delay_ = delay;
    // No Sync here, because a scheduled source has no voice yet. Advance starts it when delay_
    // runs out.
    state_ = State::Scheduled;
}

void AudioSource::Stop() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    position_ = 0;
    delay_ = 0;
    if (auto* sys = Application::TryGetService<AudioSystem>()) sys->Sync(*this);
}

void AudioSource::Pause() {
    if (state_ != State::Playing && state_ != State::Scheduled) return;
    // Remembered so that UnPause goes back to the countdown or to the sound, whichever was
    // interrupted.
    pausedFrom_ = state_;
    state_ = State::Paused;
    AudioSystem::Get().Sync(*this);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = pausedFrom_;
    AudioSystem::Get().Sync(*this);
}

void AudioSource::SetTime(float seconds) {
    double len = clip_ ? clip_->length() : 0.0;
    position_ = std::clamp(static_cast<double>(seconds), 0.0, len);
    if (state_ == State::Stopped) {
        startAtTime_ = true;  // the next Play starts here
    } else {
        seekPending_ = true;
        AudioSystem::Get().Sync(*this);
    }
}

int AudioSource::timeSamples() const { return static_cast<int>(std::floor(position_ * AudioClip::kRate)); }

}  // namespace engine
