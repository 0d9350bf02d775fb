/*
 * Keeps payloads on disk as single files, a 32-byte header followed by the bytes, and gives them
 * back as private memory mappings once header and checksum agree. Read goes through Use, Use
 * through Map, and Map asks the prefetcher for a mapping a worker has already checked before it
 * checks the file itself. Map also notes the keys it is asked for; SaveLaunchList stores those
 * notes as an entry of their own, and the next PrefetchLaunchList reads them back to start the
 * workers. The folder settings, the launch record and the prefetcher are function-local
 * singletons, each with its own mutex.
 */
#include "engine/resources/AssetCache.h"

#include "engine/base/Environment.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
// 32 bytes: after the magic, the key sits at offset 8, the payload size at 16 and the hash at 24.
// MapChecked reads at these offsets, so they must match the order in which Write appends them.
constexpr size_t kHeader = 8 + 3 * 8;  // magic, key, payload size, payload hash

struct CacheState {
    std::mutex mutex;
    // Tells a folder deliberately set to empty, which turns the cache off, from one not resolved
    // yet.
    bool set = false;
    std::string dir;
    bool writeReported = false;
};
CacheState& C() {
    static CacheState c;
    return c;
}

// Least significant byte first whatever the machine's own order: 0x0102 becomes 02 01 and six zero
// bytes. GetU64 reverses it.
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint64_t GetU64(const char* p) {
    uint64_t v = 0;
    // The cast to unsigned char comes first: a plain char of 0x80 or more may be negative and
    // would sign-extend over the higher bytes.
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

// The payload check: four 64-bit lanes of multiply-xor, fast enough for megabytes at start-up.
uint64_t Checksum(std::string_view b) {
    const uint64_t kMul = 0x9e3779b97f4a7c15ull;
    // The length seeds lane 0, so inputs of different lengths start from different states.
    uint64_t h[4] = {b.size(), kMul, ~kMul, 0x100000001b3ull};
    const char* p = b.data();
    size_t n = b.size(), i = 0;
    // Takes whole 32-byte blocks: a 70-byte payload gives two, and the remaining 6 bytes go
    // through Hash below.
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            // memcpy needs no alignment. It takes the word in the machine's byte order, so the sum
            // depends on that order, unlike the header's numbers.
            std::memcpy(&w, p + i + 8 * k, 8);
            h[k] = (h[k] ^ w) * kMul;
            h[k] ^= h[k] >> 31;
        }
    // Lane 0 enters the tail hash as its seed, and the loop then folds in lanes 1 to 3. With no
    // tail bytes Hash returns h[0] unchanged.
    uint64_t out = AssetCache::Hash(b.substr(i), h[0]);
    for (int k = 1; k < 4; ++k) out = (out ^ h[k]) * kMul ^ (out >> 29);
    return out;
}

// Static initialisation runs on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();
// Timings may end on several threads at once, hence atomics; they hold whole nanoseconds until
// generationTime turns them into seconds.
std::atomic<int64_t> g_generationNs{0}, g_mainGenerationNs{0};

// Zero-padded to 16 digits, so key 255 gives 00000000000000ff. PrefetchLaunchList refuses a key of
// another length.
std::string Hex(uint64_t key) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(key));
    return buf;
}

}  // namespace

// Chaining carries nothing but the running value, so "ab" then "c" hashes the same as "a" then
// "bc". A caller that must tell these apart has to hash a length or separator as well.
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
    // The new folder gets its own log line if it cannot be written.
    C().writeReported = false;
}

// Resolves the folder once and keeps the answer, even an empty one when no variable gives a
// folder, so later changes to the environment are not seen. Returns a copy because SetPath may
// change the text once the lock is released.
std::string AssetCache::path() {
    std::lock_guard lock(C().mutex);
    if (!C().set) {
        C().set = true;
        // This may load the project settings while the mutex is held, so nothing on that path may
        // call path() or SetPath: the mutex is not recursive.
        std::string folder = Resources::userFolderName();
        // Taken as it stands, without the folder name that the two fallbacks append.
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
    // Empty means the cache is off; MapChecked and Write both stop on it.
    if (dir.empty()) return {};
    return (fs::path(dir) / kind / (Hex(key) + ".bin")).string();
}

// Nested timings each add their own span, so time covered by two of them counts twice.
AssetCache::Timing::~Timing() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
    g_generationNs += ns;
    if (std::this_thread::get_id() == kMainThread) g_mainGenerationNs += ns;
}

AssetCache::GenerationTime AssetCache::generationTime() {
    return {static_cast<double>(g_generationNs.load()) * 1e-9, static_cast<double>(g_mainGenerationNs.load()) * 1e-9};
}

AssetCache::Mapping::~Mapping() {
    // Uses the original base and length, since DropFront moves just the payload pointer and size.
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
    // mmap refuses a length of zero, so an empty file keeps a null pointer and size 0, and
    // MapChecked then rejects it as shorter than a header.
    if (ok && size > 0) {
        // Write access works on a file opened read-only because MAP_PRIVATE sends writes to
        // private copies. The mapping stays valid after the descriptor is closed.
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
        // Copied here because the mapping may end as soon as Use returns.
        out.emplace(payload);
        return true;
    });
    return out;
}

bool AssetCache::Use(const std::string& kind, uint64_t key, const std::function<bool(std::string_view)>& use) {
    auto mapped = Map(kind, key);
    return mapped && use(std::string_view(mapped->data(), mapped->size()));
}

namespace {

// Maps one entry and checks it whole; a bad entry is logged and removed.
std::shared_ptr<AssetCache::Mapping> MapChecked(const std::string& kind, uint64_t key) {
    std::string file = AssetCache::EntryPath(kind, key);
    if (file.empty()) return nullptr;
    auto mapped = MapFile(file);
    if (!mapped) return nullptr;
    std::string_view bytes(mapped->data(), mapped->size());
    const char* why = nullptr;
    // The size test comes first so that the fixed offsets below lie inside the mapping, and the
    // checksum last because it reads the whole payload. A file of 132 bytes must claim a payload
    // of exactly 100.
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
    // The error code keeps a failed removal from throwing; the caller gets null either way.
    fs::remove(file, ec);
    return nullptr;
}

constexpr const char* kLaunchKind = "launch";
// Bounds both the list recorded and the list read back.
constexpr size_t kLaunchListMax = 4096;

struct Wanted {
    std::string kind;
    uint64_t key;
    bool operator==(const Wanted&) const = default;
};
struct WantedHash {
    size_t operator()(const Wanted& w) const { return std::hash<std::string>()(w.kind) ^ (w.key * 0x9e3779b97f4a7c15ull); }
};

// What this run has read, in order, until the launch list is saved.
struct LaunchRecord {
    std::mutex mutex;
    bool recording = true;
    std::vector<Wanted> order;
    std::unordered_set<Wanted, WantedHash> seen;
};
LaunchRecord& R() {
    static LaunchRecord r;
    return r;
}

void NoteUse(const std::string& kind, uint64_t key) {
    // The list is itself fetched through Map and must not list itself; PrefetchLaunchList treats a
    // line of this kind as bad.
    if (kind == kLaunchKind) return;
    auto& r = R();
    std::lock_guard lock(r.mutex);
    if (!r.recording || r.order.size() >= kLaunchListMax) return;
    if (r.seen.insert({kind, key}).second) r.order.push_back({kind, key});
}

// Entries of the last launch's list, checked ahead of their use by a few workers.
class Prefetcher {
public:
    ~Prefetcher() { Stop(); }

    void Start(std::vector<Wanted> list) {
        // Joins the earlier workers before the slots are replaced. It comes before the lock
        // because Stop takes the same mutex.
        Stop();
        std::lock_guard lock(mutex_);
        stopped_ = false;
        next_ = 0;
        for (auto& w : list) {
            // The index copies w before the next line moves it, and takes the size before the slot
            // is added; swapping the two lines would break both.
            index_.emplace(w, slots_.size());
            slots_.push_back({std::move(w), State::Waiting, nullptr});
        }
        // Half the hardware threads, kept from 1 to 4: 6 gives 3, 16 gives 4, and the 0 returned
        // when the count is unknown gives 1.
        unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        // New workers block on mutex_ until Start returns, so they see the finished list. An empty
        // list starts none.
        for (unsigned i = 0; i < n && i < slots_.size(); ++i) workers_.emplace_back([this] { Work(); });
    }

    // The prefetched result for an entry (null when it was bad); nullopt when it is not (or no
    // longer) prefetched, and the caller maps it itself.
    std::optional<std::shared_ptr<AssetCache::Mapping>> Take(const std::string& kind, uint64_t key) {
        std::unique_lock lock(mutex_);
        auto it = index_.find({kind, key});
        if (it == index_.end()) return std::nullopt;
        Slot& slot = slots_[it->second];
        if (slot.state == State::Waiting) slot.state = State::Taken;  // the caller is sooner than the workers
        // Waits just for an entry being checked at this moment, rather than checking the same file
        // twice.
        cv_.wait(lock, [&] { return slot.state != State::Working; });
        // Taken here means claimed by the line above or handed out earlier. An entry is given out
        // once, so a second caller maps the file anew and does not see pages the first has
        // written.
        if (slot.state != State::Done) return std::nullopt;
        slot.state = State::Taken;
        // A null result still counts as an answer: Map returns it without looking at the file
        // again.
        return std::move(slot.result);
    }

    bool Ready(const std::string& kind, uint64_t key) {
        std::lock_guard lock(mutex_);
        auto it = index_.find({kind, key});
        return it != index_.end() && slots_[it->second].state == State::Done;
    }

    // Waits for the workers and drops what was not taken.
    void Stop() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            workers.swap(workers_);
        }
        // Joined without the lock: a worker needs mutex_ to store its result and see stopped_, so
        // joining while holding it would deadlock. The slots are cleared afterwards, when no
        // worker refers to one.
        for (auto& t : workers) t.join();
        std::lock_guard lock(mutex_);
        slots_.clear();
        index_.clear();
    }

private:
    // A worker moves a slot from Waiting through Working to Done, and Take moves it to Taken, from
    // Done or straight from Waiting. States change under mutex_.
    enum class State { Waiting, Working, Done, Taken };
    struct Slot {
        Wanted wanted;
        State state;
        std::shared_ptr<AssetCache::Mapping> result;
    };

    void Work() {
        std::unique_lock lock(mutex_);
        while (!stopped_) {
            while (next_ < slots_.size() && slots_[next_].state != State::Waiting) ++next_;
            if (next_ >= slots_.size()) return;
            Slot& slot = slots_[next_++];
            slot.state = State::Working;
            Wanted w = slot.wanted;
            // The file is read and hashed unlocked, so workers run side by side and Take can look
            // up other entries meanwhile.
            lock.unlock();
            // Calling Map here would note the entry as used, then wait in Take for this very slot
            // to finish.
            auto result = MapChecked(w.kind, w.key);
            lock.lock();
            slot.result = std::move(result);
            slot.state = State::Done;
            // Callers waiting for different entries share one condition variable, so all wake and
            // test their own slot.
            cv_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Slot> slots_;  // never resized once the workers run
    std::unordered_map<Wanted, size_t, WantedHash> index_;
    size_t next_ = 0;
    bool stopped_ = false;
    std::vector<std::thread> workers_;
};
Prefetcher& P() {
    C();  // made first, so its folder outlives the workers at exit
    static Prefetcher p;
    return p;
}

}  // namespace

std::shared_ptr<AssetCache::Mapping> AssetCache::Map(const std::string& kind, uint64_t key) {
    // Noted before the lookup, so a key with no entry yet is listed too and can be checked ahead
    // next time if it has been written by then.
    NoteUse(kind, key);
    if (auto ready = P().Take(kind, key)) return std::move(*ready);
    return MapChecked(kind, key);
}

void AssetCache::PrefetchLaunchList() {
    {
        // What was read before this call belongs to the launch too; after a saved list a new one begins.
        auto& r = R();
        std::lock_guard lock(r.mutex);
        if (!r.recording) {
            r.recording = true;
            r.order.clear();
            r.seen.clear();
        }
    }
    auto text = Read(kLaunchKind, 0);
    if (!text) return;
    std::vector<Wanted> list;
    std::istringstream in(*text);
    std::string kind, hex;
    // Reads the lines SaveLaunchList writes, such as "art 00000000000000ff". Fields are split at
    // white space, so a kind must contain none.
    while (in >> kind >> hex && list.size() < kLaunchListMax) {
        char* end = nullptr;
        uint64_t key = std::strtoull(hex.c_str(), &end, 16);
        // All 16 characters must be consumed as the number. A kind becomes a folder name in
        // EntryPath, so separators and dots are refused. One bad line drops the whole list.
        bool ok = hex.size() == 16 && end == hex.c_str() + hex.size() && kind != kLaunchKind &&
                  kind.find_first_of("/\\.") == std::string::npos;
        if (!ok) {
            Log::Warning("The asset cache's launch list has a bad line (\"" + kind + " " + hex +
                         "\"); nothing is prefetched");
            return;
        }
        list.push_back({kind, key});
    }
    {
        // What this launch has read already needs no checking ahead.
        auto& r = R();
        std::lock_guard lock(r.mutex);
        std::erase_if(list, [&](const Wanted& w) { return r.seen.count(w) > 0; });
    }
    P().Start(std::move(list));
}

bool AssetCache::Prefetched(const std::string& kind, uint64_t key) { return P().Ready(kind, key); }

void AssetCache::SaveLaunchList() {
    std::string text;
    {
        auto& r = R();
        std::lock_guard lock(r.mutex);
        if (!r.recording) return;
        // Closes the launch: later reads go unnoted and a second call returns above, until
        // PrefetchLaunchList opens a new one.
        r.recording = false;
        for (auto& w : r.order) text += w.kind + " " + Hex(w.key) + "\n";
        r.order.clear();
        r.seen.clear();
    }
    P().Stop();
    Write(kLaunchKind, 0, text);
}

bool AssetCache::Write(const std::string& kind, uint64_t key, std::string_view payload) {
    std::string file = EntryPath(kind, key);
    if (file.empty()) return false;
    // Together with the process id this gives concurrent writers of one entry separate temporary
    // files, such as X.bin.tmp1234-0 and X.bin.tmp1234-1.
    static std::atomic<uint64_t> serial{0};
    fs::path target(file);
    fs::path temp = target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(getpid()) + "-" +
                                            std::to_string(serial.fetch_add(1)));
    std::error_code ec;
    // The error is not tested here; if the folder is absent, opening the temporary file fails and
    // is reported below.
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
            // Closing flushes the buffer, and a full disk may show up no sooner, so the stream is
            // tested afterwards.
            out.close();
            ok = static_cast<bool>(out);
        }
    }
    if (ok) {
        // Both names are in one folder, so the rename replaces an old entry in one step; a reader
        // that has the old file mapped keeps its bytes.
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
