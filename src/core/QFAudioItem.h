/*
 * Lets scene data name a sound and its bank and play it directly. The shortcuts keep no state of
 * their own: each passes the two names and its arguments to the matching QFAudioManager call.
 */
#pragma once
// A (sound name, bank name) pair kept in scene data, with shortcuts into the audio manager. Its repeat guard
// is off (-1) by default, unlike the manager's own 0.1 s.
#include <string>

#include "engine/audio/AudioSource.h"
#include "src/core/QFAudioManager.h"

namespace Quillforge {

struct QFAudioItem {
    std::string soundName;
    std::string bankName;
    template <class V>
    void Fields(V& v) {
        v("soundName", soundName);
        v("bankName", bankName);
    }

    // True when both names are filled in; it does not look the sound up, so the bank may still
    // lack it.
    bool HasAudio() const { return !soundName.empty() && !bankName.empty(); }
    // With -1 the manager's guard asks whether now + 1 is before the last play, which it is not,
    // so quick repeats are let through.
    engine::AudioSource* Play(bool loop = false, float volume = 1.0f, float minDoubleUpTime = -1.0f) const {
        return QFAudioManager::Play(soundName, bankName, loop, volume, minDoubleUpTime);
    }
    engine::RoutineHandle PlayDelayed(float delay, bool loop = false, float volume = 1.0f,
                                      float minDoubleUpTime = -1.0f) const {
        return QFAudioManager::PlayDelayed(soundName, bankName, delay, loop, volume, minDoubleUpTime);
    }
    engine::AudioSource* Play3D(engine::Vector3 worldPos, bool loop = false, float volume = 1.0f,
                                float minDoubleUpTime = -1.0f, float minDistance = 5.0f, float maxDistance = 25.0f,
                                float dopplerLevel = 1.0f,
                                engine::AudioRolloffMode rolloffMode = engine::AudioRolloffMode::Logarithmic) const {
        return QFAudioManager::Play3D(soundName, bankName, worldPos, loop, volume, minDoubleUpTime, minDistance,
                                      maxDistance, dopplerLevel, rolloffMode);
    }
    // The default clearQueue drops the tracks waiting in the music queue once a new track starts.
    void PlayMusic(float fadeTime, float volume = 1.0f, bool loop = true,
                   QFAudioManager::FadeTypes fadeType = QFAudioManager::FadeTypes::FadeOutFadeIn,
                   bool clearQueue = true) const {
        QFAudioManager::PlayMusic(soundName, bankName, fadeTime, volume, loop, fadeType, clearQueue);
    }
};

}  // namespace Quillforge
