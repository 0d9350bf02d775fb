/*
 * Turns button calls into language changes and keeps a label in step with the current language.
 * The stepping methods and SetLanguage don't touch the label: the languageChanged handler,
 * subscribed while the component is enabled, rewrites it.
 */
#include "engine/ui/LanguageSwitch.h"

#include "engine/i18n/Localization.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace engine::ui {

ENGINE_REGISTER(LanguageSwitch)
ENGINE_METHOD(LanguageSwitch, Next)
ENGINE_METHOD(LanguageSwitch, Previous)
ENGINE_METHOD(LanguageSwitch, SetLanguage)

void LanguageSwitch::Next() { Step(1); }
void LanguageSwitch::Previous() { Step(-1); }

void LanguageSwitch::Step(int by) {
    const auto& list = Languages();
    if (list.empty()) return;
    int n = static_cast<int>(list.size());
    int at = Localization::CurrentLanguageInfo().index;
    // Adding n before the second % keeps a backward step in range: with n = 3, at = 0 and by = -1,
    // (-1 + 3) % 3 gives 2.
    int next = ((at + by) % n + n) % n;
    Localization::SetCurrentLanguage(list[static_cast<size_t>(next)].code);
}

void LanguageSwitch::SetLanguage(std::string code) { Localization::SetCurrentLanguage(code); }

void LanguageSwitch::ShowName() {
    if (Text* t = nameText.get()) t->text = Localization::CurrentLanguageInfo().nativeName;
}

// Also shows the name at once, since a change made while disabled reached no handler here.
void LanguageSwitch::OnEnable() {
    token_ = Localization::languageChanged().AddOwned(this, [this](const std::string&) { ShowName(); });
    ShowName();
}

void LanguageSwitch::OnDisable() { Localization::languageChanged().Remove(token_); }

}  // namespace engine::ui
