/*
 * Stores one decor position per item and room as a text preference and reads it back. Writing
 * packs a type byte and two floats into bytes, turns them into Base64 and saves at once; reading
 * undoes these steps and checks each stage before it touches the floats. Keys include the active
 * room, so a save, a read and a delete of one item meet only while the same room is active.
 */
#include "src/decorating/MetagameSaveAssistant.h"

#include <cstring>

#include "engine/base/Log.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/services/RoomLinks.h"

namespace nookery {

using Quillforge::QFPlayerPrefs;

namespace {
// A character's index here is its six-bit value. Sextet is the inverse and must change together
// with it.
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for any character outside the alphabet. That includes '=', so Base64Decode handles
// padding before it calls this.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Shifting the bits out low byte first keeps the stored order the same on any host: 1.5 is
// 0x3FC00000 and is stored as 00 00 C0 3F.
void PutFloat(std::vector<unsigned char>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((bits >> (8 * i)) & 0xFF));
}

// Reads four bytes from `at` without a bounds check, so the caller must have checked the size.
float GetFloat(const std::vector<unsigned char>& in, size_t at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
}  // namespace

std::string Base64Encode(const std::vector<unsigned char>& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Up to three bytes fill 24 bits from the top. Missing ones count as zero and their
        // characters become '=', so the single byte 0x4D gives "TQ==".
        uint32_t n = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::vector<unsigned char>> Base64Decode(const std::string& text) {
    // An empty text passes this test and gives an empty list, not a failure.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out;
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + static_cast<size_t>(k)];
            // Padding counts only as the third or fourth character of the last group. Anywhere
            // else '=' reaches Sextet and fails the decode.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad) return std::nullopt;  // data after padding
            v[k] = Sextet(c);
            if (v[k] < 0) return std::nullopt;
        }
        uint32_t n = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                     (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        out.push_back(static_cast<unsigned char>((n >> 16) & 0xFF));
        // Each '=' drops one byte of the group: one leaves two bytes, two leave one.
        if (pad < 2) out.push_back(static_cast<unsigned char>((n >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<unsigned char>(n & 0xFF));
    }
    return out;
}

std::string MetagameSaveAssistant::EncodePosition(engine::Vector2 position) {
    std::vector<unsigned char> bytes{0};
    PutFloat(bytes, position.x);
    PutFloat(bytes, position.y);
    return Base64Encode(bytes);
}

engine::Vector2 MetagameSaveAssistant::ReadPosition(const std::string& key, engine::Vector2 fallback) {
    if (!QFPlayerPrefs::HasKey(key)) return fallback;
    auto bytes = Base64Decode(QFPlayerPrefs::GetString(key));
    // After the type byte there must be whole floats, so valid sizes are 1, 5, 9 and so on.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        engine::Log::Error("Corrupt preference file for {}", key);
        return {};
    }
    if ((*bytes)[0] != 0) {
        engine::Log::Error("{} is not a Float array", key);
        return {};
    }
    // A well-formed list with fewer than two floats reads as (0, 0) without a log. Floats beyond
    // the second are ignored.
    if (bytes->size() < 9) return {};
    return {GetFloat(*bytes, 1), GetFloat(*bytes, 5)};
}

std::string MetagameSaveAssistant::FormatItemID(const std::string& id) {
    return std::string(kKeyPrefix) + ActiveRoomName() + "/" + id;
}

bool MetagameSaveAssistant::GetItemSavedPosition(const std::string& id, engine::Vector2& position) {
    position = ReadPosition(FormatItemID(id), {});
    // Compares the squared length, so anything closer to the origin than about 0.00001 counts as
    // not saved.
    return position.x * position.x + position.y * position.y >= 1e-10f;
}

void MetagameSaveAssistant::SetItemSavedPosition(const std::string& id, float x, float y) {
    QFPlayerPrefs::SetString(FormatItemID(id), EncodePosition({x, y}));
    QFPlayerPrefs::Save();
}

void MetagameSaveAssistant::DeleteItemPositionSave(const std::string& id) {
    QFPlayerPrefs::DeleteKey(FormatItemID(id));
    QFPlayerPrefs::Save();
}

}  // namespace nookery
