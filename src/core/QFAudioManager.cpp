/*
 * Plays sound effects and music from one State service, which Init sets up before a scene loads. A
 * sound effect passes the repeat guard in WillPlayClip and plays on a reusable source; pausing
 * moves playing sources from `sources` to `pausedSources`, and resuming moves them back. Music
 * alternates between two channels: PlayMusic starts the track on the channel that is not current,
 * makes it current and leaves MusicTransition to silence the other. Gradual volume changes go
 * through QFAudioExtensions::FadeTo, while the enabled flags and stored levels act on the mixer.
 */
#include "src/core/QFAudioManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/app/Application.h"
#include "engine/app/StartupHooks.h"
#include "engine/app/Time.h"
#include "engine/object/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "src/core/CoroutineHelper.h"
#include "src/core/QFLog.h"
#include "src/core/QFPlayerPrefs.h"

namespace Quillforge {

ENGINE_REGISTER(QFAudioManager)

namespace {

using engine::AudioSource;
using Clip = std::shared_ptr<engine::AudioClip>;

constexpr const char* kMusicEnabledKey = "QF_MusicEnabled";
constexpr const char* kSfxEnabledKey = "QF_SoundEffectsEnabled";
constexpr const char* kMasterKey = "QF_MasterCurrentVolume";
constexpr const char* kMusicKey = "QF_MusicCurrentVolume";
constexpr const char* kSfxKey = "QF_SoundEffectsCurrentVolume";

struct State : engine::Service {
    engine::Ref<QFAudioManager> instance;
    engine::Ref<engine::AudioMixer> mixer;
    engine::Ref<engine::AudioMixerGroup> musicGroup, sfxGroup;
    // After Init, `current` is one of the two channels. PlayMusic switches it before the
    // transition starts, so during a transition it already names the incoming channel and the
    // other one is outgoing.
    engine::Ref<AudioSource> channel1, channel2, current;
    // startVolume is the level a resume fades its channel to. PlayMusic stores the requested
    // volume here even while music is disabled and the channel itself is held at 0, so enabling
    // music later restores the right level.
    nookery::PausedAudio paused1, paused2;
    engine::RoutineHandle musicFadeRoutine, queueWatcher;
    std::vector<QFAudioManager::QueuedMusic> queue;
    bool musicEnabled = false, sfxEnabled = false, allSfxPaused = false;
    float masterVolume = 0, musicVolume = 0, sfxVolume = 0;  // read from the store by Init
    // Holds playing and idle sources, while paused ones live in pausedSources. FreeSource takes a
    // source that is not playing for idle, so a paused source left here could be given to another
    // sound.
    std::vector<engine::Ref<AudioSource>> sources;
    std::vector<nookery::PausedAudio> pausedSources;
    // Weak keys compared by ownership keep no clip alive. An expired key still holds its control
    // block, so a new clip cannot be mistaken for a dead one.
    std::map<std::weak_ptr<engine::AudioClip>, double, std::owner_less<>> lastPlay;
    std::map<std::string, engine::Ref<QFAudioBank>> banks;
    std::set<std::string> looked;  // bank names already looked up, found or not
};
State& S() { return engine::Application::GetService<State>(); }

void SetMixer(const char* parameter, float db) {
    if (auto* m = S().mixer.get()) m->SetFloat(parameter, db);
}

// Settings are written at once and saved when they change, so a parent's choice survives the game being killed.
void StoreBool(const char* key, bool value) {
    // The fallback of true matches the one Init reads with, so storing true under an absent key is
    // no change and skips the save. StoreFloat does the same with 1.
    bool changed = QFPlayerPrefs::GetBool(key, true) != value;
    QFPlayerPrefs::SetBool(key, value);
    if (changed) QFPlayerPrefs::Save();
}
void StoreFloat(const char* key, float value) {
    bool changed = QFPlayerPrefs::GetFloat(key, 1.0f) != value;
    QFPlayerPrefs::SetFloat(key, value);
    if (changed) QFPlayerPrefs::Save();
}

bool Running(const engine::RoutineHandle& h) { return h.IsRunning(); }

// Stops a routine where it stands, so the steps after its current co_await do not run. Whoever
// cancels a transition must therefore deal with its outgoing channel.
void Cancel(engine::RoutineHandle& h) {
    if (h.IsRunning()) nookery::CoroutineHelper::Instance()->StopRoutine(h);
    h = {};
}

}  // namespace

ENGINE_STARTUP_HOOK("QFAudioManager.Init", engine::StartupPhase::BeforeSceneLoad, {"QFPlayerPrefs.Init"},
                    [] { QFAudioManager::Init(); })

void QFAudioManager::Init() {
    State& s = S();
    // The startup hook and direct calls may both come here; the first creates the manager and
    // later ones leave it untouched.
    if (s.instance) return;
    QFPlayerPrefs::Init();
    auto* go = engine::GameObject::Create("QFAudioManager");
    s.instance = go->AddComponent<QFAudioManager>();
    engine::DontDestroyOnLoad(go);
    QFLog::LogInfo("QFAudioManager created", "green");
    s.mixer = engine::Resources::Load<engine::AudioMixer>(kMixerAsset);
    if (s.mixer) {
        auto music = s.mixer->FindMatchingGroups("Music");
        auto sfx = s.mixer->FindMatchingGroups("SoundEffects");
        s.musicGroup = music.empty() ? nullptr : music.front();
        s.sfxGroup = sfx.empty() ? nullptr : sfx.front();
    }
    if (!s.mixer || !s.musicGroup || !s.sfxGroup)
        QFLog::LogError(std::string("The mixer ") + kMixerAsset +
                        " or its Music and SoundEffects groups are missing; sounds play without them");
    for (auto* ch : {&s.channel1, &s.channel2}) {
        auto* src = go->AddComponent<AudioSource>();
        src->playOnAwake = false;
        src->SetOutputAudioMixerGroup(s.musicGroup.get());
        *ch = src;
    }
    // Channel 1 is current though empty, so the first PlayMusic starts on channel 2. The paused
    // records must be filled before SetMusicEnabled below, because enabling calls ResumeMusic,
    // which reads both.
    s.current = s.channel1;
    s.paused1 = {s.channel1, s.channel1->volume};
    s.paused2 = {s.channel2, s.channel2->volume};
    // The stored volumes are not read yet, so enabling here sends the level for 0, which is -80
    // dB. Start sends the loaded levels.
    SetMusicEnabled(QFPlayerPrefs::GetBool(kMusicEnabledKey, true));
    SetSoundEffectsEnabled(QFPlayerPrefs::GetBool(kSfxEnabledKey, true));
    s.masterVolume = QFPlayerPrefs::GetFloat(kMasterKey, 1.0f);
    s.musicVolume = QFPlayerPrefs::GetFloat(kMusicKey, 1.0f);
    s.sfxVolume = QFPlayerPrefs::GetFloat(kSfxKey, 1.0f);
}

QFAudioManager* QFAudioManager::Instance() { return S().instance.get(); }

void QFAudioManager::Start() {
    State& s = S();
    SetMusicEnabled(s.musicEnabled);
    SetSoundEffectsEnabled(s.sfxEnabled);
    // Init only stores the master volume, so this is where its level first reaches the mixer.
    SetMixer("MasterVolume", DeciblesForPercentage(s.masterVolume));
    ApplyMusicLevel();
    ApplySoundEffectsLevel();
}

// With a fade time of 0 the music fades finish inside these calls, so nothing is left waiting for
// a later frame once focus is lost.
void QFAudioManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        ResumeAll(0);
    else
        PauseAll(0);
}

float QFAudioManager::DeciblesForPercentage(float percentage) {
    // Takes a fraction, not a number up to 100: 1 gives 0 dB, 0.5 about -6 dB. The floor of 0.0001
    // avoids the logarithm of 0 and gives -80 dB, the same level the disabled groups get.
    return 20.0f * std::log10(std::max(percentage, 0.0001f));
}

void QFAudioManager::ApplyMusicLevel() {
    SetMixer("MusicVolume", S().musicEnabled ? DeciblesForPercentage(S().musicVolume) : -80.0f);
}
void QFAudioManager::ApplySoundEffectsLevel() {
    SetMixer("SoundEffectsVolume", S().sfxEnabled ? DeciblesForPercentage(S().sfxVolume) : -80.0f);
}

bool QFAudioManager::MusicEnabled() { return S().musicEnabled; }
// Disabling only mutes the mixer group: the channels play on unheard, and enabling lets the track
// be heard from wherever it has got to.
void QFAudioManager::SetMusicEnabled(bool enabled) {
    SetMixer("MusicVolume", enabled ? DeciblesForPercentage(S().musicVolume) : -80.0f);
    StoreBool(kMusicEnabledKey, enabled);
    // Set before ResumeMusic, which tests this flag to decide whether to send the music level.
    S().musicEnabled = enabled;
    if (enabled) ResumeMusic(0);
}

bool QFAudioManager::SoundEffectsEnabled() { return S().sfxEnabled; }
// Disabling mutes the mixer group while sounds go on starting and ending. Enabling also brings
// back the sounds held by PauseSounds and clears allSfxPaused.
void QFAudioManager::SetSoundEffectsEnabled(bool enabled) {
    SetMixer("SoundEffectsVolume", enabled ? DeciblesForPercentage(S().sfxVolume) : -80.0f);
    StoreBool(kSfxEnabledKey, enabled);
    S().sfxEnabled = enabled;
    if (enabled) ResumeSounds(0);
}

float QFAudioManager::MasterVolume() { return S().masterVolume; }
void QFAudioManager::SetMasterVolume(float v) {
    StoreFloat(kMasterKey, v);
    S().masterVolume = v;
    SetMixer("MasterVolume", DeciblesForPercentage(v));
}

float QFAudioManager::MusicVolume() { return S().musicVolume; }
void QFAudioManager::SetMusicVolume(float v) {
    StoreFloat(kMusicKey, v);
    S().musicVolume = v;
    // Passing the unchanged flag sends the new level, or keeps -80 dB while music is disabled.
    // When music is enabled this also runs ResumeMusic(0), which unpauses the channels and ends a
    // running transition.
    SetMusicEnabled(S().musicEnabled);
}

float QFAudioManager::SoundEffectsVolume() { return S().sfxVolume; }
void QFAudioManager::SetSoundEffectsVolume(float v) {
    StoreFloat(kSfxKey, v);
    S().sfxVolume = v;
    SetSoundEffectsEnabled(S().sfxEnabled);
}

const QFAudioManager::AudioGroupClip* QFAudioManager::GetClip(const std::string& clipName,
                                                              const std::string& bankName) {
    // An empty name is an ordinary "no sound" and gives null without an error in the log, unlike a
    // name that cannot be found.
    if (clipName.empty() || bankName.empty()) return nullptr;
    State& s = S();
    // The name is remembered whether or not the bank is found, so a missing bank is looked up once
    // and not at each play.
    if (!s.looked.count(bankName)) {
        s.looked.insert(bankName);
        s.banks[bankName] = QFAudioBank::LoadBank(bankName);
    }
    QFAudioBank* bank = s.banks[bankName].get();
    // The entry points into the bank's own storage, so callers take what they need from it at once
    // and do not keep the pointer.
    const AudioGroupClip* entry = bank ? bank->GetRandomClip(clipName) : nullptr;
    if (!entry) QFLog::LogError(clipName + " does not exist in " + bankName);
    return entry;
}

void QFAudioManager::UnloadBank(const std::string& bankName) {
    State& s = S();
    if (!s.looked.count(bankName)) return;
    if (auto* bank = s.banks[bankName].get()) bank->UnloadBank();
    // Both records go together: with the name left in `looked`, GetClip would find no bank and not
    // load it again.
    s.banks.erase(bankName);
    s.looked.erase(bankName);
}

void QFAudioManager::UnloadUnusedAudio() {
    for (auto& r : S().sources)
        if (r && r->clip() && !r->isPlaying()) r->clip()->UnloadAudioData();
}

bool QFAudioManager::WillPlayClip(const Clip& clip, float minDoubleUpTime) {
    if (!clip) return false;
    double now = engine::Time::realtimeSinceStartup();
    auto& last = S().lastPlay;
    auto it = last.find(clip);
    // With a guard of 0.1 and a last play at 10.00 s, a request at 10.05 gives 9.95 and is
    // refused, while one at 10.20 gives 10.10 and plays. A refusal does not move the stored time,
    // so steady requests cannot block a clip for good.
    if (it != last.end() && now - minDoubleUpTime < it->second) return false;
    last[clip] = now;
    return true;
}

// Reuses the first idle source and creates a child object only when none is idle; before Init it
// can create none and returns null. The result is not reserved: until the caller starts it,
// another call may return the same source.
AudioSource* QFAudioManager::FreeSource() {
    State& s = S();
    for (auto& r : s.sources)
        if (r && (!r->clip() || !r->isPlaying())) return r.get();
    if (!s.instance) return nullptr;
    auto* go = engine::GameObject::Create("AudioSource", s.instance->transform());
    auto* src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->SetOutputAudioMixerGroup(s.sfxGroup.get());
    s.sources.push_back(src);
    return src;
}

AudioSource* QFAudioManager::Play(const std::string& clipName, const std::string& bankName, bool loop, float volume,
                                  float minDoubleUpTime) {
    if (S().allSfxPaused) return nullptr;
    const AudioGroupClip* entry = GetClip(clipName, bankName);
    if (!entry) return nullptr;
    // The bank's volume scales the caller's: 0.9 in the entry and 0.5 here play at 0.45.
    return Play(entry->clip, loop, entry->volume * volume, minDoubleUpTime);
}

AudioSource* QFAudioManager::Play(const Clip& clip, bool loop, float volume, float minDoubleUpTime,
                                  AudioSource* audioSource) {
    // Tested before a source is chosen, so a refused repeat neither interrupts the caller's source
    // nor creates a new one.
    if (!WillPlayClip(clip, minDoubleUpTime)) return nullptr;
    State& s = S();
    // A caller's own source joins the list once, so that pausing and stopping reach it. From then
    // on FreeSource may also hand it out when it is idle.
    if (audioSource && std::none_of(s.sources.begin(), s.sources.end(), [&](auto& r) { return r.get() == audioSource; }))
        s.sources.push_back(audioSource);
    AudioSource* src = audioSource ? audioSource : FreeSource();
    if (!src) return nullptr;
    src->SetClip(clip);
    src->volume = volume;
    src->loop = loop;
    // A reused source may still have the position, blend, pitch and time of its last sound, so all
    // are reset before it plays flat.
    src->transform()->SetLocalPosition(engine::Vector3::zero());
    src->spatialBlend = 0;
    src->pitch = 1;
    src->SetTime(0);
    src->Play();
    return src;
}

AudioSource* QFAudioManager::Play3D(const std::string& clipName, const std::string& bankName, engine::Vector3 worldPos,
                                    bool loop, float volume, float minDoubleUpTime, float minDistance,
                                    float maxDistance, float dopplerLevel, engine::AudioRolloffMode rolloffMode) {
    const AudioGroupClip* entry = GetClip(clipName, bankName);
    if (!entry) return nullptr;
    return Play3D(entry->clip, worldPos, loop, volume, minDoubleUpTime, minDistance, maxDistance, dopplerLevel,
                  rolloffMode);
}

AudioSource* QFAudioManager::Play3D(const Clip& clip, engine::Vector3 worldPos, bool loop, float volume,
                                    float minDoubleUpTime, float minDistance, float maxDistance, float dopplerLevel,
                                    engine::AudioRolloffMode rolloffMode) {
    if (!WillPlayClip(clip, minDoubleUpTime)) return nullptr;
    AudioSource* src = FreeSource();
    if (!src) return nullptr;
    src->SetClip(clip);
    src->volume = volume;
    src->loop = loop;
    src->pitch = 1;
    src->SetTime(0);
    // Distances, doppler and rolloff are all written, because a reused source still carries those
    // of an earlier sound.
    src->transform()->SetPosition(worldPos);
    src->spatialBlend = 1;
    src->minDistance = minDistance;
    src->maxDistance = maxDistance;
    src->dopplerLevel = dopplerLevel;
    src->rolloffMode = rolloffMode;
    src->Play();
    return src;
}

// The clip is held by value, so it stays alive through the wait. For a named sound the random pick
// was made when the delay was requested, but the repeat guard is tested only when the wait is
// over.
engine::Routine QFAudioManager::Delayed(Clip clip, float delay, bool loop, float volume, float minDoubleUpTime,
                                        bool spatial, engine::Vector3 worldPos, float maxDistance) {
    co_await engine::Seconds(delay);
    AudioSource* src = Play(clip, loop, volume, minDoubleUpTime);
    // Must follow Play, which puts the source at local zero with a spatialBlend of 0 and would
    // undo these settings.
    if (src && spatial) {
        src->transform()->SetPosition(worldPos);
        src->spatialBlend = 1;
        src->maxDistance = maxDistance;
    }
}

engine::RoutineHandle QFAudioManager::PlayDelayed(const std::string& clipName, const std::string& bankName,
                                                  float delay, bool loop, float volume, float minDoubleUpTime) {
    const AudioGroupClip* entry = GetClip(clipName, bankName);
    if (!entry) return {};
    return nookery::CoroutineHelper::Instance()->StartRoutine(
        Delayed(entry->clip, delay, loop, entry->volume * volume, minDoubleUpTime, false, {}, 0));
}

engine::RoutineHandle QFAudioManager::PlayDelayed(const Clip& clip, float delay, bool loop, float volume,
                                                  float minDoubleUpTime) {
    return nookery::CoroutineHelper::Instance()->StartRoutine(
        Delayed(clip, delay, loop, volume, minDoubleUpTime, false, {}, 0));
}

engine::RoutineHandle QFAudioManager::PlayDelayed3D(const std::string& clipName, const std::string& bankName,
                                                    float delay, engine::Vector3 worldPos, bool loop, float volume,
                                                    float minDoubleUpTime, float maxDistance) {
    const AudioGroupClip* entry = GetClip(clipName, bankName);
    if (!entry) return {};
    return nookery::CoroutineHelper::Instance()->StartRoutine(
        Delayed(entry->clip, delay, loop, entry->volume * volume, minDoubleUpTime, true, worldPos, maxDistance));
}

engine::RoutineHandle QFAudioManager::PlayDelayed3D(const Clip& clip, float delay, engine::Vector3 worldPos, bool loop,
                                                    float volume, float minDoubleUpTime, float maxDistance) {
    return nookery::CoroutineHelper::Instance()->StartRoutine(
        Delayed(clip, delay, loop, volume, minDoubleUpTime, true, worldPos, maxDistance));
}

void QFAudioManager::PauseAll(float fadeTime) {
    PauseMusic(fadeTime);
    PauseSounds(fadeTime);
}
void QFAudioManager::ResumeAll(float fadeTime) {
    ResumeMusic(fadeTime);
    ResumeSounds(fadeTime);
}
void QFAudioManager::StopAll(float fadeTime) {
    StopMusic(fadeTime);
    StopSounds(fadeTime);
}

void QFAudioManager::PauseSounds(float) {
    State& s = S();
    std::vector<AudioSource*> paused;
    for (auto& r : s.sources)
        if (r && r->clip() && r->isPlaying()) {
            // The volume is noted before the pause, so ResumeSounds knows the level to return to.
            s.pausedSources.push_back({r, r->volume});
            r->Pause();
            paused.push_back(r.get());
        }
    // Removed after the loop, since erasing while walking the vector would invalidate the
    // iteration. Idle sources stay available.
    std::erase_if(s.sources, [&](auto& r) { return std::find(paused.begin(), paused.end(), r.get()) != paused.end(); });
    s.allSfxPaused = true;
}

void QFAudioManager::ResumeSounds(float fadeTime) {
    State& s = S();
    // The records are taken out first and the moved-from vector is cleared, because a move alone
    // does not promise to leave it empty.
    auto paused = std::move(s.pausedSources);
    s.pausedSources.clear();
    for (auto& p : paused) {
        if (!p.audioSource) continue;
        p.audioSource->UnPause();
        QFAudioExtensions::FadeTo(p.audioSource.get(), p.startVolume, fadeTime, AfterFadeAction::Nothing);
        // Back in the list, the source can again be paused, stopped and, once idle, reused. One
        // destroyed while paused was skipped above and is dropped.
        s.sources.push_back(p.audioSource);
    }
    s.allSfxPaused = false;
}

void QFAudioManager::StopSounds(float fadeTime) {
    State& s = S();
    // Paused sources rejoin the list first, so that they too are stopped and become available for
    // reuse.
    for (auto& p : s.pausedSources) s.sources.push_back(p.audioSource);
    s.pausedSources.clear();
    auto list = s.sources;
    for (auto& r : list)
        if (r) QFAudioExtensions::FadeTo(r.get(), 0, fadeTime, AfterFadeAction::Stop);
}

engine::AudioMixer* QFAudioManager::audioMixer() { return S().mixer.get(); }
engine::AudioMixerGroup* QFAudioManager::musicMixerGroup() { return S().musicGroup.get(); }
engine::AudioMixerGroup* QFAudioManager::soundEffectsMixerGroup() { return S().sfxGroup.get(); }
AudioSource* QFAudioManager::musicChannel1() { return S().channel1.get(); }
AudioSource* QFAudioManager::musicChannel2() { return S().channel2.get(); }
AudioSource* QFAudioManager::currentMusicSource() { return S().current.get(); }
const nookery::PausedAudio& QFAudioManager::musicPaused1() { return S().paused1; }
const nookery::PausedAudio& QFAudioManager::musicPaused2() { return S().paused2; }
std::vector<AudioSource*> QFAudioManager::audioSources() {
    std::vector<AudioSource*> out;
    for (auto& r : S().sources)
        if (r) out.push_back(r.get());
    return out;
}
const std::vector<nookery::PausedAudio>& QFAudioManager::pausedSources() { return S().pausedSources; }
bool QFAudioManager::allSfxPaused() { return S().allSfxPaused; }
bool QFAudioManager::musicTransitionRunning() { return Running(S().musicFadeRoutine); }
const std::vector<QFAudioManager::QueuedMusic>& QFAudioManager::queuedMusic() { return S().queue; }

// ---- Music --------------------------------------------------------------------------------------------

void QFAudioManager::PlayMusic(const std::string& musicName, const std::string& bankName, float fadeTime, float volume,
                               bool loop, FadeTypes fadeType, bool clearQueue) {
    const AudioGroupClip* entry = GetClip(musicName, bankName);
    if (!entry) return;
    if (!entry->clip) {
        QFLog::LogError(musicName + " does not exist in " + bankName);
        return;
    }
    PlayMusic(entry->clip, fadeTime, entry->volume * volume, loop, fadeType, clearQueue);
}

void QFAudioManager::PlayMusic(const Clip& music, float fadeTime, float volume, bool loop, FadeTypes fadeType,
                               bool clearQueue) {
    State& s = S();
    if (!music || !s.channel1 || !s.channel2) return;
    // While music is disabled the track still starts and runs, but its channel stays at 0.
    float target = s.musicEnabled ? volume : 0.0f;
    AudioSource* cur = s.current.get();
    // The track already playing on the current channel is not restarted; it keeps its position and
    // only fades to the new level.
    if (cur && cur->clip() == music && cur->isPlaying()) {
        QFAudioExtensions::FadeTo(cur, target, fadeTime, AfterFadeAction::Nothing);
        return;
    }
    // An older transition must end before a channel is reused: its final step stops and empties
    // its outgoing channel, which is the one about to start the new track.
    Cancel(s.musicFadeRoutine);
    auto start = [&](AudioSource* ch) {
        ch->SetClip(music);
        ch->volume = 0;
        ch->loop = loop;
        ch->pitch = 1;
        ch->Play();
    };
    AudioSource* previous;
    if (cur == s.channel1.get()) {
        start(s.channel2.get());
        s.paused2.startVolume = volume;
        s.current = s.channel2;
        previous = s.channel1.get();
    } else {
        start(s.channel1.get());
        s.current = s.channel1;
        QFAudioExtensions::FadeTo(s.channel1.get(), target, fadeTime, AfterFadeAction::Nothing);
        s.paused1.startVolume = volume;
        previous = s.channel2.get();
    }
    s.musicFadeRoutine = nookery::CoroutineHelper::Instance()->StartRoutine(
        MusicTransition(previous, s.current, fadeTime, target, fadeType));
    if (clearQueue) s.queue.clear();
}

engine::Routine QFAudioManager::MusicTransition(engine::Ref<AudioSource> previous, engine::Ref<AudioSource> current,
                                                float fadeTime, float target, FadeTypes fadeType) {
    // With a fadeTime of 2, the previous track fades out over the first second, then the current
    // one is sent to its target over the second. CrossFade runs both fades over the full 2 s, and
    // another type goes straight to the final step.
    if (fadeType == FadeTypes::FadeOutFadeIn) {
        QFAudioExtensions::FadeTo(previous.get(), 0, fadeTime / 2, AfterFadeAction::Stop);
        co_await engine::RealSeconds(fadeTime / 2);
        QFAudioExtensions::FadeTo(current.get(), target, fadeTime / 2, AfterFadeAction::Nothing);
        co_await engine::RealSeconds(fadeTime / 2);
    } else if (fadeType == FadeTypes::CrossFade) {
        QFAudioExtensions::FadeTo(previous.get(), 0, fadeTime, AfterFadeAction::Stop);
        QFAudioExtensions::FadeTo(current.get(), target, fadeTime, AfterFadeAction::Nothing);
        co_await engine::RealSeconds(fadeTime);
    }
    if (previous) {
        previous->volume = 0;
        previous->Stop();
        // An emptied channel has nothing that a later ResumeMusic could bring back.
        previous->SetClip(nullptr);
    }
    // Sets the exact level even if the fade has a frame to go.
    if (current) current->volume = target;
    S().musicFadeRoutine = {};
}

void QFAudioManager::QueueMusic(const Clip& music, float fadeTime, float volume, bool loop, FadeTypes fadeType) {
    State& s = S();
    // The entry is added before the watcher starts, because a watcher that finds the queue empty
    // ends. Cancelling the old one first keeps a single watcher on the queue.
    Cancel(s.queueWatcher);
    s.queue.push_back({music, fadeTime, volume, loop, fadeType});
    s.queueWatcher = nookery::CoroutineHelper::Instance()->StartRoutine(QueueWatcher());
}

engine::Routine QFAudioManager::QueueWatcher() {
    for (;;) {
        State& s = S();
        if (s.queue.empty()) {
            s.queueWatcher = {};
            co_return;
        }
        AudioSource* cur = s.current.get();
        const QueuedMusic& next = s.queue.front();
        // A channel without a clip has nothing left to play, so the queued track starts at once.
        bool due = !cur || !cur->clip() || cur->clip()->length() - cur->time() <= next.fadeTime / 2;
        // For a 60 s clip and a fadeTime of 4 the next track is due at 58 s, which leaves the 2 s
        // that FadeOutFadeIn needs to fade the old one out.
        if (due) {
            // Copied first, because `next` refers into the queue and the erase ends its life.
            QueuedMusic rec = next;
            s.queue.erase(s.queue.begin());
            PlayMusic(rec.music, rec.fadeTime, rec.volume, rec.loop, rec.fadeType, true);
        }
        co_await engine::NextFrame();
    }
}

// The watcher is not stopped here; it finds the queue empty on its next pass and ends itself.
void QFAudioManager::ClearMusicQueue() { S().queue.clear(); }

// A pause, stop or resume asked for while a transition runs must hold: the transition is ended here (its
// outgoing channel fades out and stops), so it cannot fade the music up again at its half-way point or
// final step, and a resume cannot bring the outgoing track back.
void QFAudioManager::EndTransitionFor(float fadeTime, AfterFadeAction) {
    State& s = S();
    if (!Running(s.musicFadeRoutine)) return;
    Cancel(s.musicFadeRoutine);
    AudioSource* previous = s.current == s.channel1 ? s.channel2.get() : s.channel1.get();
    // Cancelling skipped the transition's final step, so this fade has to stop the outgoing
    // channel.
    QFAudioExtensions::FadeTo(previous, 0, fadeTime, AfterFadeAction::Stop);
}

void QFAudioManager::PauseMusic(float fadeTime) {
    State& s = S();
    // Tested here because EndTransitionFor clears the handle. Only the incoming channel is paused:
    // a pause fade on the outgoing one would replace its stop fade and let a later resume bring
    // the old track back.
    if (Running(s.musicFadeRoutine)) {
        EndTransitionFor(fadeTime, AfterFadeAction::Pause);
        QFAudioExtensions::FadeTo(s.current.get(), 0, fadeTime, AfterFadeAction::Pause);
        return;
    }
    QFAudioExtensions::FadeTo(s.channel1.get(), 0, fadeTime, AfterFadeAction::Pause);
    QFAudioExtensions::FadeTo(s.channel2.get(), 0, fadeTime, AfterFadeAction::Pause);
}

void QFAudioManager::ResumeMusic(float fadeTime) {
    State& s = S();
    // While music is disabled the mixer keeps its muted level, so regaining focus does not make
    // the music audible.
    if (s.musicEnabled) SetMixer("MusicVolume", DeciblesForPercentage(s.musicVolume));
    // During a transition only the incoming track comes back: the outgoing one keeps leaving.
    if (Running(s.musicFadeRoutine)) {
        EndTransitionFor(fadeTime, AfterFadeAction::Stop);
        const nookery::PausedAudio& p = s.current == s.channel1 ? s.paused1 : s.paused2;
        if (AudioSource* ch = p.audioSource.get()) {
            ch->UnPause();
            QFAudioExtensions::FadeTo(ch, p.startVolume, fadeTime, AfterFadeAction::Nothing);
        }
        return;
    }
    for (auto* p : {&s.paused1, &s.paused2}) {
        AudioSource* ch = p->audioSource.get();
        if (!ch) continue;
        ch->UnPause();
        // The idle channel is raised to its stored level too. That is silent while it has no clip,
        // and PlayMusic sets the volume back to 0 before starting a track on it.
        QFAudioExtensions::FadeTo(ch, p->startVolume, fadeTime, AfterFadeAction::Nothing);
    }
}

void QFAudioManager::StopMusic(float fadeTime) {
    State& s = S();
    // Ended first, so no transition is left to raise the current channel again. The outgoing
    // channel's stop fade is then replaced by an equal one below.
    EndTransitionFor(fadeTime, AfterFadeAction::Stop);
    QFAudioExtensions::FadeTo(s.channel1.get(), 0, fadeTime, AfterFadeAction::Stop);
    QFAudioExtensions::FadeTo(s.channel2.get(), 0, fadeTime, AfterFadeAction::Stop);
}

void QFAudioManager::SetMusicSpeed(float speed) {
    // Both channels change, so the two tracks of a transition keep the same speed. PlayMusic sets
    // the pitch back to 1 on the channel it starts, so the speed does not carry over to a new
    // track.
    if (auto* c = S().channel1.get()) c->pitch = speed;
    if (auto* c = S().channel2.get()) c->pitch = speed;
}

}  // namespace Quillforge
