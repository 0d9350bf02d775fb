#include "src/shell/music/Radio.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(Radio)

using Quillforge::QFAudioManager;

void Radio::Switch() { isOn = !isOn; }

// Switching off leaves the tune playing: the room's music takes over once no radio is on.
void Radio::Play() {
    if (!isOn) {
        StopNotes();
        return;
    }
    if (clip)
        QFAudioManager::PlayMusic(clip, kMusicFade, kMusicVolume, true, QFAudioManager::FadeTypes::FadeOutFadeIn, true);
    PlayNotes();
}

void Radio::Stop() {
    isOn = false;
    Play();
}

}  // namespace nookery
