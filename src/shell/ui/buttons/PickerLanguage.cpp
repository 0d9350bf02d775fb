/*
 * Maps a picker language to its code by position, so the table must keep the enum's order:
 * SpanishLATAM is 13 and finds "es-US".
 */
#include "src/shell/ui/buttons/PickerLanguage.h"

#include <array>

namespace nookery {

std::string LanguageCode(PickerLanguage language) {
    static const std::array<const char*, 19> codes{"en", "es-ES", "fr", "de",    "ru", "it", "pt-BR",
                                                   "nl", "pl",    "zh-CN", "tr", "el", "ja", "es-US",
                                                   "sv", "da",    "nb",    "fi", "ko"};
    auto i = static_cast<size_t>(language);
    // A negative value turns into a huge index, so this one test covers both ends.
    return i < codes.size() ? codes[i] : codes[0];
}

}  // namespace nookery
