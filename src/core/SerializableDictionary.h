#pragma once
// A hash dictionary that files store as two parallel lists, "keys" and "values":
//   "scores": { "keys": ["Kitchen", "Bathroom"], "values": [3, 1] }
// Reading rebuilds the dictionary from the lists; lists of different lengths are an error (logged with the
// file and field) and leave the dictionary empty.
#include <fmt/format.h>

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/reflect/FieldIO.h"

namespace nookery {

template <class TKey, class TValue>
class SerializableDictionary : public std::unordered_map<TKey, TValue> {
public:
    std::vector<TKey> keys;
    std::vector<TValue> values;
    bool removingKey = false;

    // Copies the entries into the lists (dropping the last pair once after RemoveLastKey), then rebuilds.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (auto& [k, v] : *this) {
            keys.push_back(k);
            values.push_back(v);
        }
        if (removingKey && !keys.empty()) {
            keys.pop_back();
            values.pop_back();
        }
        removingKey = false;
        OnAfterDeserialize();
    }
    // Rebuilds the dictionary from the lists; throws std::runtime_error on a count mismatch (the dictionary
    // stays empty) and std::invalid_argument on a repeated key.
    void OnAfterDeserialize() {
        this->clear();
        if (keys.size() != values.size())
            throw std::runtime_error(fmt::format(
                "there are {0} keys and {1} values after deserialization. Make sure that both key and value types "
                "are serializable.",
                keys.size(), values.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            if (!this->emplace(keys[i], values[i]).second)
                throw std::invalid_argument("An item with the same key has already been added.");
    }
    void RemoveLastKey() { removingKey = true; }
};

template <class K, class V>
bool EngineRead(const engine::Json& j, SerializableDictionary<K, V>& d, engine::ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object with keys and values, got " + engine::JsonTypeName(j));
        return false;
    }
    d.keys.clear();
    d.values.clear();
    if (auto it = j.find("keys"); it != j.end()) engine::ReadValue(*it, d.keys, ctx);
    if (auto it = j.find("values"); it != j.end()) engine::ReadValue(*it, d.values, ctx);
    try {
        d.OnAfterDeserialize();
    } catch (const std::exception& e) {
        d.clear();
        ctx.Error(e.what());
        return false;
    }
    return true;
}

template <class K, class V>
void EngineRemapRefs(SerializableDictionary<K, V>& d, engine::CloneContext& ctx) {
    engine::RemapRefs(d.keys, ctx);
    engine::RemapRefs(d.values, ctx);
    try {
        d.OnAfterDeserialize();
    } catch (const std::exception&) {
        d.clear();
    }
}

}  // namespace nookery
