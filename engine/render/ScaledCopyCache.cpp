/*
 * Keeps stretched texture copies in a recency list with an ordered index into it, and frees the
 * oldest when their bytes pass the budget. Each removal goes through Erase, which keeps list,
 * index and byte count in step and hands the copy to the release callback.
 */
#include "engine/render/ScaledCopyCache.h"

namespace engine {

ScaledCopyCache::Handle ScaledCopyCache::Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->copy;
}

void ScaledCopyCache::Insert(const Key& key, Handle copy, size_t bytes) {
    if (auto it = index_.find(key); it != index_.end()) Erase(it->second);
    lru_.push_front({key, copy, bytes});
    index_[key] = lru_.begin();
    bytes_ += bytes;
    Trim();
}

void ScaledCopyCache::DropSource(uint32_t source) {
    // Keys compare source first, so INT32_MIN in the other fields finds the first entry of this
    // source.
    auto it = index_.lower_bound(Key{source, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN,
                                     INT32_MIN});
    while (it != index_.end() && it->first.source == source) {
        auto entry = it->second;
        // Step on first: Erase removes the index node the iterator stands on.
        ++it;
        Erase(entry);
    }
}

void ScaledCopyCache::Clear() {
    while (!lru_.empty()) Erase(std::prev(lru_.end()));
}

void ScaledCopyCache::SetBudget(size_t bytes) {
    budget_ = bytes;
    Trim();
}

void ScaledCopyCache::Trim() {
    while (bytes_ > budget_ && !lru_.empty()) Erase(std::prev(lru_.end()));
}

void ScaledCopyCache::Erase(std::list<Entry>::iterator it) {
    bytes_ -= it->bytes;
    index_.erase(it->key);
    Handle copy = it->copy;
    lru_.erase(it);
    if (release_) release_(copy);
}

}  // namespace engine
