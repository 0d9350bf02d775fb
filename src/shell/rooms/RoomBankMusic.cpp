/*
 * Looks up a clip by name in an audio bank during Awake and puts it into the sibling Room's
 * backgroundClip.
 */
#include "src/shell/rooms/RoomBankMusic.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/shell/rooms/Room.h"

namespace nookery {
ENGINE_REGISTER(RoomBankMusic)

void RoomBankMusic::Awake() {
    Room* room = GetComponent<Room>();
    if (!room) {
        engine::Log::Error(this, "no Room on the object; no music set");
        return;
    }
    const auto* entry = Quillforge::QFAudioManager::GetClip(musicName, bankName);  // logs a missing group
    // A failed lookup leaves whatever clip the Room already carries.
    if (!entry || !entry->clip) return;
    room->backgroundClip = entry->clip;
}

}  // namespace nookery
