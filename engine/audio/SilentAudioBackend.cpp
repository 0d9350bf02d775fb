/*
 * Records what each voice was told instead of playing it. Start adds or replaces a map entry, Stop
 * erases it, and the other calls change an entry that exists and ignore unknown voices. Start,
 * Stop, Pause, Resume and Seek also append to the call log; loop and parameter changes show only
 * in the entry.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::Start(int voice, const AudioClip& clip, double position, bool loop,
                               const VoiceParams& params) {
    // Replaces a whole old entry, so restarting a paused voice leaves it unpaused.
    voices_[voice] = Voice{clip.name(), position, loop, false, params};
    calls_.push_back("start " + std::to_string(voice) + " " + clip.name());
    ++starts_;
}

void SilentAudioBackend::Stop(int voice) {
    if (voices_.erase(voice)) calls_.push_back("stop " + std::to_string(voice));
}

void SilentAudioBackend::Pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = true;
        calls_.push_back("pause " + std::to_string(voice));
    }
}

void SilentAudioBackend::Resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = false;
        calls_.push_back("resume " + std::to_string(voice));
    }
}

void SilentAudioBackend::Seek(int voice, double position) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.startPosition = position;
        calls_.push_back("seek " + std::to_string(voice));
    }
}

void SilentAudioBackend::SetLoop(int voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void SilentAudioBackend::SetParams(int voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) const {
    auto it = voices_.find(voice);
    // Points into the map, so stopping the voice leaves the pointer dangling.
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
