/*
 * Registers the kit's panel classes so that scene text can create them by type name.
 */
#include "UITestKit.h"

namespace uikit {
ENGINE_REGISTER_INLINE(NotePanel)
ENGINE_REGISTER_INLINE(HudPanel)
ENGINE_REGISTER_INLINE(SettingsTestPanel)
ENGINE_REGISTER_INLINE(SettingsTestPanelChild)
ENGINE_REGISTER_INLINE(PopupTestPanel)
ENGINE_REGISTER_INLINE(BarTestPanel)
}  // namespace uikit
