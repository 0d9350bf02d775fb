/*
 * Links a music prop to its room: Start registers the prop and plays it, and a tap is passed to
 * the room, which calls Switch, Play or Stop back on its registered props.
 */
#include "src/shell/music/MusicPlayer.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(MusicPlayer)

Room* MusicPlayer::ActiveRoom() const {
    if (RoomManager::Available())
        if (Room* room = RoomManager::Instance()->ActiveRoom()) return room;
    return GetComponentInParent<Room>(true);
}

void MusicPlayer::Awake() { musicParticleSystem = GetComponentInChildren<engine::ParticleSystem>(true); }

void MusicPlayer::Start() {
    if (Room* room = ActiveRoom()) {
        room->AddMusicPlayer(this);
        // Remembered because another room may be the active one by the time the prop is destroyed;
        // OnDestroy must leave the room that was joined.
        registeredWith_ = room;
    }
    Play();
}

void MusicPlayer::OnDestroy() {
    if (Room* room = registeredWith_.get()) room->RemoveMusicPlayer(this);
    registeredWith_ = nullptr;
}

void MusicPlayer::OnMouseUpAsButton() {
    if (Room* room = ActiveRoom()) room->ToggleAllMusicPlayersOfType(GetTypeInfo());
}

void MusicPlayer::PlayNotes() {
    if (musicParticleSystem) musicParticleSystem->Play();
}

void MusicPlayer::StopNotes() {
    if (musicParticleSystem) musicParticleSystem->Stop();
}

engine::Routine MusicPlayer::WaitForRoomLoad(engine::Ref<MusicPlayer> player) {
    co_await engine::Seconds(kNotesDelay);
    // The prop can be destroyed or switched off during the wait, so both are checked only
    // afterwards.
    if (player && player->IsOn()) player->PlayNotes();
}

}  // namespace nookery
