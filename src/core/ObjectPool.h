#pragma once
// Reusable objects: per template, a stack of deactivated copies. LoadPrefab takes the last pooled copy (or
// makes one) and places it; PoolItem deactivates a copy and pushes it back. Pool banks name templates by
// (group, bank) and can be prewarmed.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "src/core/Poolable.h"

namespace Quillforge {
class QFPoolableBank;
}

namespace nookery {

class ObjectPool {
public:
    static inline bool WarnOnInstantiate = false;

    static Poolable* LoadPrefab(Poolable* prefab, engine::Transform* parent, engine::Vector3 localPos,
                                engine::Vector3 localScale, engine::Quaternion localRotation);
    static Poolable* LoadPrefab(Poolable* prefab, engine::Transform* parent);
    static Poolable* LoadPrefab(Poolable* prefab, engine::Vector3 localPos);
    static Poolable* LoadPrefab(const std::string& groupName, const std::string& bankName, engine::Transform* parent,
                                engine::Vector3 localPos, engine::Vector3 localScale, engine::Quaternion localRotation);
    static Poolable* LoadPrefab(const std::string& groupName, const std::string& bankName, engine::Transform* parent);
    static Poolable* LoadPrefab(const std::string& groupName, const std::string& bankName, engine::Vector3 localPos);

    static Poolable* GetPoolable(const std::string& groupName, const std::string& bankName);
    // The stack of pooled copies of a template (made empty when missing); last pooled is on top (back).
    static std::vector<engine::Ref<Poolable>>& GetPool(Poolable* prefab);
    static void PoolItem(Poolable* item);
    static void EmptyPool();
    static void PrewarmBank(const std::string& bankName);
    static void PrewarmItem(Poolable* prefab, int count);

private:
    static Quillforge::QFPoolableBank* Bank(const std::string& bankName);
};

}  // namespace nookery
