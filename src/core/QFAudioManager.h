#pragma once
// The game's audio service. Init (a start-up hook) makes the persistent object "QFAudioManager" with two music
// channels and a growing pool of effect sources routed through the mixer "QF_AudioMixer"; sounds are played
// by (sound name, bank name) with a per-clip repeat guard; music plays one track at a time on alternating
// channels with fades, cross-fades and a queue; everything pauses when the game loses focus. The player's
// switches and levels are kept in the preference store and saved as soon as they change.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "src/core/QFAudioBank.h"
#include "src/core/QFAudioExtensions.h"

namespace nookery {
// A paused source and the volume it returns to.
struct PausedAudio {
    engine::Ref<engine::AudioSource> audioSource;
    float startVolume = 0.0f;
};
}  // namespace nookery

namespace Quillforge {

class QFAudioManager : public engine::Behaviour {
    ENGINE_OBJECT(QFAudioManager, engine::Behaviour)
public:
    enum class FadeTypes { FadeOutFadeIn = 0, CrossFade = 1 };
    ENGINE_NESTED_ENUM(FadeTypes, FadeOutFadeIn, CrossFade)
    struct QueuedMusic {
        std::shared_ptr<engine::AudioClip> music;
        float fadeTime = 0;
        float volume = 1;
        bool loop = true;
        FadeTypes fadeType = FadeTypes::FadeOutFadeIn;
    };
    using AudioGroupClip = QFAudioBank::AudioGroupClip;
    static constexpr const char* kMixerAsset = "Audio/QF_AudioMixer";

    // Start-up: the preference store first, then the audio object, mixer, channels and stored settings.
    static void Init();
    static QFAudioManager* Instance();

    // Settings (stored under "QF_MusicEnabled", "QF_SoundEffectsEnabled", "QF_MasterCurrentVolume",
    // "QF_MusicCurrentVolume", "QF_SoundEffectsCurrentVolume").
    static bool MusicEnabled();
    static void SetMusicEnabled(bool enabled);
    static bool SoundEffectsEnabled();
    static void SetSoundEffectsEnabled(bool enabled);
    static float MasterVolume();
    static void SetMasterVolume(float v);
    static float MusicVolume();
    static void SetMusicVolume(float v);
    static float SoundEffectsVolume();
    static void SetSoundEffectsVolume(float v);
    static float DeciblesForPercentage(float percentage);  // 20 log10(max(p, 0.0001)): 1 -> 0 dB, 0 -> -80 dB

    // Clips.
    static const AudioGroupClip* GetClip(const std::string& clipName, const std::string& bankName);
    static void UnloadBank(const std::string& bankName);
    static void UnloadUnusedAudio();

    // Sound effects; each gives the source used, or null when nothing played.
    static engine::AudioSource* Play(const std::string& clipName, const std::string& bankName, bool loop = false,
                                     float volume = 1.0f, float minDoubleUpTime = 0.1f);
    static engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop = false,
                                     float volume = 1.0f, float minDoubleUpTime = -1.0f,
                                     engine::AudioSource* audioSource = nullptr);
    static engine::AudioSource* Play3D(const std::string& clipName, const std::string& bankName,
                                       engine::Vector3 worldPos, bool loop = false, float volume = 1.0f,
                                       float minDoubleUpTime = 0.1f, float minDistance = 5.0f,
                                       float maxDistance = 25.0f, float dopplerLevel = 1.0f,
                                       engine::AudioRolloffMode rolloffMode = engine::AudioRolloffMode::Logarithmic);
    static engine::AudioSource* Play3D(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 worldPos,
                                       bool loop = false, float volume = 1.0f, float minDoubleUpTime = -1.0f,
                                       float minDistance = 5.0f, float maxDistance = 25.0f, float dopplerLevel = 1.0f,
                                       engine::AudioRolloffMode rolloffMode = engine::AudioRolloffMode::Logarithmic);
    // After `delay` seconds of game time; an empty handle when nothing was picked.
    static engine::RoutineHandle PlayDelayed(const std::string& clipName, const std::string& bankName, float delay,
                                             bool loop = false, float volume = 1.0f, float minDoubleUpTime = 0.1f);
    static engine::RoutineHandle PlayDelayed(const std::shared_ptr<engine::AudioClip>& clip, float delay,
                                             bool loop = false, float volume = 1.0f, float minDoubleUpTime = 0.1f);
    static engine::RoutineHandle PlayDelayed3D(const std::string& clipName, const std::string& bankName, float delay,
                                               engine::Vector3 worldPos, bool loop = false, float volume = 1.0f,
                                               float minDoubleUpTime = -1.0f, float maxDistance = 500.0f);
    static engine::RoutineHandle PlayDelayed3D(const std::shared_ptr<engine::AudioClip>& clip, float delay,
                                               engine::Vector3 worldPos, bool loop = false, float volume = 1.0f,
                                               float minDoubleUpTime = -1.0f, float maxDistance = 500.0f);

    // Pause, resume and stop.
    static void PauseAll(float fadeTime = 0);
    static void ResumeAll(float fadeTime = 0);
    static void StopAll(float fadeTime = 0);
    static void PauseSounds(float fadeTime = 0);  // at once, whatever the fade
    static void ResumeSounds(float fadeTime = 0);
    static void StopSounds(float fadeTime = 0);

    // Music: one track at a time on two alternating channels.
    static void PlayMusic(const std::string& musicName, const std::string& bankName, float fadeTime,
                          float volume = 1.0f, bool loop = true, FadeTypes fadeType = FadeTypes::FadeOutFadeIn,
                          bool clearQueue = true);
    static void PlayMusic(const std::shared_ptr<engine::AudioClip>& music, float fadeTime, float volume = 1.0f,
                          bool loop = true, FadeTypes fadeType = FadeTypes::FadeOutFadeIn, bool clearQueue = true);
    static void QueueMusic(const std::shared_ptr<engine::AudioClip>& music, float fadeTime, float volume = 1.0f,
                           bool loop = true, FadeTypes fadeType = FadeTypes::FadeOutFadeIn);
    static void ClearMusicQueue();
    static void PauseMusic(float fadeTime = 0);
    static void ResumeMusic(float fadeTime = 0);
    static void StopMusic(float fadeTime = 0);
    static void SetMusicSpeed(float speed);

    // State, for the game's panels and for tests.
    static engine::AudioMixer* audioMixer();
    static engine::AudioMixerGroup* musicMixerGroup();
    static engine::AudioMixerGroup* soundEffectsMixerGroup();
    static engine::AudioSource* musicChannel1();
    static engine::AudioSource* musicChannel2();
    static engine::AudioSource* currentMusicSource();
    static const nookery::PausedAudio& musicPaused1();
    static const nookery::PausedAudio& musicPaused2();
    static std::vector<engine::AudioSource*> audioSources();
    static const std::vector<nookery::PausedAudio>& pausedSources();
    static bool allSfxPaused();
    static bool musicTransitionRunning();
    static const std::vector<QueuedMusic>& queuedMusic();

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    static bool WillPlayClip(const std::shared_ptr<engine::AudioClip>& clip, float minDoubleUpTime);
    static engine::AudioSource* FreeSource();
    static void ApplyMusicLevel();
    static void ApplySoundEffectsLevel();
    static engine::Routine MusicTransition(engine::Ref<engine::AudioSource> previous,
                                           engine::Ref<engine::AudioSource> current, float fadeTime, float target,
                                           FadeTypes fadeType);
    static engine::Routine QueueWatcher();
    static engine::Routine Delayed(std::shared_ptr<engine::AudioClip> clip, float delay, bool loop, float volume,
                                   float minDoubleUpTime, bool spatial, engine::Vector3 worldPos, float maxDistance);
    static void EndTransitionFor(float fadeTime, AfterFadeAction previousAction);
};

}  // namespace Quillforge
