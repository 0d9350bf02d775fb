#pragma once
// The languages of the language picker, in its order, with the term codes each one sets. The picker panel
// names this type as its own Language.
#include <string>

#include "engine/base/Enum.h"

namespace nookery {

enum class PickerLanguage {
    English = 0,
    Spanish = 1,
    French = 2,
    German = 3,
    Russian = 4,
    Italian = 5,
    Portugese = 6,
    Dutch = 7,
    Polish = 8,
    SimplifiedChinese = 9,
    Turkish = 10,
    Greek = 11,
    Japanese = 12,
    SpanishLATAM = 13,
    Sweedish = 14,
    Danish = 15,
    Norwegian = 16,
    Finnish = 17,
    Korean = 18
};
ENGINE_ENUM(PickerLanguage, English, Spanish, French, German, Russian, Italian, Portugese, Dutch, Polish,
            SimplifiedChinese, Turkish, Greek, Japanese, SpanishLATAM, Sweedish, Danish, Norwegian, Finnish, Korean)

// "en", "es-ES", ... ; English's code for a value outside the list.
std::string LanguageCode(PickerLanguage language);

}  // namespace nookery
