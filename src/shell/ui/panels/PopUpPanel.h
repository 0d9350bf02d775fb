#pragma once
// One photo of the album shown large. The album's back button hides while it shows.
//   { "type": "PopUpPanel", "albumBackButton": 8123, "openPolaroidSound": "PolaroidOpen",
//     "closePolaroidSound": "PolaroidClose", "audiobankName": "UI_SFX" }
#include <string>

#include "engine/object/Ref.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class PopUpPanel : public Panel {
    ENGINE_OBJECT(PopUpPanel, Panel)
public:
    engine::Ref<engine::GameObject> albumBackButton;
    std::string openPolaroidSound, closePolaroidSound, audiobankName;
    template <class V>
    void Fields(V& v) {
        v("albumBackButton", albumBackButton);
        v("openPolaroidSound", openPolaroidSound);
        v("closePolaroidSound", closePolaroidSound);
        v("audiobankName", audiobankName);
    }

    void Open();
    void Close();
};

}  // namespace nookery
