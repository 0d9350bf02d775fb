/*
 * Takes a panel from shown to hidden and tells the panel manager on the way. Show activates the
 * object before the manager stacks it. Hide takes it off the active list at once, but the object
 * may stay active until its close animation reports back; both ways end in HideComplete.
 */
#include "src/shell/ui/panels/Panel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/panels/PanelManager.h"

namespace nookery {

ENGINE_REGISTER(Panel)
// What buttons bind to by name.
ENGINE_METHOD(Panel, Hide)
ENGINE_METHOD(Panel, OnBackPressed)
static const bool kShowBound = engine::MethodRegistry::Register(
    engine::TypeOf<Panel>(), "Show", [](engine::Object& o, const engine::MethodArg&) { static_cast<Panel&>(o).Show(); });

namespace {
void PlayItem(const Quillforge::QFAudioItem& item) {
    if (item.HasAudio()) item.Play();
}
}  // namespace

PanelManager* Panel::Manager() const { return PanelManager::Instance(); }

void Panel::Awake() {
    if (!panelAnimator) panelAnimator = GetComponent<engine::Animator>();
}

// Null for an animator that is inactive or has no controller: it would never leave the close
// state, so Hide would wait for a HideComplete that never comes.
engine::Animator* Panel::CloseAnimator() {
    if (!panelAnimator) panelAnimator = GetComponent<engine::Animator>();
    engine::Animator* a = panelAnimator.get();
    return a && a->HasController() && a->isActiveAndEnabled() ? a : nullptr;
}

void Panel::Show() {
    // A covered panel is still being presented but inactive, so a direct Show presents it anew,
    // with sound and OnShow.
    if (!isBeingPresented || !gameObject()->activeSelf()) {
        isBeingPresented = true;
        gameObject()->SetActive(true);
        if (PanelManager* m = Manager()) m->ShowPanelInternal(this);
        PlayItem(appearSound);
        OnShow();
    } else {
        OnResume();
    }
}

void Panel::Show(std::function<void()> onHidden) {
    hideAction = std::move(onHidden);
    Show();
}

void Panel::HideThenDo(std::function<void()> action) {
    hideAction = std::move(action);
    Hide();
}

void Panel::Hide() {
    if (Is(PanelShowType::AlwaysShow)) return;
    if (PanelManager* m = Manager()) m->RemoveActivePanel(this);
    if (gameObject()->activeInHierarchy()) {
        PlayItem(disappearSound);
        if (HideWithAnimation)
            if (engine::Animator* a = CloseAnimator()) {
                a->SetTrigger("Close");
                return;
            }
    }
    HideComplete();
}

void Panel::HideComplete() {
    gameObject()->SetActive(false);
    isBeingPresented = false;
    if (hideAction) {
        // Moved out and cleared before the call, so an action that shows this panel again can
        // store a new one.
        auto action = std::move(hideAction);
        hideAction = nullptr;
        action();
    }
    if (PanelManager* m = Manager()) m->PanelDidHide(this);
    OnHide();
}

void Panel::OnBackPressed() { Hide(); }

void Panel::OnAnimationComplete(bool) { HideComplete(); }

}  // namespace nookery
