// Drawn art kept in the asset cache between runs: a kept picture is used as it is, a damaged one is
// drawn again with one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/art/Sprite.h"
#include "engine/art/SpriteCatalogue.h"
#include "engine/base/Log.h"
#include "engine/resources/AssetCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh cache folder for one test; the previous one comes back afterwards.
struct TempCache {
    // Read before the constructor's body changes the path, so it holds the folder to go back to.
    std::string before = AssetCache::path();
    fs::path dir;
    TempCache() {
        static int serial = 0;
        // The process id keeps test programs that run at the same time apart, and the serial
        // number does so for several caches within one program.
        dir = fs::temp_directory_path() / ("nookery-cache-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        // An earlier process may have had the same id and left its folder behind.
        fs::remove_all(dir);
        AssetCache::SetPath(dir.string());
    }
    ~TempCache() {
        AssetCache::SetPath(before);
        std::error_code ec;
        // The form with an error code doesn't throw, which matters in a destructor.
        fs::remove_all(dir, ec);
    }
    // A kind that has had nothing written has no folder yet and gives an empty list. The order of
    // the entries is not defined, so the tests look at one entry or at the count.
    std::vector<fs::path> Entries(const std::string& kind) const {
        std::vector<fs::path> out;
        if (fs::exists(dir / kind))
            for (auto& e : fs::directory_iterator(dir / kind)) out.push_back(e.path());
        return out;
    }
};

// Returns a copy of the bytes, so a result can be kept and compared after Draw has cleared the
// sprites.
std::vector<uint8_t> Pixels(const Sprite* s) {
    const Image& img = s->image();
    return {img.data(), img.data() + img.byteSize()};
}

// Stands for a new start of the game: with the sprites in memory cleared, the picture has to come
// from the cache or be drawn again.
Sprite* Draw(const std::string& name) {
    Sprite::ClearAll();
    return Sprite::Find(name);
}

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before the next read. Opening it also empties the old file.
void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

const char* kRecipe = R"({"shape": "circle", "size": 40, "fill": "#3080F0", "outline": {"color": "#102040", "width": 3}})";

}  // namespace

TEST(ArtCache, AKeptPictureIsUsedAsItIs) {
    TempCache cache;
    ASSERT_EQ(SpriteCatalogue::AddFromText(std::string(R"({"sprites": {"T_Kept": )") + kRecipe + "}}", "test"), 1);
    Sprite* first = Draw("T_Kept");
    auto entries = cache.Entries("art");
    ASSERT_EQ(entries.size(), 1u);
    // Replace the kept picture by a valid one of another colour: the next start shows that one.
    uint64_t key = std::stoull(entries[0].stem().string(), nullptr, 16);
    // The payload is width and height as 32-bit numbers, low byte first, then four bytes for each
    // pixel: 8 + 40 * 40 * 4 = 6408 bytes.
    std::string payload;
    for (uint32_t v : {40u, 40u})
        for (int i = 0; i < 4; ++i) payload.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    // The length 4 is needed because the text contains a zero byte; without it the string would
    // end after the first byte.
    for (int i = 0; i < 40 * 40; ++i) payload += std::string("\xff\x00\xff\xff", 4);
    ASSERT_TRUE(AssetCache::Write("art", key, payload));
    ASSERT_NE(Pixels(first), std::vector<uint8_t>());
    // The recipe has no magenta, so this colour can only have come from the replaced entry.
    Color32 c = Draw("T_Kept")->image().GetPixel(0, 0);
    EXPECT_EQ(c, (Color32{255, 0, 255, 255}));
}

// Each kind of damage must lead to the same picture as before, one warning, and a whole entry in
// the cache again.
TEST(ArtCache, ADamagedEntryIsDrawnAgainWithOneLogLine) {
    struct Damage {
        const char* name;
        std::string (*apply)(std::string);
    };
    const Damage damages[] = {
        {"a flipped pixel", [](std::string b) { b[b.size() / 2] ^= 0x40; return b; }},
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 100); }},
        {"another format", [](std::string b) { b[0] = 'X'; return b; }},
        {"empty", [](std::string) { return std::string(); }},
    };
    int n = 0;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        TempCache cache;
        // A new name for each round, since the catalogue keeps its entries from one round to the
        // next.
        std::string name = "T_Damaged" + std::to_string(++n);
        ASSERT_EQ(SpriteCatalogue::AddFromText(R"({"sprites": {")" + name + R"(": )" + kRecipe + "}}", "test"), 1);
        auto drawn = Pixels(Draw(name));
        auto entries = cache.Entries("art");
        ASSERT_EQ(entries.size(), 1u);
        Put(entries[0], d.apply(Bytes(entries[0])));
        {
            // The inner block ends this capture before the next one starts, so each counts the
            // warnings of its own read.
            LogCapture log;
            EXPECT_EQ(Pixels(Draw(name)), drawn);
            EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains("made again"));
        }
        // Stored again whole: the next start reads it without a word.
        LogCapture log;
        EXPECT_EQ(Pixels(Draw(name)), drawn);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
        EXPECT_EQ(cache.Entries("art").size(), 1u) << "no temporary file is left behind";
    }
}

// Three things must stay apart: the picture in memory, a copy of it, and the file in the cache.
TEST(ArtCache, DrawingOnAKeptPictureLeavesTheKeptOneAsItWas) {
    TempCache cache;
    ASSERT_EQ(SpriteCatalogue::AddFromText(std::string(R"({"sprites": {"T_Drawn": )") + kRecipe + "}}", "test"), 1);
    auto drawn = Pixels(Draw("T_Drawn"));
    auto entries = cache.Entries("art");
    ASSERT_EQ(entries.size(), 1u);
    std::string kept = Bytes(entries[0]);
    // Read from the cache this time; then painted on, and a copy painted differently.
    Sprite* s = Draw("T_Drawn");
    ASSERT_EQ(Pixels(s), drawn);
    // The cast gives write access to the sprite's own image. The copy is made before the fill, so
    // it must keep the drawn pixels while the original changes.
    Image& img = const_cast<Image&>(s->image());
    Image copy = img;
    img.Fill({1, 2, 3, 4});
    copy.SetPixel(20, 20, {9, 9, 9, 9});
    EXPECT_EQ(img.GetPixel(20, 20), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(copy.GetPixel(0, 0), (Color32{drawn[0], drawn[1], drawn[2], drawn[3]}));
    EXPECT_EQ(Bytes(entries[0]), kept);
    EXPECT_EQ(Pixels(Draw("T_Drawn")), drawn);
}

TEST(ArtCache, EveryPartOfABigEntryIsChecked) {
    TempCache cache;
    const uint64_t key = 0x5eed;
    // The 37 extra bytes make the size uneven: 48 parts of 64 KiB and a short one at the end,
    // which must be checked too.
    std::string payload(3 * 1024 * 1024 + 37, '\0');
    // The bytes must differ from part to part, or a swap would change nothing. Here two bytes 64
    // KiB apart always differ by 136, modulo 256.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>((i * 2654435761u) >> 13);
    ASSERT_TRUE(AssetCache::Write("art", key, payload));
    EXPECT_EQ(AssetCache::Read("art", key), payload);
    const fs::path file = AssetCache::EntryPath("art", key);
    const std::string whole = Bytes(file);
    struct Damage {
        const char* name;
        std::string (*apply)(std::string);
    };
    const Damage damages[] = {
        {"first byte", [](std::string b) { b[32] ^= 1; return b; }},
        {"middle byte", [](std::string b) { b[b.size() / 2 + 5] ^= 0x80; return b; }},
        {"last byte", [](std::string b) { b.back() ^= 1; return b; }},
        {"two equal-sized parts swapped",
         [](std::string b) {
             // A swap keeps the length and the sum of the bytes, so a check that ignores their
             // order would miss it.
             const size_t part = 64 * 1024;
             std::swap_ranges(b.begin() + 32, b.begin() + 32 + part, b.begin() + 32 + part);
             return b;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Starts from the whole entry each time, because reading a damaged one removes the file.
        Put(file, d.apply(whole));
        LogCapture log;
        EXPECT_EQ(AssetCache::Read("art", key), std::nullopt);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_FALSE(fs::exists(file));
    }
}
