/*
 * Gives tests a typed view of the silent audio backend and makes clips of a chosen length without
 * sound files.
 */
#pragma once
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/reflect/FieldIO.h"
#include "engine/testing/Game.h"

namespace coretest {

inline engine::SilentAudioBackend& Silent() {
    // The reference cast throws std::bad_cast if another backend is in use.
    return dynamic_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get().backend());
}

// A clip of `seconds` of quiet noise.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
    engine::AudioClip::Samples s(static_cast<size_t>(seconds * engine::AudioClip::kRate) * 2, 100);
    return engine::AudioClip::FromSamples(name, std::move(s));
}

}  // namespace coretest
