/*
 * Treats a press and a release on the same object as a tap. The press remembers the object under
 * the pointer; the release acts only if it finds that object again, and forgets it either way.
 */
#include "src/shell/events/OpenPanelEvent.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/services/PanelLookup.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUHandPanel.h"

namespace nookery {
ENGINE_REGISTER(OpenPanelEvent)

namespace {
engine::GameObject* UnderPointer(const engine::ui::PointerEventData& e) {
    return e.pointerCurrentRaycast.gameObject.get();
}
}  // namespace

void OpenPanelEvent::OnPointerDown(engine::ui::PointerEventData& eventData) {
    selectedObject = UnderPointer(eventData);
}

void OpenPanelEvent::OnPointerUp(engine::ui::PointerEventData& eventData) {
    engine::GameObject* released = UnderPointer(eventData);
    // Without the first test, a press and release over nothing would compare equal and count as a
    // tap.
    if (released && released == selectedObject.get()) {
        if (secondaryFunction) {
            if (auto* hand = FindPanel<FTUHandPanel>()) hand->Hide();
            if (auto* challenges = ChallengeManager::IfAvailable()) challenges->TryBeginUnboxing(false);
            // Used up by one tap, so the next one opens the panel.
            secondaryFunction = false;
        } else if (PanelManager::Available()) {
            if (Panel* panel = PanelManager::Instance()->GetPanel(panelName)) panel->Show();
        }
    }
    selectedObject = nullptr;
}

}  // namespace nookery
