/*
 * Turns the number of a picked language into a change of the game's language and brings the texts,
 * the theatre and the toggle buttons up to date with it. The panel keeps no copy of the current
 * language: OnShow reads it back from the localization and marks the buttons by it.
 */
#include "src/shell/ui/panels/LanguageModalPanel.h"

#include "engine/base/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/media/TheatreRoomPanel.h"
#include "src/services/PanelLookup.h"

namespace nookery {

ENGINE_REGISTER(LanguageModalPanel)
ENGINE_METHOD(LanguageModalPanel, LanguageSelected)

namespace {
// Bounds both the search by code and the check on incoming numbers, so the Language values must
// run from 0 to 18 without a gap.
constexpr int kLanguages = 19;
}

LanguageModalPanel::Language LanguageModalPanel::CurrentLanguage() {
    const std::string& code = engine::Localization::CurrentLanguage();
    for (int i = 0; i < kLanguages; ++i)
        if (LanguageCode(static_cast<Language>(i)) == code) return static_cast<Language>(i);
    return Language::English;
}

void LanguageModalPanel::LanguageSelected(int language) {
    if (language < 0 || language >= kLanguages) {
        engine::Log::Error(this, "there is no language {}; the language stays {}", language,
                           engine::Localization::CurrentLanguage());
        return;
    }
    auto chosen = static_cast<Language>(language);
    // Must come before the refresh, which would otherwise put the old language's texts up again.
    engine::Localization::SetCurrentLanguage(LanguageCode(chosen));
    engine::Localization::RefreshAll();
    if (TheatreRoomPanel* theatre = FindPanel<TheatreRoomPanel>()) theatre->ResetVideosLoaded();
    engine::Log::Info("Changed to " + std::string(engine::EnumName(chosen)));
    for (auto& b : languageButtons)
        if (I2ToggleButton* button = b.get()) button->LanguageChanged(chosen);
}

void LanguageModalPanel::OnShow() {
    Language now = CurrentLanguage();
    for (auto& b : languageButtons)
        if (I2ToggleButton* button = b.get()) button->LanguageChanged(now);
}

}  // namespace nookery
