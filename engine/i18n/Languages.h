#pragma once
// The game's languages, in the order of the language picker, with the codes the terms use.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LanguageInfo {
    int index;               // place in the list (the picker's value)
    std::string code;        // "en", "es-ES", "pt-BR", "zh-CN", ...
    std::string englishName; // "Spanish (Spain)"
    std::string nativeName;  // "Español (España)": how the language names itself
};

// English, Spanish (es-ES), French, German, Russian, Italian, Portuguese (pt-BR), Dutch, Polish,
// Simplified Chinese (zh-CN), Turkish, Greek, Japanese, Spanish of Latin America (es-US), Swedish, Danish,
// Norwegian (nb), Finnish, Korean.
const std::vector<LanguageInfo>& Languages();
const LanguageInfo* FindLanguage(std::string_view code);  // exact code; null when none
inline constexpr const char* kEnglish = "en";

// The supported language closest to a locale name ("fr_CA.UTF-8", "es-MX", "nn_NO"); English when none fits.
std::string LanguageForLocale(std::string_view locale);

}  // namespace engine
