/*
 * Drops the loaded state and the kept playlist together, so neither outlives the other.
 */
#include "src/media/TheatreRoomPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(TheatreRoomPanel)

void TheatreRoomPanel::ResetVideosLoaded() {
    videosLoaded = false;
    youtubePlaylistItems.reset();
}

}  // namespace nookery
