/*
 * Sources hold what should be heard, sent_ holds what the back end was last told, and Sync sends
 * the difference. Advance runs early in the frame and moves positions by unscaled time; SyncAll
 * runs at the end and picks up changes to volume, pitch or place. Sources also call Sync
 * themselves when their state changes. Positions are counted here and not read back from the
 * device. Voices are keyed by the source's instance ID.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {

AudioSystem::AudioSystem() {
    Application* app = Application::Current();
    if (app && !app->options().headless) {
        std::string error;
        backend_ = SdlAudioBackend::Open(error);
        if (!backend_) Log::Warning("The audio device could not be opened (" + error + "); the game plays silently");
    }
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    advanceHook_ = Application::AddFrameHook(FramePhase::Early, -100, [this] { Advance(); });
    syncHook_ = Application::AddFrameHook(FramePhase::EndOfFrame, 100, [this] { SyncAll(); });
}

// The hooks go first because their lambdas hold this. A source marked Stopped returns at once from
// its own Stop, so it makes no late Sync.
AudioSystem::~AudioSystem() {
    Application::RemoveFrameHook(advanceHook_);
    Application::RemoveFrameHook(syncHook_);
    for (auto& [voice, sent] : sent_)
        if (sent.started) backend_->Stop(voice);
    // Sources that outlive the system (none in a normal shutdown) must not call back into it.
    for (AudioSource* s : sources_) s->state_ = AudioSource::State::Stopped;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    for (auto& [voice, sent] : sent_)
        if (sent.started) backend_->Stop(voice);
    // With no records left, Sync treats playing voices as new and starts them on the new back end
    // at their current position. Paused ones are started and then paused.
    sent_.clear();
    backend_ = std::move(backend);
    for (AudioSource* s : sources_) Sync(*s);
}

void AudioSystem::Register(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

// Can be called twice for the same source, as disabling and then destroying does; the second call
// finds nothing to remove.
void AudioSystem::Unregister(AudioSource* s) {
    auto it = sent_.find(s->GetInstanceID());
    if (it != sent_.end()) {
        if (it->second.started) backend_->Stop(it->first);
        sent_.erase(it);
    }
    std::erase(sources_, s);
}

AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

float AudioSystem::DistanceGain(const AudioSource& s) const {
    float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0) return 1.0f;
    Vector3 ear = listener() ? listener()->transform()->position() : Vector3::zero();
    float d = Vector3::Distance(ear, s.transform()->position());
    // The floor of 0.01 keeps lo above zero, and hi is at least lo, so the clamp below has a valid
    // range. Past maxDistance the logarithmic gain stays at lo / hi, while the linear one reaches
    // 0.
    float lo = std::max(s.minDistance, 0.01f), hi = std::max(s.maxDistance, lo);
    float g;
    if (s.rolloffMode == AudioRolloffMode::Linear)
        g = d <= lo ? 1.0f : d >= hi ? 0.0f : 1.0f - (d - lo) / (hi - lo);
    else
        g = lo / std::clamp(d, lo, hi);
    return (1.0f - blend) + blend * g;
}

VoiceParams AudioSystem::ParamsOf(const AudioSource& s) const {
    VoiceParams p;
    AudioMixerGroup* g = s.outputAudioMixerGroup();
    float groupGain = g ? g->EffectiveGain() : 1.0f;
    // Muting sets the gain to zero but leaves the voice running, so unmuting continues at the
    // right place.
    p.gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * groupGain * DistanceGain(s);
    // The lower bound keeps playback moving forward: a zero or negative pitch becomes 0.05.
    p.pitch = std::clamp(s.pitch * (g ? g->EffectivePitch() : 1.0f), 0.05f, 4.0f);
    if (g) {
        p.lowpassHz = g->EffectiveLowpass();
        p.highpassHz = g->EffectiveHighpass();
    }
    return p;
}

AudioSystem::VoiceState AudioSystem::StateOf(const AudioSource& s) const {
    VoiceState v;
    v.object = s.gameObject() ? s.gameObject()->name : "";
    v.clip = s.clip() ? s.clip()->name() : "";
    v.group = s.outputAudioMixerGroup() ? s.outputAudioMixerGroup()->path() : "";
    v.state = s.state_;
    v.time = s.time();
    v.length = s.clip() ? s.clip()->length() : 0;
    VoiceParams p = ParamsOf(s);
    v.volume = p.gain;
    v.pitch = p.pitch;
    v.lowpassHz = p.lowpassHz;
    v.highpassHz = p.highpassHz;
    v.loop = s.loop;
    v.position = s.transform() ? s.transform()->position() : Vector3::zero();
    v.voice = s.GetInstanceID();
    return v;
}

std::vector<AudioSystem::VoiceState> AudioSystem::Voices() const {
    std::vector<AudioSource*> list = sources_;
    std::sort(list.begin(), list.end(),
              [](AudioSource* a, AudioSource* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    std::vector<VoiceState> out;
    for (AudioSource* s : list)
        if (s->state_ != AudioSource::State::Stopped) out.push_back(StateOf(*s));
    return out;
}

void AudioSystem::Sync(AudioSource& s) {
    int id = s.GetInstanceID();
    using St = AudioSource::State;
    // A source paused during its delay has no voice to hold, so it counts as not started.
    bool wantStarted = s.state_ == St::Playing || (s.state_ == St::Paused && s.pausedFrom_ == St::Playing);
    auto it = sent_.find(id);
    if (!wantStarted || !s.clip_) {
        if (it != sent_.end()) {
            if (it->second.started) backend_->Stop(id);
            sent_.erase(it);
        }
        s.seekPending_ = false;
        return;
    }
    VoiceParams p = ParamsOf(s);
    bool wantPaused = s.state_ == St::Paused;
    // Creates an empty record for a new voice, whose started flag is false and so leads to Start.
    Sent& sent = sent_[id];
    if (!sent.started) {
        backend_->Start(id, *s.clip_, s.position_, s.loop, p);
        sent.started = true;
        sent.loop = s.loop;
        sent.params = p;
        sent.paused = false;
    } else {
        if (s.seekPending_) backend_->Seek(id, s.position_);
        if (sent.loop != s.loop) backend_->SetLoop(id, sent.loop = s.loop);
        if (!(sent.params == p)) backend_->SetParams(id, sent.params = p);
    }
    s.seekPending_ = false;
    // Also runs right after Start, which is how a paused source moved to a new back end ends up
    // paused there.
    if (sent.paused != wantPaused) {
        if (wantPaused)
            backend_->Pause(id);
        else
            backend_->Resume(id);
        sent.paused = wantPaused;
    }
}

void AudioSystem::Advance() {
    double dt = Time::unscaledDeltaTime();
    using St = AudioSource::State;
    // Works on a copy, and looks each pointer up in the live list before using it, so a source
    // removed during the loop is skipped.
    auto list = sources_;
    for (AudioSource* s : list) {
        if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) continue;
        if (s->state_ == St::Scheduled) {
            s->delay_ -= dt;
            if (s->delay_ <= 0) {
                s->state_ = St::Playing;
                // The time by which the start came late is played as well: a delay_ of -0.01 at
                // pitch 2 starts 0.02 s into the clip.
                s->position_ = std::min<double>(-s->delay_ * ParamsOf(*s).pitch, s->clip_ ? s->clip_->length() : 0);
                s->delay_ = 0;
                Sync(*s);
            }
        } else if (s->state_ == St::Playing && s->clip_) {
            double len = s->clip_->length();
            s->position_ += dt * ParamsOf(*s).pitch;
            if (s->position_ >= len) {
                if (s->loop && len > 0) {
                    // A 2 s clip at 2.1 s goes on from 0.1 s. No Sync is needed, since the back
                    // end wraps its own cursor. A zero length is kept out because fmod by zero
                    // gives NaN.
                    s->position_ = std::fmod(s->position_, len);
                } else {
                    s->state_ = St::Stopped;
                    s->position_ = 0;
                    Sync(*s);
                }
            }
        }
    }
}

// Stopped sources are skipped because their voice was dropped when they stopped.
void AudioSystem::SyncAll() {
    auto list = sources_;
    for (AudioSource* s : list)
        if (s->state_ != AudioSource::State::Stopped) Sync(*s);
}

}  // namespace engine
