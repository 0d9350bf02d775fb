#pragma once
// The photo-booth consent pop-up, shown by the parent gate once a grown-up answered it. Agreeing is stored
// and opens the booth; disagreeing is stored and the next press asks the gate again.
//
// Scene set-up: one object under the panel manager's canvas, inactive at start; its two buttons are bound
// to AgreeButtonPressed and DisagreeButtonPressed.
//   { "type": "PhotoBoothPopupPanel" }
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class PhotoBoothPopupPanel : public Panel {
    ENGINE_OBJECT(PhotoBoothPopupPanel, Panel)
public:
    static constexpr const char* kAgreesKey = "PHOTO_BOOTH/PLAYER_AGREES";
    static constexpr const char* kDisagreesKey = "PHOTO_BOOTH/PLAYER_DISAGREES";

    static bool PhotoBoothAccessPlayerAgrees();
    static bool PhotoBoothAccessPlayerDisagrees();

    void AgreeButtonPressed();
    void DisagreeButtonPressed();
};

}  // namespace nookery
