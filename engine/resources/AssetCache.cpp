#include "engine/resources/AssetCache.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr char kMagic[8] = {'N', 'K', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr size_t kHeader = 8 + 3 * 8;  // magic, key, payload size, payload hash

struct CacheState {
    std::mutex mutex;
    bool set = false;
    std::string dir;
    bool writeReported = false;
};
CacheState& C() {
    static CacheState c;
    return c;
}

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint64_t GetU64(const char* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

std::string Hex(uint64_t key) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(key));
    return buf;
}

}  // namespace

uint64_t AssetCache::Hash(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

void AssetCache::SetPath(const std::string& dir) {
    std::lock_guard lock(C().mutex);
    C().set = true;
    C().dir = dir;
    C().writeReported = false;
}

std::string AssetCache::path() {
    std::lock_guard lock(C().mutex);
    if (!C().set) {
        C().set = true;
        std::string folder = Resources::userFolderName();
        if (const char* env = std::getenv("NOOKERY_CACHE_DIR"); env && *env)
            C().dir = env;
        else if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
            C().dir = (fs::path(xdg) / folder).string();
        else if (const char* home = std::getenv("HOME"); home && *home)
            C().dir = (fs::path(home) / ".cache" / folder).string();
    }
    return C().dir;
}

std::string AssetCache::EntryPath(const std::string& kind, uint64_t key) {
    std::string dir = path();
    if (dir.empty()) return {};
    return (fs::path(dir) / kind / (Hex(key) + ".bin")).string();
}

std::optional<std::string> AssetCache::Read(const std::string& kind, uint64_t key) {
    std::string file = EntryPath(kind, key);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    in.close();
    const char* why = nullptr;
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, 8) != 0)
        why = "not a cache entry";
    else if (GetU64(bytes.data() + 8) != key)
        why = "made for another recipe";
    else if (GetU64(bytes.data() + 16) != bytes.size() - kHeader)
        why = "cut short";
    else if (GetU64(bytes.data() + 24) != Hash(std::string_view(bytes).substr(kHeader)))
        why = "damaged";
    if (why) {
        Log::Warning("Cached " + kind + " \"" + file + "\" is " + why + "; it is made again");
        std::error_code ec;
        fs::remove(file, ec);
        return std::nullopt;
    }
    return bytes.substr(kHeader);
}

bool AssetCache::Write(const std::string& kind, uint64_t key, std::string_view payload) {
    std::string file = EntryPath(kind, key);
    if (file.empty()) return false;
    static std::atomic<uint64_t> serial{0};
    fs::path target(file);
    fs::path temp = target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(getpid()) + "-" +
                                            std::to_string(serial.fetch_add(1)));
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::string header(kMagic, 8);
    PutU64(header, key);
    PutU64(header, payload.size());
    PutU64(header, Hash(payload));
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(header.data(), static_cast<std::streamsize>(header.size()));
            out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
            out.close();
            ok = static_cast<bool>(out);
        }
    }
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        std::lock_guard lock(C().mutex);
        if (!C().writeReported) {
            C().writeReported = true;
            Log::Warning("The asset cache folder \"" + (target.parent_path()).string() +
                         "\" cannot be written; generated assets are made at every start");
        }
    }
    return ok;
}

}  // namespace engine
