/*
 * Converts between UTF-8 bytes and code points, groups code points into the clusters that are
 * drawn as one picture, and sorts characters into classes for font choice and line breaking. Next
 * is the one decoder: Decode and Clusters both walk the text by the length it reports, which is at
 * least 1, so malformed input cannot stall them. The functions keep no state between calls.
 */
#include "engine/art/Utf8.h"

namespace engine::utf8 {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZwj = 0x200D;

bool InRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool IsCombiningMark(char32_t c) {
    return InRange(c, 0x0300, 0x036F) || InRange(c, 0x0483, 0x0489) || InRange(c, 0x1AB0, 0x1AFF) ||
           InRange(c, 0x1DC0, 0x1DFF) || InRange(c, 0x20D0, 0x20FF) || InRange(c, 0xFE20, 0xFE2F) ||
           InRange(c, 0x3099, 0x309A);
}
bool IsVariationSelector(char32_t c) { return InRange(c, 0xFE00, 0xFE0F) || InRange(c, 0xE0100, 0xE01EF); }
bool IsSkinTone(char32_t c) { return InRange(c, 0x1F3FB, 0x1F3FF); }
bool IsTag(char32_t c) { return InRange(c, 0xE0020, 0xE007F); }
bool IsRegionalIndicator(char32_t c) { return InRange(c, 0x1F1E6, 0x1F1FF); }

// Characters shown as colour emoji without a variation selector.
bool HasEmojiPresentation(char32_t c) {
    static constexpr char32_t kBmp[][2] = {
        {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
        {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
        {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
        {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
        {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
        {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}};
    if (c < 0x2000) return false;
    if (c < 0x10000) {
        for (auto& r : kBmp)
            if (c >= r[0] && c <= r[1]) return true;
        return false;
    }
    // Skin tones are left out because they normally modify the character before them; IsEmoji
    // looks for them separately.
    return InRange(c, 0x1F000, 0x1FAFF) && !IsSkinTone(c);
}
}  // namespace

// Reads one code point at `i`; `len` is the number of bytes it took (1 for a malformed byte).
static char32_t Next(std::string_view s, size_t i, size_t& len) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    len = 1;
    if (b < 0x80) return b;
    // The lead byte's top bits give the number of bytes that follow: 110 means one, 1110 two and
    // 11110 three. Anything else, such as a stray continuation byte, gives zero.
    int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || i + extra >= s.size()) return kReplacement;  // a stray or cut-off sequence
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07. For E2 82 AC the value
    // grows from 0x2 to 0x82 to 0x20AC.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = static_cast<unsigned char>(s[i + k]);
        // `len` is still 1, so the byte that broke the sequence is read again by itself: E2 41 42
        // gives U+FFFD, 'A', 'B'.
        if ((c & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses values written with more bytes than they need, such as C0 80 for zero, as well as
    // surrogates and values past the end of Unicode.
    if (cp < kMin[extra] || cp > 0x10FFFF || InRange(cp, 0xD800, 0xDFFF)) return kReplacement;
    len = static_cast<size_t>(extra) + 1;
    return cp;
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // Each code point takes at least one byte, so this is always enough.
    out.reserve(s.size());
    for (size_t i = 0, len = 0; i < s.size(); i += len) out.push_back(Next(s, i, len));
    return out;
}

void Append(std::string& out, char32_t cp) {
    // Values that cannot be encoded are replaced, so what is appended is always valid UTF-8.
    if (cp > 0x10FFFF || InRange(cp, 0xD800, 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view cps) {
    std::string out;
    for (char32_t c : cps) Append(out, c);
    return out;
}

// The byte ranges follow one another without gaps and cover the whole text. Each cluster holds at
// least one code point, which callers rely on when they read cps[0].
std::vector<Cluster> Clusters(std::string_view text) {
    std::vector<Cluster> out;
    bool joinNext = false;  // the previous character was a zero-width joiner
    for (size_t pos = 0, len = 0; pos < text.size(); pos += len) {
        char32_t cp = Next(text, pos, len);
        bool attach = false;
        // A newline neither joins a cluster nor takes anything on, so it always stands alone. A
        // mark at the start of the text has nothing to join and begins a cluster itself.
        if (!out.empty() && cp != '\n' && out.back().cps.back() != '\n') {
            const auto& prev = out.back().cps;
            // A joiner attaches itself and also the character after it, so 1F468 200D 1F469 is one
            // cluster. Regional indicators pair up only while the cluster holds a single one, so
            // four in a row make two flags.
            attach = joinNext || cp == kZwj || IsCombiningMark(cp) || IsVariationSelector(cp) || IsSkinTone(cp) ||
                     IsTag(cp) || cp == 0x20E3 ||
                     (IsRegionalIndicator(cp) && prev.size() == 1 && IsRegionalIndicator(prev[0]));
        }
        if (attach) {
            out.back().cps.push_back(cp);
            out.back().end = pos + len;
        } else {
            out.push_back({pos, pos + len, std::u32string(1, cp)});
        }
        joinNext = cp == kZwj;
    }
    return out;
}

bool IsEmoji(std::u32string_view c) {
    if (c.empty()) return false;
    for (char32_t cp : c)
        if (cp == 0xFE0E) return false;
    if (HasEmojiPresentation(c[0])) return true;
    // Catches sequences whose first character is not an emoji by itself, such as the digit in 31
    // FE0F 20E3.
    for (char32_t cp : c)
        if (cp == 0xFE0F || cp == 0x20E3 || cp == kZwj || IsSkinTone(cp)) return true;
    return false;
}

bool IsFormatOrModifier(char32_t cp) {
    return cp == kZwj || cp == 0x200C || IsVariationSelector(cp) || IsSkinTone(cp) || IsTag(cp);
}

bool IsCjk(char32_t c) {
    return InRange(c, 0x2E80, 0x2FFF) || InRange(c, 0x3000, 0x303F) || InRange(c, 0x3040, 0x30FF) ||
           InRange(c, 0x3100, 0x31FF) || InRange(c, 0x3400, 0x4DBF) || InRange(c, 0x4E00, 0x9FFF) ||
           InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0xF900, 0xFAFF) || InRange(c, 0xFF00, 0xFFEF) ||
           InRange(c, 0x20000, 0x3FFFF);
}

}  // namespace engine::utf8
