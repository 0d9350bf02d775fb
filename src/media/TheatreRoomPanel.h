#pragma once
// The theatre: lists the videos of the playlist of the current language and plays them. A language change
// resets it, so that the next show asks the video service again.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start.
//   { "type": "TheatreRoomPanel" }
#include <optional>
#include <vector>

#include "engine/object/Behaviour.h"
#include "src/media/YoutubeData.h"

namespace nookery {

// The panel shell's DisableUIPanel becomes the base once it is there; until then a plain behaviour.
class TheatreRoomPanel : public engine::Behaviour {
    ENGINE_OBJECT(TheatreRoomPanel, engine::Behaviour)
public:
    bool videosLoaded = false;
    std::optional<std::vector<YoutubePlaylistItems>> youtubePlaylistItems;  // the last playlist answer

    // The next show requests the playlist again.
    void ResetVideosLoaded();
};

}  // namespace nookery
