// The HUD buttons that lead past the parent gate.
#include "engine/reflect/Methods.h"
#include "src/shell/ui/hud/OverworldHUDPanel.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/shell/ui/panels/WebPageSettings.h"

namespace nookery {

// Makes the handlers known by name, as a button's onClickActions refer to their method by a
// string; renaming one means changing the scene files too.
ENGINE_METHOD(OverworldHUDPanel, SettingsButtonPressed)
ENGINE_METHOD(OverworldHUDPanel, PrivacyPolicyButtonPressed)
ENGINE_METHOD(RoomHUDPanel, SettingsButtonPressed)
ENGINE_METHOD(RoomHUDPanel, PrivacyPolicyButtonPressed)

void OverworldHUDPanel::SettingsButtonPressed() { ParentGatePanel::Request(ParentGatePanel::Destination::Settings); }
// The page is read from the settings at each press, so nothing is kept here.
void OverworldHUDPanel::PrivacyPolicyButtonPressed() {
    ParentGatePanel::Request(ParentGatePanel::Destination::URL, WebPageSettings::Get().privacyPolicy);
}
// Both displays send the same requests, so a changed destination has to be changed in each.
void RoomHUDPanel::SettingsButtonPressed() { ParentGatePanel::Request(ParentGatePanel::Destination::Settings); }
void RoomHUDPanel::PrivacyPolicyButtonPressed() {
    ParentGatePanel::Request(ParentGatePanel::Destination::URL, WebPageSettings::Get().privacyPolicy);
}

}  // namespace nookery
