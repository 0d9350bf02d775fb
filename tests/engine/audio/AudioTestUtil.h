/*
 * Shared helpers for the audio tests: a small mixer loaded from JSON text, clips with a known
 * amplitude, and access to the silent back end's records.
 */
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/resources/Resources.h"

namespace audiotest {

inline engine::AudioMixer* MakeMixer(const std::string& path = "Test/Mixer") {
    return dynamic_cast<engine::AudioMixer*>(engine::Resources::LoadAssetFromText(path, R"({
      "type": "AudioMixer",
      "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master" },
                  { "name": "SoundEffects", "parent": "Master" }, { "name": "UI", "parent": "SoundEffects" } ],
      "exposed": [ { "name": "MasterVolume", "group": "Master", "property": "Volume" },
                   { "name": "MusicVolume", "group": "Music", "property": "Volume" },
                   { "name": "SfxVolume", "group": "SoundEffects", "property": "Volume" },
                   { "name": "SfxPitch", "group": "SoundEffects", "property": "Pitch" },
                   { "name": "SfxLowpass", "group": "SoundEffects", "property": "Lowpass" },
                   { "name": "UiHighpass", "group": "UI", "property": "Highpass" } ] })"));
}

// A clip of `seconds` of a quiet square wave.
inline std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, double seconds) {
    // Truncating to whole frames before doubling keeps the stereo buffer even. The sign flips
    // every 100 values, which is 50 frames, so a cycle lasts 100 frames.
    engine::AudioClip::Samples s(static_cast<size_t>(seconds * engine::AudioClip::kRate) * 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 100) % 2 ? 1000 : -1000;
    return engine::AudioClip::FromSamples(name, std::move(s));
}

// Needs a running AudioSystem that uses the silent back end; with another one the reference cast
// throws std::bad_cast.
inline engine::SilentAudioBackend& Silent() {
    return dynamic_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get().backend());
}

}  // namespace audiotest
