#pragma once
// A least-recently-used cache bounded by a total cost (bytes of images, or a count).
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(size_t maxCost) : maxCost_(maxCost) {}

    // The cached value, now the most recent; null when absent.
    Value* Get(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    Value& Put(const Key& key, Value value, size_t cost) {
        if (auto it = index_.find(key); it != index_.end()) {
            total_ -= it->second->cost;
            order_.erase(it->second);
            index_.erase(it);
        }
        order_.push_front({key, std::move(value), cost});
        index_[key] = order_.begin();
        total_ += cost;
        // Keep at least the newest entry, however large.
        while (total_ > maxCost_ && order_.size() > 1) {
            auto& last = order_.back();
            total_ -= last.cost;
            index_.erase(last.key);
            order_.pop_back();
        }
        return order_.front().value;
    }
    void Clear() {
        order_.clear();
        index_.clear();
        total_ = 0;
    }
    size_t size() const { return order_.size(); }
    size_t cost() const { return total_; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t cost;
    };
    size_t maxCost_;
    size_t total_ = 0;
    std::list<Entry> order_;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace engine
