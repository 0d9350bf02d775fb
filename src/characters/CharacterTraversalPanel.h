#pragma once
// The roster: every character as a round button in a vertical scroll view, opened from the room's HUD.
// Each show takes the roster manager's current order; hiding scrolls back to the start. A button dragged
// out of the panel brings its character in under the finger.
//   { "type": "CharacterTraversalPanel", "scrollRect": "#7010/ScrollRect", "hidePanelAudioBank": "UI_SFX",
//     "hidePanelSoundName": "PanelClose", "characterTraversalButtons": ["#7100", "#7110", ...] }
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PersistentEvent.h"
#include "engine/ui/ScrollRect.h"
#include "src/characters/CharacterData.h"
#include "src/characters/CharacterTraversalButton.h"
#include "src/shell/ui/panels/Panel.h"
#include "src/tutorials/IndividualFTU.h"

namespace nookery {

class CharacterTraversalPanel : public Panel, public engine::ui::IPointerExitHandler {
    ENGINE_OBJECT(CharacterTraversalPanel, Panel)
public:
    engine::ui::PersistentEvent<> OnPointerExitActions;
    std::string hidePanelAudioBank;
    std::string hidePanelSoundName;
    engine::Ref<engine::ui::ScrollRect> scrollRect;  // found among the children when unset
    engine::Ref<IndividualFTU> characterTraversalFTU;
    std::vector<engine::Ref<CharacterTraversalButton>> characterTraversalButtons;  // display order
    template <class V>
    void Fields(V& v) {
        v("OnPointerExitActions", OnPointerExitActions);
        v("hidePanelAudioBank", hidePanelAudioBank);
        v("hidePanelSoundName", hidePanelSoundName);
        v("scrollRect", scrollRect);
        v("characterTraversalFTU", characterTraversalFTU);
        v("characterTraversalButtons", characterTraversalButtons);
    }

    engine::Ref<CharacterTraversalButton> trackedButton;  // the button being dragged

    engine::ui::ScrollRect* ScrollRect();
    IndividualFTU* CharacterTraversalFTU() const { return characterTraversalFTU.get(); }
    const std::vector<engine::Ref<CharacterTraversalButton>>& CharacterTraversalButtons() const {
        return characterTraversalButtons;
    }

    void OnShow() override;
    void OnHide() override;
    // Button i takes entry i; buttons past the roster's end are hidden.
    void InitializeAllButtons(const std::vector<engine::AssetRef<CharacterData>>& datas);
    void ResetScroll();
    void OnScrollValueChanged(engine::Vector2 value);
    void RefreshAllButtonRaycasts(bool withParticles);
    void RefreshAllButtons(bool withParticles);
    void RefreshCharacterTraversalButton(HeroCharacterID character);
    CharacterTraversalButton* GetCharacterTraversalButton(HeroCharacterID character);
    void StartTrackingButton(CharacterTraversalButton* button) { trackedButton = button; }
    void StopTrackingButton() { trackedButton = nullptr; }
    void PressFirstButtonForFTU();
    void PlayHideSound();

    // A finger dragging a button leaves the panel: the character comes in under it.
    void OnPointerExit(engine::ui::PointerEventData& e) override;
};

}  // namespace nookery
