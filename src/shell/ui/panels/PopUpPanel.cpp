/*
 * Shows or hides one panel together with the album's back button and a sound, which is skipped
 * when its name is empty.
 */
#include "src/shell/ui/panels/PopUpPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {

ENGINE_REGISTER(PopUpPanel)
ENGINE_METHOD(PopUpPanel, Open)
ENGINE_METHOD(PopUpPanel, Close)

void PopUpPanel::Open() {
    if (!openPolaroidSound.empty()) Quillforge::QFAudioManager::Play(openPolaroidSound, audiobankName, false, 1.0f, 0.1f);
    if (auto* b = albumBackButton.get()) b->SetActive(false);
    Show();
}

void PopUpPanel::Close() {
    if (!closePolaroidSound.empty()) Quillforge::QFAudioManager::Play(closePolaroidSound, audiobankName, false, 1.0f, 0.1f);
    // The button comes back here, not in an OnHide, so an Open has to be ended by Close.
    if (auto* b = albumBackButton.get()) b->SetActive(true);
    Hide();
}

}  // namespace nookery
