#pragma once
// The privacy consent before the theatre (which talks to the video service): a grown-up opens the privacy
// policy or the terms (a tick shows for each page opened), then agrees or disagrees; the answer is stored.
// Agreeing opens the theatre once the panel has hidden. The panel is only reached past the parent gate
// (OpenTheatre), so its page buttons open the pages directly. While its object is active, touches belong
// to it, not to the room.
//   { "type": "PrivacyPolicyAgreePanel", "agreeButton": "#6071/PushButton", "TOSHasReadTick": 6075,
//     "PrivacyPolicyHasReadTick": 6076, "activeButtonColor": "#5CC85C", "inactiveButtonColor": "#B8B8B8" }
#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/object/Ref.h"
#include "src/shell/ui/buttons/PushButton.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class PrivacyPolicyAgreePanel : public Panel {
    ENGINE_OBJECT(PrivacyPolicyAgreePanel, Panel)
public:
    static constexpr const char* PRIVACY_POLICY_PLAYER_AGREES = "PRIVACY_POLICY/PLAYER_AGREES";
    enum class Destination { Close = 0, Theatre = 1 };
    ENGINE_NESTED_ENUM(Destination, Close, Theatre)

    engine::Ref<PushButton> agreeButton, disagreeButton, privacyPolicyButton;
    engine::Ref<engine::GameObject> TOSHasReadTick, PrivacyPolicyHasReadTick;
    engine::Color activeButtonColor{0.36f, 0.78f, 0.36f, 1};
    engine::Color inactiveButtonColor{0.72f, 0.72f, 0.72f, 1};
    template <class V>
    void Fields(V& v) {
        v("agreeButton", agreeButton);
        v("disagreeButton", disagreeButton);
        v("privacyPolicyButton", privacyPolicyButton);
        v("TOSHasReadTick", TOSHasReadTick);
        v("PrivacyPolicyHasReadTick", PrivacyPolicyHasReadTick);
        v("activeButtonColor", activeButtonColor);
        v("inactiveButtonColor", inactiveButtonColor);
    }

    Destination destination = Destination::Close;
    bool hasPressedPrivacyPolicy = false;
    bool hasPressedTOS = false;

    // The stored answer; false when never given.
    static bool PrivacyPolicyPlayerAgrees();
    // The theatre button's way in: straight to the theatre once a grown-up agreed, else the parent gate
    // and then this panel.
    static void OpenTheatre();

    void AgreeButtonPressed();
    void DisagreeButtonPressed();
    void PrivacyPolicyButtonPressed();
    void TOSButtonPressed();
    void UpdateAgreeClickable();

    void OnShow() override;
    void OnHide() override;
};

}  // namespace nookery
