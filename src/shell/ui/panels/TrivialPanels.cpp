// The four small panels of the shell.
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/panels/DisableUIPanel.h"
#include "src/shell/ui/panels/FadePanel.h"
#include "src/shell/ui/panels/FirstTimeShowPanel.h"
#include "src/shell/ui/panels/InputBlockerPanel.h"
#include "src/shell/ui/panels/PanelInputLock.h"

namespace nookery {

ENGINE_REGISTER(DisableUIPanel)
ENGINE_REGISTER(FadePanel)
ENGINE_REGISTER(InputBlockerPanel)
ENGINE_REGISTER(FirstTimeShowPanel)

void DisableUIPanel::OnShow() {
    Panel::OnShow();
    // An override in a derived panel has to call this OnShow, and OnHide likewise, or the lock and
    // its release no longer pair up.
    LockRoomCamera(true);
}

void DisableUIPanel::OnHide() {
    Panel::OnHide();
    LockRoomCamera(false);
}

void FadePanel::Awake() {
    Panel::Awake();
    // An image set in the data wins; otherwise the one on this object is used, if any.
    if (!image) image = GetComponent<engine::ui::Image>();
}

void FirstTimeShowPanel::Start() {
    // Markup tags in the text appear as plain characters.
    if (engine::ui::Text* t = text.get()) t->supportRichText = false;
}

}  // namespace nookery
