/*
 * Guards the theatre with one stored yes or no, and collects that answer. OpenTheatre reads it: a
 * yes shows the theatre at once, anything else goes to the parent gate, whose success action shows
 * this panel. The page buttons each set a flag, and UpdateAgreeClickable turns the flags into
 * ticks and the state of the agree button. Agreeing stores the answer and a destination, which
 * OnHide acts on.
 */
#include "src/shell/ui/panels/PrivacyPolicyAgreePanel.h"

#include "engine/base/Log.h"
#include "engine/device/OpenURL.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/media/TheatreRoomPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/shell/ui/panels/PolicyPlainTextPanel.h"
#include "src/shell/ui/panels/WebPageSettings.h"

namespace nookery {

ENGINE_REGISTER(PrivacyPolicyAgreePanel)
ENGINE_METHOD(PrivacyPolicyAgreePanel, AgreeButtonPressed)
ENGINE_METHOD(PrivacyPolicyAgreePanel, DisagreeButtonPressed)
ENGINE_METHOD(PrivacyPolicyAgreePanel, PrivacyPolicyButtonPressed)
ENGINE_METHOD(PrivacyPolicyAgreePanel, TOSButtonPressed)
ENGINE_METHOD(PrivacyPolicyAgreePanel, UpdateAgreeClickable)

namespace {
// Opens the page, or, with no browser to open it, the game's own copy of the text.
void OpenPolicy(const std::string& address, PolicyPlainTextPanel::PolicyTypeToShow type) {
    if (engine::OpenURL(address)) return;
    engine::Log::Error("PrivacyPolicyAgreePanel: the page {} did not open; showing the text in the game", address);
    PanelManager* pm = PanelManager::IfAvailable();
    // With no panel manager or no text panel, nothing opens beyond the logged error.
    if (auto* text = pm ? pm->GetPanel<PolicyPlainTextPanel>() : nullptr) text->Initialize(type);
}
}  // namespace

bool PrivacyPolicyAgreePanel::PrivacyPolicyPlayerAgrees() {
    // A missing answer and a stored refusal both read as false, so either one leads OpenTheatre to
    // the gate.
    return Quillforge::QFPlayerPrefs::GetBool(PRIVACY_POLICY_PLAYER_AGREES, false);
}

void PrivacyPolicyAgreePanel::OpenTheatre() {
    PanelManager* pm = PanelManager::IfAvailable();
    if (!pm) return;
    if (PrivacyPolicyPlayerAgrees()) {
        pm->ShowPanel<TheatreRoomPanel>();
        return;
    }
    auto* gate = pm->GetPanel<ParentGatePanel>();
    if (!gate) {
        engine::Log::Error("PrivacyPolicyAgreePanel: no parent gate; the theatre stays closed until a grown-up agrees");
        return;
    }
    // This Initialize overload takes no single chance argument, so the flag is set by hand;
    // otherwise a value left by an earlier caller could still apply.
    gate->singleChanceEnabled = false;
    gate->Initialize([] {
        // Runs later, after a correct answer, so the manager is looked up again instead of
        // captured.
        if (PanelManager* m = PanelManager::IfAvailable()) m->ShowPanel<PrivacyPolicyAgreePanel>();
    });
}

void PrivacyPolicyAgreePanel::OnShow() {
    // Clears what the last visit left. Without it, agreeing once, reopening and then disagreeing
    // would still find Theatre in OnHide.
    destination = Destination::Close;
    hasPressedPrivacyPolicy = hasPressedTOS = false;
    UpdateAgreeClickable();
    Panel::OnShow();
}

void PrivacyPolicyAgreePanel::UpdateAgreeClickable() {
    if (auto* t = TOSHasReadTick.get()) t->SetActive(hasPressedTOS);
    if (auto* t = PrivacyPolicyHasReadTick.get()) t->SetActive(hasPressedPrivacyPolicy);
    // One opened page is enough. With only the terms opened, their tick shows, the policy's stays
    // off and the agree button becomes active.
    bool any = hasPressedTOS || hasPressedPrivacyPolicy;
    PushButton* agree = agreeButton.get();
    if (!agree) return;
    // The colour goes on the animator's object when the button has one, else on the button's own.
    engine::GameObject* holder = agree->buttonAnimator ? agree->buttonAnimator->gameObject() : agree->gameObject();
    if (auto* img = holder->GetComponent<engine::ui::Image>()) img->color = any ? activeButtonColor : inactiveButtonColor;
    agree->SetInteractable(any);
}

void PrivacyPolicyAgreePanel::PrivacyPolicyButtonPressed() {
    OpenPolicy(WebPageSettings::Get().privacyPolicy, PolicyPlainTextPanel::PolicyTypeToShow::PrivacyPolicy);
    // Set whether the web page or the in-game copy was used, so a device with no browser can still
    // reach agreement.
    hasPressedPrivacyPolicy = true;
    UpdateAgreeClickable();
}

void PrivacyPolicyAgreePanel::TOSButtonPressed() {
    OpenPolicy(WebPageSettings::Get().termsOfService, PolicyPlainTextPanel::PolicyTypeToShow::TermsOfService);
    hasPressedTOS = true;
    UpdateAgreeClickable();
}

void PrivacyPolicyAgreePanel::AgreeButtonPressed() {
    if (!hasPressedTOS && !hasPressedPrivacyPolicy) return;  // greyed out: a page must be opened first
    // Destination and answer are both set before Hide, because OnHide reads the destination.
    destination = Destination::Theatre;
    Quillforge::QFPlayerPrefs::SetBool(PRIVACY_POLICY_PLAYER_AGREES, true);
    Hide();
}

void PrivacyPolicyAgreePanel::DisagreeButtonPressed() {
    Quillforge::QFPlayerPrefs::SetBool(PRIVACY_POLICY_PLAYER_AGREES, false);
    Hide();
}

void PrivacyPolicyAgreePanel::OnHide() {
    Panel::OnHide();
    if (destination == Destination::Theatre)
        if (PanelManager* pm = PanelManager::IfAvailable()) pm->ShowPanel<TheatreRoomPanel>();
}

}  // namespace nookery
