/*
 * Announces the start of edit mode whenever the panel is shown, after the base panel's handling,
 * and switches its scrolling if a scroll rect is set.
 */
#include "src/decorating/MetagameObjectPlacementPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(MetagameObjectPlacementPanel)

void MetagameObjectPlacementPanel::OnShow() {
    Panel::OnShow();
    onEditModeStarted.Invoke();
}

void MetagameObjectPlacementPanel::SetScrollRectMovementEnabled(bool enabled) {
    if (scrollRect) scrollRect->SetEnabled(enabled);
}

}  // namespace nookery
