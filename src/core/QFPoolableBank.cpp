/*
 * Loads bank assets by name, picks random templates from their groups, and lets a scene's (group,
 * bank) pair ask the object pool for a prefab. The pair holds names only, so the pool receives two
 * strings and not a bank pointer. An empty name gives null before any loading call is made.
 */
#include "src/core/QFPoolableBank.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "src/core/ObjectPool.h"
#include "src/core/QFExtensions.h"

namespace Quillforge {

ENGINE_REGISTER(QFPoolableBank)

void QFPoolableBank::PoolableGroup::RemoveItem(nookery::Poolable* item) {
    // The test reads i before lowering it, so the unsigned index stops at 0 and the body never
    // sees a wrapped value.
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].get() == item) {
            items.erase(items.begin() + static_cast<long>(i));
            return;
        }
}

QFPoolableBank* QFPoolableBank::LoadBank(const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::Resources::Load<QFPoolableBank>(kFolder + name);
}

nookery::Poolable* QFPoolableBank::GetRandomItem(const std::string& groupName) const {
    // The first group with this name decides: if it is empty the result is null, even when a later
    // group shares the name.
    for (auto& g : groups)
        if (g.name == groupName) return g.items.empty() ? nullptr : QFExtensions::RandomItem(g.items).get();
    return nullptr;
}

nookery::Poolable* QFPoolableItem::LoadPrefab(engine::Transform* parent) const {
    return HasPoolable() ? nookery::ObjectPool::LoadPrefab(groupName, bankName, parent) : nullptr;
}
nookery::Poolable* QFPoolableItem::LoadPrefab(engine::Vector3 localPos) const {
    return HasPoolable() ? nookery::ObjectPool::LoadPrefab(groupName, bankName, localPos) : nullptr;
}
nookery::Poolable* QFPoolableItem::LoadPrefab(engine::Transform* parent, engine::Vector3 localPos,
                                              engine::Vector3 localScale, engine::Quaternion localRotation) const {
    return HasPoolable() ? nookery::ObjectPool::LoadPrefab(groupName, bankName, parent, localPos, localScale, localRotation)
                         : nullptr;
}

}  // namespace Quillforge
