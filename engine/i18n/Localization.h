#pragma once
// Localisation: the current language, term lookup with "{0}"-style arguments, the font for each
// language, and the refresh of every localised text when the language changes.
//
// Terms come from every CSV file in assets/i18n/ (header "Key,en,es-ES,fr,..."; one column per language
// code, any order, any subset), read on first use. A missing term shows its key (one log line per key);
// an empty translation falls back to English. Which font shows a language is the art module's font table
// (assets/settings/Fonts.json, engine/art/FontLibrary).
//
//   Localization::SetCurrentLanguage("fr");
//   text = Localization::Format("Settings/ParentGateMessage", colourName, shapeName);
#include <fmt/args.h>
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/Languages.h"
#include "engine/object/Event.h"

namespace engine {

class Localization {
public:
    // ---- Language ----
    // At start: the language chosen last (kept in the engine's preference store under kLanguageKey), else
    // the device's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) when supported, else English.
    static constexpr const char* kLanguageKey = "Language";
    static const std::string& CurrentLanguage();
    static const LanguageInfo& CurrentLanguageInfo();
    // Unknown codes log and change nothing. A different language is stored at once, then the texts are
    // refreshed and languageChanged is raised.
    static bool SetCurrentLanguage(const std::string& code);
    static std::string DeviceLanguage();
    static Event<const std::string&>& languageChanged();

    // ---- Terms ----
    static std::string Get(const std::string& key);  // in the current language
    static std::string Get(const std::string& key, const std::string& languageCode);
    static bool HasTerm(const std::string& key);
    // The term with its "{0}", "{1}" ... filled in (fmt syntax); a bad pattern logs and shows unfilled.
    template <class... Args>
    static std::string Format(const std::string& key, const Args&... args) {
        return FormatText(Get(key), args...);
    }
    template <class... Args>
    static std::string FormatText(const std::string& text, const Args&... args) {
        try {
            return fmt::format(fmt::runtime(text), args...);
        } catch (const fmt::format_error& e) {
            ReportFormatError(text, e.what());
            return text;
        }
    }
    static std::string FormatText(const std::string& text, const std::vector<std::string>& args);

    // Adds terms from CSV text (tests, downloaded tables); `source` names it in messages. Later
    // definitions of a key replace earlier ones.
    static void LoadTerms(std::string_view csv, const std::string& source);
    static void ReloadTerms();  // forgets all terms; assets/i18n/ is read again on next use
    static std::vector<std::string> TermKeys();

    // ---- Fonts ----
    static std::string FontFor(const std::string& languageCode);
    static std::string CurrentFont() { return FontFor(CurrentLanguage()); }

    // ---- Localised texts ----
    // Every enabled Localize component reads its term again (also done on a language change).
    static void RefreshAll();

private:
    static void ReportFormatError(const std::string& text, const char* what);
};

class Localize;
namespace detail {
// Localize components enter and leave the refresh list as they are enabled and disabled.
void RegisterLocalize(Localize* l);
void UnregisterLocalize(Localize* l);
}  // namespace detail

}  // namespace engine
