#pragma once
// A room's heads-up display: settings ⚙ (behind the parent gate), the photo album with the photo count and
// one star per finished challenge of the room, home 🏠 to the overworld, the roster, decorating 🪑 and
// reset room. With only it on top, the back key returns to the overworld.
//   { "type": "RoomHUDPanel", "photoAlbumText": "#8205/Text", "stars": [8211, 8212, ...],
//     "starPaws": ["Paw_Kitchen", ...], "characterTraversalPanelButton": "#7002/PushButton" }
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "src/shell/ui/buttons/PushButton.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class RoomHUDPanel : public Panel {
    ENGINE_OBJECT(RoomHUDPanel, Panel)
public:
    engine::Ref<PushButton> settingsButton;
    engine::Ref<PushButton> photoAlbumButton;
    engine::Ref<PushButton> overworldButton;
    engine::Ref<PushButton> resetRoomButton;  // bound to nothing
    engine::Ref<PushButton> characterTraversalPanelButton;
    engine::Ref<PushButton> MetagameObjectPlacementPanelButton;
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<engine::Sprite*> starPaws;  // by room
    engine::Ref<engine::ui::Text> photoAlbumText;
    template <class V>
    void Fields(V& v) {
        v("settingsButton", settingsButton);
        v("photoAlbumButton", photoAlbumButton);
        v("overworldButton", overworldButton);
        v("resetRoomButton", resetRoomButton);
        v("characterTraversalPanelButton", characterTraversalPanelButton);
        v("MetagameObjectPlacementPanelButton", MetagameObjectPlacementPanelButton);
        v("stars", stars);
        v("starPaws", starPaws);
        v("photoAlbumText", photoAlbumText);
    }

    // The parent gate, aimed at the settings or at the privacy-policy page.
    void SettingsButtonPressed();
    void PrivacyPolicyButtonPressed();

    void OnShow() override;

    void OverworldButtonPressed();
    void PhotoAlbumButtonPressed();
    void MetagameObjectPlacementPanelPressed();
    void MetagameFinishedEditModeButtonPressed();
    void MetagameDeleteObjectOnMouseUpCalled();
    // "completed/total" of the photos; with popUp the counter pops, otherwise the stars are rebuilt.
    void SetPhotoCount(bool popUp);
    // One lit star per finished challenge of the room, from the first star on.
    void SetupStarTracker();
    void HideAll();

    // The roster button: opens the roster (or its tutorial the first time), or closes it when it shows.
    void CharacterTraversalButtonPressed();
    // Closes the roster, with its sound, when it shows.
    void HideTraversalFeature();
};

}  // namespace nookery
