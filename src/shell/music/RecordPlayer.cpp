/*
 * Steps through the records by index, where 0 means off: Switch only changes the index, and Play
 * then brings sprite, music and notes in line with it.
 */
#include "src/shell/music/RecordPlayer.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(RecordPlayer)

using Quillforge::QFAudioManager;

void RecordPlayer::Awake() {
    MusicPlayer::Awake();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (clips.size() != visuals.size())
        engine::Log::Error(this, "clips has {} entries and visuals {}; records without a sprite keep the last one shown",
                           clips.size(), visuals.size());
    // Index 0 is accepted even with no clips at all, since off needs no record. With three clips,
    // 3 or -1 is logged and becomes 0, which keeps the casts to size_t in Switch and Play valid.
    if (index < 0 || (index > 0 && static_cast<size_t>(index) >= clips.size())) {
        engine::Log::Error(this, "index {} is not a record; it starts off", index);
        index = 0;
    }
}

void RecordPlayer::Switch() {
    ++index;
    // With three clips, index 2 goes to 3 and wraps to 0.
    if (static_cast<size_t>(index) >= clips.size()) index = 0;
}

void RecordPlayer::Play() {
    auto i = static_cast<size_t>(index);
    if (spriteRenderer && i < visuals.size()) spriteRenderer->sprite = visuals[i];
    if (index > 0) {
        if (i < clips.size() && clips[i])
            QFAudioManager::PlayMusic(clips[i], kMusicFade, kMusicVolume, true,
                                      QFAudioManager::FadeTypes::FadeOutFadeIn, true);
        PlayNotes();
    } else {
        StopNotes();
    }
}

void RecordPlayer::Stop() {
    index = 0;
    Play();
}

}  // namespace nookery
