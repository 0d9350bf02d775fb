/*
 * Stores the player's answer about the photo booth as two preference flags and, on agreement,
 * starts the booth routine on the overworld button. Each answer writes both flags, so they are not
 * left both true. With neither stored, both read as false.
 */
#include "src/media/PhotoBoothPopupPanel.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/media/OverworldPhotoBoothButton.h"

namespace nookery {

using Quillforge::QFPlayerPrefs;

ENGINE_REGISTER(PhotoBoothPopupPanel)
ENGINE_METHOD(PhotoBoothPopupPanel, AgreeButtonPressed)
ENGINE_METHOD(PhotoBoothPopupPanel, DisagreeButtonPressed)

bool PhotoBoothPopupPanel::PhotoBoothAccessPlayerAgrees() { return QFPlayerPrefs::GetBool(kAgreesKey, false); }

bool PhotoBoothPopupPanel::PhotoBoothAccessPlayerDisagrees() { return QFPlayerPrefs::GetBool(kDisagreesKey, false); }

void PhotoBoothPopupPanel::AgreeButtonPressed() {
    // The opposite flag is cleared first, so the two are not both true even between the writes.
    QFPlayerPrefs::SetBool(kDisagreesKey, false);
    QFPlayerPrefs::SetBool(kAgreesKey, true);
    // The button under the overworld HUD panel.
    if (auto* button = engine::FindObjectOfType<OverworldPhotoBoothButton>(true))
        button->StartRoutine(button->ShowPhotoBoothCoroutine());
    Hide();
}

void PhotoBoothPopupPanel::DisagreeButtonPressed() {
    QFPlayerPrefs::SetBool(kDisagreesKey, true);
    QFPlayerPrefs::SetBool(kAgreesKey, false);
    Hide();
}

}  // namespace nookery
