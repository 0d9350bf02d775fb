#pragma once
// Base of every screen panel: a behaviour on a child object of the panel manager's canvas. Panels are never
// made or destroyed at run time; they are presented (activated, stacked by their show type), covered,
// resumed and hidden (at once, or through the "Close" trigger of their animator when HideWithAnimation is
// set: the close state's AnimationCompleteBehaviour or OnStateExitHandler calls OnAnimationComplete).
//
// In a scene or prefab file, under the canvas that holds the PanelManager:
//   { "id": 20, "name": "SettingsPanel", "parent": 10, "active": false,
//     "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
//                     { "type": "Animator", "controller": "Animators/Panel" },
//                     { "type": "SettingsPanel", "HideWithAnimation": true, "panelShowType": "Normal",
//                       "appearSound": { "soundName": "PanelOpen", "bankName": "UI_SFX" } } ] }
// and its close button bound to the panel by method name:
//   { "type": "PushButton", "onClickActions": [ { "target": "#20/SettingsPanel", "method": "Hide" } ] }
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/core/QFAudioItem.h"
#include "src/shell/ui/panels/AnimationHandlers.h"

namespace nookery {

class PanelManager;

class Panel : public engine::Behaviour, public IAnimationCompleteHandler {
    ENGINE_OBJECT(Panel, engine::Behaviour)
public:
    // How a panel stacks with the others (see PanelManager):
    //   Normal              inactive at start; covered (deactivated, still listed) by a later panel; resumed
    //                       when the one above hides;
    //   AlwaysShow          active at start; never covered; its Hide does nothing;
    //   EnabledButHidden    active at start; hidden by a later panel; shown again when the one above hides;
    //   Modal               inactive at start; overlays the others and re-presents nothing when it hides;
    //   NavigationDisabled  like Normal, but the back key passes over it and it is not resumed.
    enum class PanelShowType { Normal = 0, AlwaysShow = 1, EnabledButHidden = 2, Modal = 3, NavigationDisabled = 4 };
    ENGINE_NESTED_ENUM(PanelShowType, Normal, AlwaysShow, EnabledButHidden, Modal, NavigationDisabled)

    bool HideWithAnimation = false;
    PanelShowType panelShowType = PanelShowType::Normal;
    Quillforge::QFAudioItem appearSound;
    Quillforge::QFAudioItem disappearSound;
    template <class V>
    void Fields(V& v) {
        v("HideWithAnimation", HideWithAnimation);
        v("panelShowType", panelShowType);
        v("appearSound", appearSound);
        v("disappearSound", disappearSound);
    }

    bool isBeingPresented = false;          // from Show until it has finished hiding
    engine::Ref<engine::Animator> panelAnimator;  // the animator on the panel's own object, if any
    std::function<void()> hideAction;       // runs once when the panel has finished hiding

    // Presents the panel, or resumes it when it is presented and active already.
    void Show();
    // The same, with an action for when it has finished hiding (replacing an earlier one).
    void Show(std::function<void()> onHidden);
    void HideThenDo(std::function<void()> action);

    // Virtual operations, in slot order.
    void OnAnimationComplete(bool state) override;  // HideComplete, whatever the state
    void Awake() override;                          // caches the animator
    virtual void Hide();
    virtual void HideComplete();
    virtual void OnBackPressed();  // Hide
    virtual void OnShow() {}       // newly presented
    virtual void OnResume() {}     // presented again while still listed, or Show on a presented panel
    virtual void OnHide() {}       // finished hiding
    virtual void SetTexture() {}   // a camera stream has a new picture for this panel

    bool Is(PanelShowType t) const { return panelShowType == t; }

protected:
    PanelManager* Manager() const;
    // The animator that drives the close animation: present, with a controller.
    engine::Animator* CloseAnimator();
};

}  // namespace nookery
