#include "engine/resources/AssetCache.h"

#include "engine/base/Environment.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr char kMagic[8] = {'N', 'K', 'C', 'A', 'C', 'H', 'E', '2'};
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

// The payload check: four 64-bit lanes of multiply-xor, fast enough for megabytes at start-up.
uint64_t Checksum(std::string_view b) {
    const uint64_t kMul = 0x9e3779b97f4a7c15ull;
    uint64_t h[4] = {b.size(), kMul, ~kMul, 0x100000001b3ull};
    const char* p = b.data();
    size_t n = b.size(), i = 0;
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            std::memcpy(&w, p + i + 8 * k, 8);
            h[k] = (h[k] ^ w) * kMul;
            h[k] ^= h[k] >> 31;
        }
    uint64_t out = AssetCache::Hash(b.substr(i), h[0]);
    for (int k = 1; k < 4; ++k) out = (out ^ h[k]) * kMul ^ (out >> 29);
    return out;
}

// Static initialisation runs on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();
std::atomic<int64_t> g_generationNs{0}, g_mainGenerationNs{0};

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
        if (auto env = Environment::Get("CACHE_DIR"))
            C().dir = *env;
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

AssetCache::Timing::~Timing() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
    g_generationNs += ns;
    if (std::this_thread::get_id() == kMainThread) g_mainGenerationNs += ns;
}

AssetCache::GenerationTime AssetCache::generationTime() {
    return {static_cast<double>(g_generationNs.load()) * 1e-9, static_cast<double>(g_mainGenerationNs.load()) * 1e-9};
}

AssetCache::Mapping::~Mapping() {
    if (base_) ::munmap(base_, length_);
}

namespace {

// The whole file mapped copy-on-write; null when it cannot be opened or mapped (an empty file maps to
// nothing). Entries are replaced by renaming, never rewritten in place, so the mapped bytes cannot change
// under the reader. Reading a page (the check) shares it with the file's cache; only a page written is
// copied.
std::unique_ptr<AssetCache::Mapping> MapFile(const std::string& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && st.st_size >= 0;
    auto size = static_cast<size_t>(ok ? st.st_size : 0);
    void* p = nullptr;
    if (ok && size > 0) {
        p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
        ok = p != MAP_FAILED;
    }
    ::close(fd);
    if (!ok) return nullptr;
    return std::make_unique<AssetCache::Mapping>(p, size, static_cast<char*>(p), size);
}

}  // namespace

std::optional<std::string> AssetCache::Read(const std::string& kind, uint64_t key) {
    std::optional<std::string> out;
    Use(kind, key, [&](std::string_view payload) {
        out.emplace(payload);
        return true;
    });
    return out;
}

bool AssetCache::Use(const std::string& kind, uint64_t key, const std::function<bool(std::string_view)>& use) {
    auto mapped = Map(kind, key);
    return mapped && use(std::string_view(mapped->data(), mapped->size()));
}

std::shared_ptr<AssetCache::Mapping> AssetCache::Map(const std::string& kind, uint64_t key) {
    std::string file = EntryPath(kind, key);
    if (file.empty()) return nullptr;
    auto mapped = MapFile(file);
    if (!mapped) return nullptr;
    std::string_view bytes(mapped->data(), mapped->size());
    const char* why = nullptr;
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, 8) != 0)
        why = "not a cache entry";
    else if (GetU64(bytes.data() + 8) != key)
        why = "made for another recipe";
    else if (GetU64(bytes.data() + 16) != bytes.size() - kHeader)
        why = "cut short";
    else if (GetU64(bytes.data() + 24) != Checksum(bytes.substr(kHeader)))
        why = "damaged";
    if (!why) {
        mapped->DropFront(kHeader);
        return mapped;
    }
    mapped.reset();
    Log::Warning("Cached " + kind + " \"" + file + "\" is " + why + "; it is made again");
    std::error_code ec;
    fs::remove(file, ec);
    return nullptr;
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
    PutU64(header, Checksum(payload));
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
