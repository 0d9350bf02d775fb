#pragma once
// The settings screen behind the parent gate: music and sound switches, the language picker, the privacy
// policy and terms of service (each through the gate again), the photo reset, skipping a running tutorial
// and the version. While it shows, the room does not scroll.
//   { "type": "SettingsPanel", "musicTick": 6031, "musicCross": 6032, "soundTick": 6034, "soundCross": 6035,
//     "versionNumber": "#6040/Text", "bottomRowLayout": "#6041/HorizontalLayoutGroup", ... }
// Its buttons bind to the operations below by name ("MusicButtonPressed", ...).
#include "engine/object/Ref.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "src/shell/ui/buttons/PushButton.h"
#include "src/shell/ui/panels/DisableUIPanel.h"

namespace nookery {

class SettingsPanel : public DisableUIPanel {
    ENGINE_OBJECT(SettingsPanel, DisableUIPanel)
public:
    float bottomRowSpacing_Default = 40;
    engine::Ref<engine::ui::HorizontalLayoutGroup> bottomRowLayout;
    engine::Ref<PushButton> musicButton, soundButton, languageButton, privacyPolicyButton, termsOfServiceButton;
    engine::Ref<engine::ui::Text> versionNumber;
    engine::Ref<engine::GameObject> soundTick, soundCross, musicTick, musicCross;
    engine::Ref<engine::ui::Text> currentMilestoneText;
    engine::Ref<engine::GameObject> debugObject, debugOverlayObject;
    engine::Ref<engine::ui::Text> graphicsText;
    template <class V>
    void Fields(V& v) {
        v("bottomRowSpacing_Default", bottomRowSpacing_Default);
        v("bottomRowLayout", bottomRowLayout);
        v("musicButton", musicButton);
        v("soundButton", soundButton);
        v("languageButton", languageButton);
        v("privacyPolicyButton", privacyPolicyButton);
        v("termsOfServiceButton", termsOfServiceButton);
        v("versionNumber", versionNumber);
        v("soundTick", soundTick);
        v("soundCross", soundCross);
        v("musicTick", musicTick);
        v("musicCross", musicCross);
        v("currentMilestoneText", currentMilestoneText);
        v("debugObject", debugObject);
        v("debugOverlayObject", debugOverlayObject);
        v("graphicsText", graphicsText);
    }

    void MusicButtonPressed();
    void SoundButtonPressed();
    void LanguageButtonPressed();
    void PrivacyPolicyButtonPressed();
    void TermsOfServiceButtonPressed();
    void PlayerResetChallengesButtonPressed();  // asks first
    void ResetChallengesButtonPressed();        // at once
    void SkipFTUButtonPressed();
    void DebugButtonPressed();
    void UpdateBottomRowSpacing(float spacing);
    void RefreshUI();

    void OnShow() override;
    void OnHide() override;
};

}  // namespace nookery
