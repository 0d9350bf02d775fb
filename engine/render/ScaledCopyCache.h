#pragma once
// Copies of textures stretched (or mirrored) to the size they are drawn at, for the software renderer: a
// sprite drawn at the same size frame after frame is stretched once and then only blended. The least recently
// used copies are released once their bytes pass the budget, so sizes that change every frame (a sprite
// growing in a tween) cannot make it grow without bound.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>

namespace engine {

class ScaledCopyCache {
public:
    struct Key {
        uint32_t source = 0;          // the texture copied
        int sx = 0, sy = 0, sw = 0, sh = 0;  // the part of it copied, texture pixels
        int w = 0, h = 0;             // drawn size, pixels
        int flip = 0;                 // mirroring (back-end flags)
        auto operator<=>(const Key&) const = default;
    };
    using Handle = void*;
    using Release = std::function<void(Handle)>;

    ScaledCopyCache(size_t budgetBytes, Release release) : budget_(budgetBytes), release_(std::move(release)) {}
    ~ScaledCopyCache() { Clear(); }
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // The copy for that key (now the most recently used), or null.
    Handle Find(const Key& key);
    // Whether a copy of that many bytes can be kept at all.
    bool Fits(size_t bytes) const { return bytes <= budget_; }
    // Keeps a copy (it must fit), releasing the least recently used ones until the bytes are within budget.
    void Insert(const Key& key, Handle copy, size_t bytes);
    // Releases every copy of a texture (its pixels changed or it is gone).
    void DropSource(uint32_t source);
    void Clear();
    void SetBudget(size_t bytes);

    size_t bytes() const { return bytes_; }
    size_t budget() const { return budget_; }
    size_t size() const { return index_.size(); }

private:
    struct Entry {
        Key key;
        Handle copy;
        size_t bytes;
    };
    void Trim();
    void Erase(std::list<Entry>::iterator it);

    size_t budget_;
    size_t bytes_ = 0;
    Release release_;
    std::list<Entry> lru_;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> index_;
};

}  // namespace engine
