/*
 * Keeps the audio system's list of listeners in step with which of these components are enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(AudioListener)

void AudioListener::OnEnable() { AudioSystem::Get().listeners_.push_back(this); }

void AudioListener::OnDisable() {
    // The audio system may already be gone here, so it is looked up without assuming it exists.
    if (auto* sys = Application::TryGetService<AudioSystem>()) std::erase(sys->listeners_, this);
}

}  // namespace engine
