/*
 * Holds the fixed table of supported languages and maps codes and locale names onto it. Exact
 * codes are looked up directly, while a locale name is first cut into language and region and then
 * matched, with English as the last resort. The table is built once and never changes, so pointers
 * into it stay valid.
 */
#include "engine/i18n/Languages.h"

#include <cctype>

namespace engine {

const std::vector<LanguageInfo>& Languages() {
    // Each index must equal the entry's position, and English must stay at 0: term texts are
    // stored by this index, and slot 0 is the fallback text.
    static const std::vector<LanguageInfo> list = {
        {0, "en", "English", "English"},
        {1, "es-ES", "Spanish (Spain)", "Español (España)"},
        {2, "fr", "French", "Français"},
        {3, "de", "German", "Deutsch"},
        {4, "ru", "Russian", "Русский"},
        {5, "it", "Italian", "Italiano"},
        {6, "pt-BR", "Portuguese (Brazil)", "Português (Brasil)"},
        {7, "nl", "Dutch", "Nederlands"},
        {8, "pl", "Polish", "Polski"},
        {9, "zh-CN", "Chinese (Simplified)", "简体中文"},
        {10, "tr", "Turkish", "Türkçe"},
        {11, "el", "Greek", "Ελληνικά"},
        {12, "ja", "Japanese", "日本語"},
        {13, "es-US", "Spanish (Latin America)", "Español (Latinoamérica)"},
        {14, "sv", "Swedish", "Svenska"},
        {15, "da", "Danish", "Dansk"},
        {16, "nb", "Norwegian", "Norsk"},
        {17, "fi", "Finnish", "Suomi"},
        {18, "ko", "Korean", "한국어"},
    };
    return list;
}

const LanguageInfo* FindLanguage(std::string_view code) {
    for (auto& l : Languages())
        if (l.code == code) return &l;
    return nullptr;
}

std::string LanguageForLocale(std::string_view locale) {
    // "ll_CC.encoding@modifier" or "ll-CC".
    std::string lang, region;
    size_t i = 0;
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    }
    // These languages are listed under codes with a region, or have several names, so the plain
    // comparison below would miss them. "es_MX" gives "es-US", a bare "es" gives "es-ES".
    if (lang == "es") return region == "ES" || region.empty() ? "es-ES" : "es-US";
    if (lang == "pt") return "pt-BR";
    if (lang == "zh") return "zh-CN";
    if (lang == "no" || lang == "nn" || lang == "nb") return "nb";
    // The region no longer matters here: "fr_CA.UTF-8" has become "fr".
    for (auto& l : Languages())
        if (l.code == lang) return l.code;
    return kEnglish;
}

}  // namespace engine
