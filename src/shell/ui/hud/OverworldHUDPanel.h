#pragma once
// The overworld's heads-up display: settings ⚙ and privacy (behind the parent gate), theatre 🎬, the photo
// album 📷 with the photo count ("n/36"), tasks 📋 and the photo booth. With only it on top, the back key
// quits the game. The paw prints of the overworld derive from it.
//   { "type": "OverworldHUDPanel", "photoAlbumText": "#8105/Text", "theatreButton": "#8102/PushButton", ... }
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "src/shell/ui/buttons/PushButton.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class OverworldHUDPanel : public Panel {
    ENGINE_OBJECT(OverworldHUDPanel, Panel)
public:
    engine::Ref<PushButton> settingsButton;
    engine::Ref<PushButton> theatreButton;
    engine::Ref<PushButton> photoAlbumButton;
    engine::Ref<PushButton> tasksButton;
    engine::Ref<PushButton> privacyPolicyButton;
    engine::Ref<engine::ui::Text> photoAlbumText;
    template <class V>
    void Fields(V& v) {
        v("settingsButton", settingsButton);
        v("theatreButton", theatreButton);
        v("photoAlbumButton", photoAlbumButton);
        v("tasksButton", tasksButton);
        v("privacyPolicyButton", privacyPolicyButton);
        v("photoAlbumText", photoAlbumText);
    }

    // The parent gate, aimed at the settings or at the privacy-policy page.
    void SettingsButtonPressed();
    void PrivacyPolicyButtonPressed();

    void OnShow() override;
    void OnResume() override;

    void TheatreButtonPressed();
    void PhotoAlbumButtonPressed();
    void TasksButton();
    void OverworldButtonPressed();
    void ResetFTUsButtonPressed();
    void TogglePrivacyPolicyButton(bool on);
    void ToggleTasksButton(bool on);
    // "completed/total" of the photos; with popUp the counter's animator pops.
    void SetPhotoCount(bool popUp);
    // The buttons the beginner tutorial holds back, once it is done.
    void SetButtonsActive();
    // The photo-booth button among the children, found on first use.
    engine::GameObject* PhotoBoothButton();

private:
    engine::Routine CountAfterASecond();
    engine::Ref<engine::GameObject> photoBoothButton_;
};

}  // namespace nookery
