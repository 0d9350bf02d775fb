/*
 * Connects a component's term and arguments to whatever shows text on the same object. The setters
 * and OnEnable all end in Refresh, which looks the term up, fills it in and hands it on;
 * registration adds the refreshes for language changes.
 */
#include "engine/i18n/Localize.h"

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedTextTarget.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Localize)

void Localize::SetTerm(const std::string& key) {
    // Existing arguments are kept and fill the new term too.
    term = key;
    Refresh();
}

void Localize::SetTerm(const std::string& key, std::vector<std::string> args) {
    term = key;
    arguments = std::move(args);
    Refresh();
}

void Localize::SetArguments(std::vector<std::string> args) {
    arguments = std::move(args);
    Refresh();
}

void Localize::Refresh() {
    if (term.empty()) return;
    std::string t = Localization::Get(term);
    // Without arguments the pattern is not formatted, so any braces in it are shown as written.
    if (!arguments.empty()) t = Localization::FormatText(t, arguments);
    // Stored before it is handed on, so a listener that calls text() sees the new value.
    text_ = t;
    const std::string font = Localization::CurrentFont();
    if (gameObject())
        for (Component* c : gameObject()->components())
            if (auto* target = dynamic_cast<LocalizedTextTarget*>(c)) target->SetLocalizedText(text_, font);
    onLocalized.Invoke(text_);
}

void Localize::OnEnable() {
    detail::RegisterLocalize(this);
    Refresh();  // the language may have changed while it was off
}

void Localize::OnDisable() { detail::UnregisterLocalize(this); }
void Localize::OnDestroy() { detail::UnregisterLocalize(this); }

}  // namespace engine
