// The room HUD's roster button.
#include "engine/reflect/Methods.h"
#include "src/characters/CharacterTraversalPanel.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/tutorials/FTUController.h"

namespace nookery {
// Registering both methods by name lets data-bound buttons call them.
ENGINE_METHOD(RoomHUDPanel, CharacterTraversalButtonPressed)
ENGINE_METHOD(RoomHUDPanel, HideTraversalFeature)

namespace {
// Null when there is no panel manager; Showing accepts that null, so callers need no test of their
// own.
CharacterTraversalPanel* Roster() {
    return PanelManager::Available() ? PanelManager::Instance()->GetPanel<CharacterTraversalPanel>() : nullptr;
}
bool Showing(CharacterTraversalPanel* p) { return p && p->gameObject()->activeInHierarchy() && p->enabled(); }
}  // namespace

void RoomHUDPanel::CharacterTraversalButtonPressed() {
    // Without a room manager the room counts as Kitchen, so the press carries on past the
    // overworld test.
    RoomNames room = RoomManager::Available() ? RoomManager::Instance()->GetRoom() : RoomNames::Kitchen;
    if (room == RoomNames::Overworld) return;  // visitors come into rooms only
    if (FTUController::Available()) {
        FTUController* ftu = FTUController::Instance();
        // A tutorial the controller does not hold cannot run, so it does not keep the roster shut.
        if (!ftu->isFTUActive() && ftu->GetFTU(FTUType::Traversal) && !ftu->GetIsFTUComplete(FTUType::Traversal) &&
            room != RoomNames::FairyGarden) {
            // The tutorial takes over this press, and the roster is not opened here. In the
            // FairyGarden, or while another tutorial is active, the press goes straight to the
            // roster instead.
            ftu->StartFTU(FTUType::Traversal);
            return;
        }
    }
    CharacterTraversalPanel* roster = Roster();
    if (Showing(roster)) {
        roster->Hide();
        roster->PlayHideSound();
        return;
    }
    if (!PanelManager::Available()) return;
    PanelManager::Instance()->ShowPanel<CharacterTraversalPanel>();
    // The event is sent only once the roster tutorial is complete, so earlier openings are not
    // reported.
    if (FTUController::Available() && FTUController::Instance()->GetIsFTUComplete(FTUType::Traversal) &&
        Quillforge::QFAnalyticsManager::Available())
        Quillforge::QFAnalyticsManager::Instance()->SendTraversalPanelOpenedEvent(RoomName(room));
}

void RoomHUDPanel::HideTraversalFeature() {
    CharacterTraversalPanel* roster = Roster();
    // A roster that is not showing makes this a no-op, so the hide sound never plays without a
    // roster to close.
    if (!Showing(roster)) return;
    roster->Hide();
    roster->PlayHideSound();
}

}  // namespace nookery
