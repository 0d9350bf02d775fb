#pragma once
// A pool bank (assets/data/Pools/<name>.json): named groups of templates (prefabs carrying a Poolable) with
// prewarm counts.
//   { "type": "QFPoolableBank", "groups": [ { "name": "Sparkles", "prewarmCount": 4,
//                                             "items": ["Pools/SparkleBurst"] } ] }
#include <string>
#include <vector>

#include "engine/reflect/FieldIO.h"
#include "engine/resources/Asset.h"
#include "src/core/Poolable.h"

namespace Quillforge {

class QFPoolableBank : public engine::Asset {
    ENGINE_OBJECT(QFPoolableBank, engine::Asset)
public:
    struct PoolableGroup {
        std::string name;
        int prewarmCount = 0;
        std::vector<engine::Ref<nookery::Poolable>> items;
        PoolableGroup() = default;
        explicit PoolableGroup(std::string n) : name(std::move(n)) {}
        void AddItem(nookery::Poolable* item) { items.push_back(item); }
        void RemoveItem(nookery::Poolable* item);  // the last occurrence
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("prewarmCount", prewarmCount);
            v("items", items);
        }
    };
    std::vector<PoolableGroup> groups;
    template <class V>
    void Fields(V& v) {
        v("groups", groups);
    }

    static constexpr const char* kFolder = "Pools/";
    static QFPoolableBank* LoadBank(const std::string& name);  // null for an empty or unknown name
    // A random template of the first group of that name; null when there is none.
    nookery::Poolable* GetRandomItem(const std::string& groupName) const;
};

// A (group, bank) pair kept in scene data.
struct QFPoolableItem {
    std::string bankName;
    std::string groupName;
    template <class V>
    void Fields(V& v) {
        v("bankName", bankName);
        v("groupName", groupName);
    }
    bool HasPoolable() const { return !bankName.empty() && !groupName.empty(); }
    nookery::Poolable* LoadPrefab(engine::Transform* parent) const;
    nookery::Poolable* LoadPrefab(engine::Vector3 localPos) const;
    nookery::Poolable* LoadPrefab(engine::Transform* parent, engine::Vector3 localPos, engine::Vector3 localScale,
                                  engine::Quaternion localRotation) const;
};

}  // namespace Quillforge
