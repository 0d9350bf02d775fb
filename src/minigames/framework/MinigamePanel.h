#pragma once
// The panel over a running minigame: back (◀), hint (💡), reset (↻), the complete ribbon once the photo is
// taken and the photo button. The device back key reaches BackButtonPressed through the room manager.
//   { "type": "MinigamePanel", "backButton": 71, "resetButton": 73, "challengeComplete": 74 }
#include "engine/object/Ref.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class Minigame;

class MinigamePanel : public Panel {
    ENGINE_OBJECT(MinigamePanel, Panel)
public:
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> resetButton;
    engine::Ref<engine::GameObject> challengeComplete;
    template <class V>
    void Fields(V& v) {
        v("backButton", backButton);
        v("resetButton", resetButton);
        v("challengeComplete", challengeComplete);
    }

    engine::Ref<Minigame> minigame;  // the scene's minigame, found when shown

    void OnShow() override;
    // Unboxes a finished photo first; otherwise leaves the minigame (through the room manager's exit).
    virtual void BackButtonPressed();
    void HintButtonPressed();
    void ResetButtonPressed();
    // Shows the minigame's photo (time stands still meanwhile).
    void PolaroidSelected();
    void ShowResetButton(bool show);
    void ShowBackButton();
    void ShowChallengeComplete(bool show);
    engine::Transform* BackButtonTransform() const { return backButton ? backButton->transform() : nullptr; }
};

}  // namespace nookery
