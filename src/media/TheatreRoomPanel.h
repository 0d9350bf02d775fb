#pragma once
// The theatre: lists the videos of the playlist of the current language and plays them. A language change
// resets it, so that the next show asks the video service again.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start.
//   { "type": "TheatreRoomPanel" }
#include <optional>
#include <vector>

#include "src/shell/ui/panels/DisableUIPanel.h"
#include "src/media/YoutubeData.h"

namespace nookery {

class TheatreRoomPanel : public DisableUIPanel {
    ENGINE_OBJECT(TheatreRoomPanel, DisableUIPanel)
public:
    bool videosLoaded = false;
    std::optional<std::vector<YoutubePlaylistItems>> youtubePlaylistItems;  // the last playlist answer

    // The next show requests the playlist again.
    void ResetVideosLoaded();
};

}  // namespace nookery
