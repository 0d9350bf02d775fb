#pragma once
// The fonts text is drawn with: found among the installed fonts by file name, chosen per language
// (language code -> font and face index), with a fallback chain so a character the chosen font lacks is
// drawn with the next font that has it, and a colour emoji font for emoji. The table comes from
// assets/settings/Fonts.json (a built-in copy of the same table when the file is missing).
// A font missing on the machine is logged once and skipped; with no font at all, text draws nothing.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct _TTF_Font;

namespace engine {

struct FontChoice {
    std::string font;  // a name from the table's "fonts"
    int face = 0;      // face index inside a font collection (.ttc)
    bool operator==(const FontChoice&) const = default;
};

class FontLibrary {
public:
    // The language used by text that names none (the i18n module sets it).
    static void SetLanguage(const std::string& code);
    static const std::string& Language();
    // The font for a language code: exact, then ignoring case, then its base ("pt-BR" -> "pt"), else
    // the table's default.
    static FontChoice ForLanguage(const std::string& code);
    // Codes with their own entry in the table.
    static std::vector<std::string> Languages();
    // The file found for a font of the table ("" when it is not installed).
    static std::string FindFile(const std::string& font, bool bold = false);
    static bool HasEmojiFont();

    // Rereads the table and forgets open fonts and found files.
    static void Reload();
    // Uses this table instead of the settings file (tests, tools); `source` names it in log lines.
    static void Configure(const nlohmann::json& table, const std::string& source);

    // For the text and emoji rasterisers: fonts by face id.
    using Handle = _TTF_Font*;
    // Face ids in fallback order for a language: its font first, then the table's fallbacks, then any
    // font file found when none of those exists. Empty when there is no font at all.
    static std::vector<int> Chain(const std::string& language, bool bold);
    static int EmojiFace();  // -1 when no colour emoji font is installed
    // The face opened at a pixel size (fonts of fixed size, like bitmap emoji, ignore it); null on failure.
    // Handles stay valid until the next Trim().
    static Handle Open(int face, int pixelSize);
    static bool Provides(int face, char32_t cp);
    static bool IsFixedSize(int face);
    // Closes fonts beyond a working set; call between pieces of work, never while holding handles.
    static void Trim();
    // Changes whenever the table is reread or replaced, so caches of drawn text know to empty.
    static uint64_t Generation();
};

}  // namespace engine
