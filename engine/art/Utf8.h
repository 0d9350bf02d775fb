#pragma once
// UTF-8 decoding and the character clusters text is laid out in: a base character with the marks,
// variation selectors, skin tones and joined characters that are drawn with it as one picture.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Code points of the text; a malformed byte sequence reads as U+FFFD.
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t cp);
std::string Encode(std::u32string_view cps);

struct Cluster {
    size_t begin = 0, end = 0;  // byte range in the text
    std::u32string cps;
};
std::vector<Cluster> Clusters(std::string_view text);

// A cluster the colour emoji font should draw first (emoji presentation, or asked for with U+FE0F).
bool IsEmoji(std::u32string_view cluster);
// Characters that join or modify others and need no glyph of their own in a font check.
bool IsFormatOrModifier(char32_t cp);
// CJK characters, between which a line may break.
bool IsCjk(char32_t cp);
inline bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

}  // namespace engine::utf8
