#pragma once
// Generated assets (drawn art, synthesised sounds) kept on disk between runs, by a hash of what they
// were made from: entries under the user's cache folder (<prefix>CACHE_DIR, else
// $XDG_CACHE_HOME/<folder>, else ~/.cache/<folder>, the folder named as the data folder). Writes go to a
// temporary file renamed into place, so a reader never sees half an entry; an entry that fails its
// check (cut short, flipped bytes, another format) is removed with one log line and made again by the
// caller.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetCache {
public:
    // 64-bit FNV-1a; chain with `seed` to hash several parts.
    static uint64_t Hash(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

    // The cache folder; empty turns the cache off. Tests point it at a temporary folder.
    static void SetPath(const std::string& dir);
    static std::string path();

    // The payload stored for `kind` (a subfolder: "art", "audio") and `key`; nullopt when there is none
    // or it was corrupt (then logged and removed).
    static std::optional<std::string> Read(const std::string& kind, uint64_t key);
    // The same without a copy: `use` sees the payload in place (only during the call) and says whether
    // it could use it; false when there is no entry, it was corrupt, or `use` refused it.
    static bool Use(const std::string& kind, uint64_t key, const std::function<bool(std::string_view)>& use);
    // A checked payload mapped into memory for as long as it is held. Its bytes may be written: a page
    // written becomes a private copy and the file keeps its bytes. Null as for Read.
    class Mapping {
    public:
        Mapping(void* base, size_t length, char* payload, size_t size)
            : base_(base), length_(length), payload_(payload), size_(size) {}
        ~Mapping();
        Mapping(const Mapping&) = delete;
        Mapping& operator=(const Mapping&) = delete;
        char* data() const { return payload_; }
        size_t size() const { return size_; }
        void DropFront(size_t n) {  // the payload starts `n` bytes later
            payload_ += n;
            size_ -= n;
        }

    private:
        void* base_;
        size_t length_;
        char* payload_;
        size_t size_;
    };
    static std::shared_ptr<Mapping> Map(const std::string& kind, uint64_t key);
    // Stores a payload; false (logged once) when the folder cannot be written.
    static bool Write(const std::string& kind, uint64_t key, std::string_view payload);
    // A warm start. A launch runs from the program's start, or from the first PrefetchLaunchList after
    // a SaveLaunchList, to SaveLaunchList. The entries it maps are listed in the cache folder when it
    // ends; PrefetchLaunchList (the game calls it as its splash starts) has worker threads check the
    // last list's entries while the game does other work, and Map hands them over already checked. A
    // missing or damaged list prefetches nothing. SaveLaunchList writes once per launch and drops what
    // was prefetched and not taken.
    static void PrefetchLaunchList();
    static void SaveLaunchList();
    // Whether an entry is checked and waiting to be taken (tests).
    static bool Prefetched(const std::string& kind, uint64_t key);

    // The file an entry lives in (tests).
    static std::string EntryPath(const std::string& kind, uint64_t key);

    // Time spent drawing, synthesising or reading generated assets since the program started, for
    // timing a launch (seconds): in all, and the part on the main thread.
    struct GenerationTime {
        double total = 0;
        double mainThread = 0;
    };
    static GenerationTime generationTime();
    // Counts the time from its making to its end into generationTime().
    class Timing {
    public:
        Timing() : start_(std::chrono::steady_clock::now()) {}
        ~Timing();
        Timing(const Timing&) = delete;
        Timing& operator=(const Timing&) = delete;

    private:
        std::chrono::steady_clock::time_point start_;
    };
};

}  // namespace engine
