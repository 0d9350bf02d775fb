/*
 * Plays voices on SDL_mixer channels that loop a silent carrier chunk, while an effect hook
 * overwrites the silence with the clip, resampled, filtered and scaled. Calls from the engine
 * write a Channel's fields under mutex_, and the hook takes the same mutex on the device's thread.
 * Gain is split between the channel's whole-number volume and a fractional residual applied in the
 * hook. Stopped channels go to a free list and are reused.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Second-order filter (the usual cookbook low- and high-pass), one state per stereo side.
struct Biquad {
    // These defaults pass the signal through unchanged.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z[2][2] = {{0, 0}, {0, 0}};
    // The cutoff is held below half the sample rate, and 0.7071 gives a response without a peak at
    // the cutoff. Dividing by a0 saves a division per sample. The history in z is kept, so the
    // cutoff can move while sound runs.
    void Set(bool high, double hz, double rate) {
        double w = 2.0 * M_PI * std::clamp(hz, 10.0, rate * 0.45) / rate;
        double cw = std::cos(w), alpha = std::sin(w) / (2.0 * 0.7071);
        double a0 = 1.0 + alpha;
        b0 = (high ? (1.0 + cw) : (1.0 - cw)) / 2.0 / a0;
        b1 = (high ? -(1.0 + cw) : (1.0 - cw)) / a0;
        b2 = b0;
        a1 = -2.0 * cw / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double Run(int side, double x) {
        double y = b0 * x + z[side][0];
        // Uses the old z[side][1], so it must come before the next line replaces it.
        z[side][0] = b1 * x - a1 * y + z[side][1];
        z[side][1] = b2 * x - a2 * y;
        return y;
    }
    void Clear() { std::memset(z, 0, sizeof z); }
};

constexpr int kCarrierBytes = 8192;

}  // namespace

struct SdlAudioBackend::Channel {
    std::mutex* mutex = nullptr;
    int index = 0;
    // Shared ownership keeps the samples alive while the device's thread may read them.
    std::shared_ptr<const AudioClip::Samples> samples;
    double cursor = 0;  // in frames
    bool loop = false;
    bool active = false;
    double pitch = 1;
    double residual = 1, lastResidual = 1;  // the part of the gain the channel volume cannot express
    bool lowpassOn = false, highpassOn = false;
    Biquad lowpass, highpass;

    // The effect hook, on the device's thread: overwrites the carrier's silence with the clip.
    static void Render(int, void* stream, int len, void* udata) {
        auto* c = static_cast<Channel*>(udata);
        auto* out = static_cast<int16_t*>(stream);
        // Four bytes per frame: two sides of 16 bits.
        int frames = len / 4;
        std::lock_guard lock(*c->mutex);
        // Fewer than two values is not one whole frame, and the unsigned "last" below would wrap
        // around for an empty clip.
        if (!c->active || !c->samples || c->samples->size() < 2) {
            std::memset(stream, 0, static_cast<size_t>(len));
            return;
        }
        const int16_t* s = c->samples->data();
        double n = static_cast<double>(c->samples->size() / 2);
        size_t last = c->samples->size() / 2 - 1;
        for (int k = 0; k < frames; ++k) {
            if (c->cursor >= n) {
                if (!c->loop) {
                    std::memset(out + 2 * k, 0, static_cast<size_t>(frames - k) * 4);
                    // The channel itself goes on looping the carrier, now silent, until Stop halts
                    // it.
                    c->active = false;
                    break;
                }
                c->cursor = std::fmod(c->cursor, n);
            }
            size_t i = static_cast<size_t>(c->cursor);
            double f = c->cursor - static_cast<double>(i);
            // The frame after the last is the first one when looping, which joins the ends;
            // otherwise the last frame is blended with itself.
            size_t j = i < last ? i + 1 : (c->loop ? 0 : i);
            // Ramps the gain over the buffer to avoid a click. From 1 to 0.5 in four frames it
            // gives 0.875, 0.75, 0.625 and 0.5.
            double g = c->lastResidual + (c->residual - c->lastResidual) * (k + 1) / frames;
            for (int side = 0; side < 2; ++side) {
                // Linear interpolation: a cursor of 10.25 takes 0.75 of frame 10 and 0.25 of frame
                // 11. Filtering comes after this, so pitch does not shift the cutoffs.
                double v = s[2 * i + side] * (1.0 - f) + s[2 * j + side] * f;
                if (c->highpassOn) v = c->highpass.Run(side, v);
                if (c->lowpassOn) v = c->lowpass.Run(side, v);
                // Filters and gains above 1 can exceed 16 bits, and converting an out-of-range
                // value would be undefined.
                out[2 * k + side] = static_cast<int16_t>(std::clamp(v * g, -32768.0, 32767.0));
            }
            c->cursor += c->pitch;
        }
        c->lastResidual = c->residual;
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: the effect hook writes exactly this format.
    if (Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->carrierData_.assign(kCarrierBytes, 0);
    // SDL_mixer does not copy this buffer, so carrierData_ must stay in place as long as carrier_
    // is used.
    b->carrier_ = Mix_QuickLoad_RAW(b->carrierData_.data(), kCarrierBytes);
    // Drops the channels SDL_mixer opens with; ChannelFor adds them one by one, so a channel's
    // number equals its index in channels_.
    Mix_AllocateChannels(0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Halting comes first so that the hook is no longer called on Channel objects about to be
    // destroyed.
    Mix_HaltChannel(-1);
    for (auto& c : channels_) Mix_UnregisterAllEffects(c->index);
    if (carrier_) Mix_FreeChunk(carrier_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns -1 for an unknown voice when create is false, which turns the callers' requests into
// no-ops.
int SdlAudioBackend::ChannelFor(int voice, bool create) {
    if (auto it = voiceChannel_.find(voice); it != voiceChannel_.end()) return it->second;
    if (!create) return -1;
    int index;
    if (!freeChannels_.empty()) {
        index = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        index = static_cast<int>(channels_.size());
        // Allocated separately because the hook keeps a raw pointer, which must stay valid when
        // channels_ grows.
        auto c = std::make_unique<Channel>();
        c->mutex = &mutex_;
        c->index = index;
        Channel* raw = c.get();
        {
            std::lock_guard lock(mutex_);
            channels_.push_back(std::move(c));
        }
        (void)raw;
        Mix_AllocateChannels(index + 1);
    }
    voiceChannel_[voice] = index;
    return index;
}

// The caller must hold mutex_, since the hook reads these fields.
void SdlAudioBackend::Apply(Channel& c, const VoiceParams& p) {
    c.pitch = std::clamp(static_cast<double>(p.pitch), 0.05, 4.0);
    bool lp = p.lowpassHz < 21000.0f, hp = p.highpassHz > 20.0f;
    if (lp) c.lowpass.Set(false, p.lowpassHz, AudioClip::kRate);
    if (hp) c.highpass.Set(true, p.highpassHz, AudioClip::kRate);
    // History is cleared just when a filter switches on; clearing it while running would break the
    // signal.
    if (lp && !c.lowpassOn) c.lowpass.Clear();
    if (hp && !c.highpassOn) c.highpass.Clear();
    c.lowpassOn = lp;
    c.highpassOn = hp;
}

namespace {
// The channel volume takes the coarse part of the gain (0 to 128); the effect scales by the rest.
int ChannelVolume(float gain) { return std::clamp(static_cast<int>(std::ceil(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }
// A gain of 0.3 is 38.4 steps, rounded up to volume 39, leaving 38.4 / 39 = 0.985. Rounding up
// keeps quiet gains from becoming volume 0. A gain of 1.5 gives volume 128 and residual 1.5.
double Residual(float gain, int volume) { return volume > 0 ? gain * MIX_MAX_VOLUME / volume : 0.0; }
}  // namespace

void SdlAudioBackend::Start(int voice, const AudioClip& clip, double position, bool loop, const VoiceParams& p) {
    int index = ChannelFor(voice, true);
    int volume = ChannelVolume(p.gain);
    {
        // The lock ends before the Mix_ calls. SDL_mixer holds its own lock while the hook waits
        // for mutex_, so taking them in the opposite order here could deadlock.
        std::lock_guard lock(mutex_);
        Channel& c = *channels_[static_cast<size_t>(index)];
        c.samples = clip.samples();
        c.cursor = std::max(0.0, position) * AudioClip::kRate;
        c.loop = loop;
        c.active = true;
        // Both are set, so a reused channel does not ramp from the previous voice's level.
        c.residual = c.lastResidual = Residual(p.gain, volume);
        Apply(c, p);
    }
    Mix_Volume(index, volume);
    // SDL_mixer drops a channel's effects whenever it stops, so the hook is registered at every start.
    Mix_HaltChannel(index);
    Mix_PlayChannel(index, carrier_, -1);
    Mix_RegisterEffect(index, &Channel::Render, nullptr, channels_[static_cast<size_t>(index)].get());
}

void SdlAudioBackend::Stop(int voice) {
    int index = ChannelFor(voice, false);
    if (index < 0) return;
    Mix_HaltChannel(index);
    {
        std::lock_guard lock(mutex_);
        Channel& c = *channels_[static_cast<size_t>(index)];
        c.active = false;
        c.samples.reset();
    }
    voiceChannel_.erase(voice);
    freeChannels_.push_back(index);
}

// SDL_mixer skips paused channels, so the hook is not called and the cursor stays put.
void SdlAudioBackend::Pause(int voice) {
    if (int index = ChannelFor(voice, false); index >= 0) Mix_Pause(index);
}

void SdlAudioBackend::Resume(int voice) {
    if (int index = ChannelFor(voice, false); index >= 0) Mix_Resume(index);
}

void SdlAudioBackend::Seek(int voice, double position) {
    int index = ChannelFor(voice, false);
    if (index < 0) return;
    std::lock_guard lock(mutex_);
    Channel& c = *channels_[static_cast<size_t>(index)];
    c.cursor = std::max(0.0, position) * AudioClip::kRate;
    // Revives a voice that had already run to its end.
    c.active = true;
}

void SdlAudioBackend::SetLoop(int voice, bool loop) {
    int index = ChannelFor(voice, false);
    if (index < 0) return;
    std::lock_guard lock(mutex_);
    channels_[static_cast<size_t>(index)]->loop = loop;
}

void SdlAudioBackend::SetParams(int voice, const VoiceParams& p) {
    int index = ChannelFor(voice, false);
    if (index < 0) return;
    int volume = ChannelVolume(p.gain);
    {
        std::lock_guard lock(mutex_);
        Channel& c = *channels_[static_cast<size_t>(index)];
        // lastResidual is left alone so that the hook ramps from the old value.
        c.residual = Residual(p.gain, volume);
        Apply(c, p);
    }
    Mix_Volume(index, volume);
}

}  // namespace engine
