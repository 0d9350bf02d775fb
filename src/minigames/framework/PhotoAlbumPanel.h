#pragma once
// The photo album. While it shows, touches belong to it, not to the room.
//   { "type": "PhotoAlbumPanel" }
#include "src/shell/ui/panels/DisableUIPanel.h"

namespace nookery {

class PhotoAlbumPanel : public DisableUIPanel {
    ENGINE_OBJECT(PhotoAlbumPanel, DisableUIPanel)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace nookery
