/*
 * Keeps one application's language, term table and list of enabled localised texts in a service,
 * which the static Localization calls read and change. Term files are read on the first lookup and
 * stored as one text per language index, so a lookup is a map search followed by a subscript. A
 * language change runs in a fixed order: state, stored preference, font library, enabled texts,
 * then the event. Lookup and formatting failures are logged once per key or pattern and still give
 * a text to show.
 */
#include "engine/i18n/Localization.h"

#include "engine/art/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/i18n/Csv.h"
#include "engine/i18n/Localize.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

const char* kTermsFolder = "i18n";

// Per application: the language, the terms, the fonts and the enabled localised texts.
class LocalizationService : public Service {
public:
    // The language chosen before, else the device's.
    LocalizationService() : current(Localization::DeviceLanguage()) {
        std::string stored = PlayerPrefs::Store().GetString(Localization::kLanguageKey);
        if (!stored.empty()) {
            // A stored code that is no longer in the table is reported and left in the store; the
            // device's language stays in use.
            if (FindLanguage(stored)) current = stored;
            else Log::Error("Localization: the stored language \"{}\" is not one of the game's; using \"{}\"",
                            stored, current);
        }
        FontLibrary::SetLanguage(current);
    }

    std::string current;
    Event<const std::string&> changed;
    bool termsLoaded = false;
    std::unordered_map<std::string, std::vector<std::string>> terms;  // key -> text by language index
    std::set<std::string> reported;                                   // keys and patterns logged once
    std::vector<Ref<Localize>> targets;

    void EnsureTerms() {
        if (termsLoaded) return;
        // Set before reading, so a missing folder or a bad table is not tried again on every
        // lookup. Only ReloadTerms clears it.
        termsLoaded = true;
        auto files = Resources::ListFiles(kTermsFolder, ".csv");
        if (files.empty()) Log::Warning("Localization: no term tables (*.csv) in {}",
                                        Resources::FullPath(kTermsFolder));
        for (auto& f : files)
            if (auto text = Resources::ReadText(f)) Load(*text, Resources::FullPath(f));
    }

    // Adds one table to the terms. Parse problems are logged but do not stop the load; an empty
    // table or a wrong first header cell leaves the terms untouched.
    void Load(std::string_view csv, const std::string& source) {
        CsvDocument doc = ParseCsv(csv);
        for (auto& p : doc.problems) Log::Error("{}: {}", source, p);
        if (doc.rows.empty()) {
            Log::Error("{}: the term table is empty", source);
            return;
        }
        const auto& header = doc.rows[0];
        std::string first = header.empty() ? "" : header[0];
        std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return std::tolower(c); });
        if (first != "key") {
            Log::Error("{}: the first column of the header must be \"Key\"; the table is skipped", source);
            return;
        }
        // Maps file columns to language indexes, so columns may come in any order. With the header
        // "Key,fr,xx,en" it holds -1, 2, -1, 0, and cells under -1 are dropped.
        std::vector<int> column(header.size(), -1);  // column -> language index
        for (size_t c = 1; c < header.size(); ++c) {
            if (const LanguageInfo* l = FindLanguage(header[c]))
                column[c] = l->index;
            else
                Log::Warning("{}: column \"{}\" is not a language code; it is ignored", source, header[c]);
        }
        const size_t languages = Languages().size();
        for (size_t r = 1; r < doc.rows.size(); ++r) {
            const auto& row = doc.rows[r];
            std::string where = source + " line " + std::to_string(doc.lines[r]);
            if (row.empty() || row[0].empty()) {
                // A row of nothing but empty cells, such as ",,,", is passed over silently; only
                // one that would lose text is reported.
                if (std::any_of(row.begin(), row.end(), [](auto& s) { return !s.empty(); }))
                    Log::Error("{}: a row without a key is ignored", where);
                continue;
            }
            if (row.size() > header.size())
                Log::Warning("{}: more fields than the header has columns; the extra ones are ignored", where);
            // Sized for all languages, not just those in this file, because Get subscripts it
            // without a range check. Languages without a cell keep an empty text.
            std::vector<std::string> texts(languages);
            for (size_t c = 1; c < row.size() && c < header.size(); ++c)
                if (column[c] >= 0) texts[static_cast<size_t>(column[c])] = row[c];
            auto [it, inserted] = terms.try_emplace(row[0], texts);
            if (!inserted) {
                Log::Warning("{}: term \"{}\" was defined before; this definition replaces it", where, row[0]);
                // The whole term is replaced, not merged: if the earlier row had French and this
                // one has only English, the French text is gone.
                it->second = std::move(texts);
            }
        }
    }


    void RefreshTargets() {
        // Works on a copy because a refresh runs listeners that may enable or disable other
        // Localize components, and that changes the list. One enabled meanwhile is not in the copy
        // but refreshes itself in OnEnable.
        auto snapshot = targets;
        for (auto& t : snapshot)
            if (Localize* l = t.get()) World::SafeCall(l, "Localize", [l] { l->Refresh(); });
        // Drops entries whose component no longer exists.
        std::erase_if(targets, [](const Ref<Localize>& r) { return !r; });
    }
};

LocalizationService& S() { return Application::GetService<LocalizationService>(); }

}  // namespace

// ---- language ----

const std::string& Localization::CurrentLanguage() { return S().current; }

const LanguageInfo& Localization::CurrentLanguageInfo() {
    const LanguageInfo* l = FindLanguage(S().current);
    return l ? *l : Languages().front();
}

bool Localization::SetCurrentLanguage(const std::string& code) {
    if (!FindLanguage(code)) {
        Log::Error("Localization: \"{}\" is not one of the game's language codes; the language stays \"{}\"",
                   code, S().current);
        return false;
    }
    // Choosing the current language again succeeds without saving, refreshing or raising the
    // event.
    if (S().current == code) return true;
    // Must come before the refresh, since each text asks for the current language and its font
    // again.
    S().current = code;
    PrefsStore& store = PlayerPrefs::Store();
    store.SetString(kLanguageKey, code);
    store.Save();
    FontLibrary::SetLanguage(code);  // text drawn without a language of its own follows the game's
    S().RefreshTargets();
    // Raised last, so listeners find the enabled texts already translated.
    S().changed.Invoke(code);
    return true;
}

std::string Localization::DeviceLanguage() {
    // The first variable that names a real locale decides, even if that locale is unsupported and
    // ends up as English; later ones are then not consulted.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string value = v;
        // "fr_CA:en" is cut to "fr_CA"; only the first choice in the list is used.
        value = value.substr(0, value.find(':'));  // LANGUAGE is a list
        if (value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) continue;
        return LanguageForLocale(value);
    }
    return kEnglish;
}

Event<const std::string&>& Localization::languageChanged() { return S().changed; }

// ---- terms ----

std::string Localization::Get(const std::string& key) { return Get(key, S().current); }

// Tries the asked language, then English, then gives back the key itself. An unknown language code
// goes straight to English. A term with only French text, asked for in German, therefore shows its
// key.
std::string Localization::Get(const std::string& key, const std::string& languageCode) {
    auto& s = S();
    s.EnsureTerms();
    auto it = s.terms.find(key);
    const LanguageInfo* lang = FindLanguage(languageCode);
    if (it != s.terms.end()) {
        const auto& texts = it->second;
        if (lang && !texts[static_cast<size_t>(lang->index)].empty()) return texts[static_cast<size_t>(lang->index)];
        if (!texts[0].empty()) return texts[0];  // English
    }
    // The prefix keeps keys apart from format patterns in the shared set; insert reports true only
    // the first time, which limits the log to one line per key.
    if (s.reported.insert("term:" + key).second)
        Log::Warning("Localization: missing term \"{}\"{}; the key is shown instead",
                     key, (it != s.terms.end() ? " (it has no English text)" : ""));
    return key;
}

// True as soon as a row defines the key, even if all its texts are empty.
bool Localization::HasTerm(const std::string& key) {
    S().EnsureTerms();
    return S().terms.count(key) > 0;
}

// Every argument is a string here, so a pattern with a number format such as "{0:d}" fails, as
// does "{1}" with a single argument. The text then comes back unfilled.
std::string Localization::FormatText(const std::string& text, const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (auto& a : args) store.push_back(a);
    try {
        return fmt::vformat(text, store);
    } catch (const fmt::format_error& e) {
        ReportFormatError(text, e.what());
        return text;
    }
}

void Localization::ReportFormatError(const std::string& text, const char* what) {
    if (S().reported.insert("format:" + text).second)
        Log::Error("Localization: cannot fill in \"{}\": {}; it is shown as it is", text, what);
}

void Localization::LoadTerms(std::string_view csv, const std::string& source) {
    // The files are read first, so that the added text replaces their definitions and not the
    // other way round.
    S().EnsureTerms();
    S().Load(csv, source);
}

// Also drops terms added through LoadTerms, and lets missing keys be logged again. Texts on screen
// keep their old wording until they are refreshed.
void Localization::ReloadTerms() {
    S().terms.clear();
    S().reported.clear();
    S().termsLoaded = false;
}

std::vector<std::string> Localization::TermKeys() {
    S().EnsureTerms();
    std::vector<std::string> keys;
    for (auto& [k, v] : S().terms) keys.push_back(k);
    // The map has no order of its own; sorting gives a stable list.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// ---- fonts ----

std::string Localization::FontFor(const std::string& languageCode) {
    // The art module's font table decides which font shows which language.
    return FontLibrary::ForLanguage(languageCode).font;
}

// ---- texts ----

void Localization::RefreshAll() { S().RefreshTargets(); }

namespace detail {
void RegisterLocalize(Localize* l) {
    auto& t = S().targets;
    // Checked first, so that registering twice does not refresh a component twice.
    if (std::find(t.begin(), t.end(), l) == t.end()) t.push_back(l);
}
void UnregisterLocalize(Localize* l) {
    // Uses the lookup that can return null: without a service there is no list to leave. Calling
    // it twice for one component does no harm, as the second call finds nothing to erase.
    if (auto* s = Application::TryGetService<LocalizationService>())
        std::erase_if(s->targets, [l](const Ref<Localize>& r) { return !r || r.get() == l; });
}
}  // namespace detail

}  // namespace engine
