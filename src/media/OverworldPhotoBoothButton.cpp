/*
 * Takes a press on the photo-booth button through consent, camera permission and tutorial to the
 * booth. A press with stored consent starts the routine at once; otherwise the parent gate is set
 * up and shown, and the press ends there. The routine first waits for the permission, then decides
 * between the tutorial and the booth panel.
 */
#include "src/media/OverworldPhotoBoothButton.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/PermissionManager.h"
#include "src/media/PhotoBoothPanel.h"
#include "src/media/PhotoBoothPopupPanel.h"
#include "src/services/PanelLookup.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/tutorials/FTUController.h"

namespace nookery {

ENGINE_REGISTER(OverworldPhotoBoothButton)
ENGINE_METHOD(OverworldPhotoBoothButton, PhotoboothButtonPressed)

void OverworldPhotoBoothButton::PhotoboothButtonPressed() {
    if (PhotoBoothPopupPanel::PhotoBoothAccessPlayerAgrees()) {
        StartRoutine(ShowPhotoBoothCoroutine());
        return;
    }
    // The parent gate with destination PhotoBooth, no address, single chance off, no failure action; its
    // right answer shows the consent pop-up.
    ParentGatePanel* gate = FindPanel<ParentGatePanel>();
    if (!gate) {
        engine::Log::Error(this, "there is no parent gate; the photo booth stays closed");
        return;
    }
    // Each setting is written before Show, so nothing left from an earlier use of the gate applies
    // to this one.
    gate->destination = ParentGatePanel::Destination::PhotoBooth;
    gate->url.clear();
    gate->singleChanceEnabled = false;
    gate->onFail = nullptr;
    gate->Show();
}

void OverworldPhotoBoothButton::HandleShowPhotoBoothButtonPress() { StartRoutine(ShowPhotoBoothCoroutine()); }

engine::Routine OverworldPhotoBoothButton::ShowPhotoBoothCoroutine() {
    co_await GetPermissions();
    FTUController* ftu = FTUController::IfAvailable();
    // The booth opens directly when there is no tutorial controller, when its tutorial is done, or
    // while a tutorial is already running. Only otherwise is the tutorial started.
    if (!ftu || ftu->GetIsFTUComplete(FTUType::Photobooth) || ftu->isFTUActive()) {
        if (auto* booth = FindPanel<PhotoBoothPanel>()) booth->Show();  // the other panels stay
    } else {
        ftu->StartFTU(FTUType::Photobooth);
    }
}

engine::Routine OverworldPhotoBoothButton::GetPermissions() {
    bool granted = PermissionManager::HasPermission(kCameraPermission);
    engine::Log::Info(std::string("Android Requesting Camera permission?  ") + (granted ? "True" : "False"));
    if (!granted) PermissionManager::RequestPermission(kCameraPermission);
    // The request does not return an answer here; the permission is polled from the next frame on.
    // If it is never granted, the routine stays here and the booth does not open.
    co_await engine::NextFrame{};
    co_await engine::Until([] { return PermissionManager::HasPermission(kCameraPermission); });
}

}  // namespace nookery
