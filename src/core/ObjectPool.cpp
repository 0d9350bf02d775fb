/*
 * Hands out copies of templates and takes them back, keeping the stacks and the loaded banks in
 * one application service. The LoadPrefab overloads funnel into the full template form; those
 * given a group and bank first resolve a template through GetPoolable. On the way back, PoolItem
 * picks the stack from the copy's own PrefabRef, so a copy without one cannot be pooled.
 * Prewarming fills the same stacks ahead of time.
 */
#include "src/core/ObjectPool.h"

#include <algorithm>
#include <map>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "src/core/QFLog.h"
#include "src/core/QFPoolableBank.h"

namespace nookery {
namespace {

struct State : engine::Service {
    struct Pool {
        engine::Ref<Poolable> prefab;
        std::vector<engine::Ref<Poolable>> stack;
    };
    std::map<int, Pool> pools;  // by the template's instance id
    std::map<std::string, engine::Ref<Quillforge::QFPoolableBank>> banks;
    // An entry means the load was tried, whatever came of it, so a missing bank is not loaded
    // again on every request.
    std::map<std::string, bool> bankFound;
};
State& S() { return engine::Application::GetService<State>(); }

std::string NameOf(Poolable* p) { return p->gameObject() ? p->gameObject()->name : p->name; }

}  // namespace

// The template must not be null. The returned reference points into a std::map, so adding pools
// for other templates leaves it valid, but EmptyPool invalidates it.
std::vector<engine::Ref<Poolable>>& ObjectPool::GetPool(Poolable* prefab) {
    auto& pool = S().pools[prefab->GetInstanceID()];
    pool.prefab = prefab;
    return pool.stack;
}

Poolable* ObjectPool::LoadPrefab(Poolable* prefab, engine::Transform* parent, engine::Vector3 localPos,
                                 engine::Vector3 localScale, engine::Quaternion localRotation) {
    if (!prefab) {
        Quillforge::QFLog::LogError("Attempted to load NULL prefab");
        return nullptr;
    }
    auto& stack = GetPool(prefab);
    Poolable* item = nullptr;
    while (!item && !stack.empty()) {  // copies destroyed meanwhile (with their scene) are dropped
        item = stack.back().get();
        stack.pop_back();
    }
    if (!item) {
        // Reported at error level although nothing failed: it shows where a pool ran dry.
        // PrewarmItem instantiates directly and so does not trigger it.
        if (WarnOnInstantiate) engine::Log::Error("Item Instantiated! {}", NameOf(prefab));
        item = engine::Instantiate(prefab, parent, false);
        if (!item) return nullptr;
    }
    // Reused and new copies both pass through here, so a reused one gets its parent and placement
    // afresh.
    item->OnLoaded(prefab, parent, localPos, localScale, localRotation);
    return item;
}

Poolable* ObjectPool::LoadPrefab(Poolable* prefab, engine::Transform* parent) {
    return LoadPrefab(prefab, parent, engine::Vector3::zero(), engine::Vector3::one(), engine::Quaternion::identity());
}
Poolable* ObjectPool::LoadPrefab(Poolable* prefab, engine::Vector3 localPos) {
    return LoadPrefab(prefab, nullptr, localPos, engine::Vector3::one(), engine::Quaternion::identity());
}
Poolable* ObjectPool::LoadPrefab(const std::string& groupName, const std::string& bankName, engine::Transform* parent,
                                 engine::Vector3 localPos, engine::Vector3 localScale,
                                 engine::Quaternion localRotation) {
    Poolable* prefab = GetPoolable(groupName, bankName);
    if (!prefab) return nullptr;
    return LoadPrefab(prefab, parent, localPos, localScale, localRotation);
}
Poolable* ObjectPool::LoadPrefab(const std::string& groupName, const std::string& bankName, engine::Transform* parent) {
    return LoadPrefab(groupName, bankName, parent, engine::Vector3::zero(), engine::Vector3::one(),
                      engine::Quaternion::identity());
}
Poolable* ObjectPool::LoadPrefab(const std::string& groupName, const std::string& bankName, engine::Vector3 localPos) {
    return LoadPrefab(groupName, bankName, nullptr, localPos, engine::Vector3::one(), engine::Quaternion::identity());
}

Quillforge::QFPoolableBank* ObjectPool::Bank(const std::string& bankName) {
    State& s = S();
    if (!s.bankFound.count(bankName)) {
        auto* bank = Quillforge::QFPoolableBank::LoadBank(bankName);
        s.banks[bankName] = bank;
        s.bankFound[bankName] = bank != nullptr;
    }
    return s.banks[bankName].get();
}

Poolable* ObjectPool::GetPoolable(const std::string& groupName, const std::string& bankName) {
    if (groupName.empty() || bankName.empty()) return nullptr;
    auto* bank = Bank(bankName);
    if (!bank) {
        Quillforge::QFLog::LogError("PoolableBank " + bankName + " does not exists");
        return nullptr;
    }
    // Stacks belong to templates, not groups: when the bank picks another item of the group, the
    // copy comes from a different stack.
    Poolable* p = bank->GetRandomItem(groupName);
    if (!p) Quillforge::QFLog::LogError(groupName + " does not exist in " + bankName);
    return p;
}

void ObjectPool::PoolItem(Poolable* item) {
    if (!item) return;
    // Without a template reference there is no stack to return to, so the object is destroyed
    // instead of being left in the scene.
    if (!item->PrefabRef) {
        engine::Log::Error("Prefab not configured for {}\nThis occurs when a pooled item was Instantiated instead of being loaded from the object pool",
                           NameOf(item));
        engine::Destroy(item->gameObject());
        return;
    }
    auto& stack = GetPool(item->PrefabRef.get());
    // A copy on the stack twice would be handed to two callers at once. The scan is linear, so its
    // cost grows with the number of copies pooled for this template.
    if (std::any_of(stack.begin(), stack.end(), [&](auto& r) { return r.get() == item; })) {
        engine::Log::Info("ALREADY POOLED " + NameOf(item));
        return;
    }
    // Pushed before the callback, so pooling the same copy again from within OnPooled would be
    // caught by the duplicate check above.
    stack.push_back(item);
    item->OnPooled();
}

// Destroys only the copies waiting in stacks. Those in use stay alive, and pooling one later
// starts a new stack for its template. Loaded banks stay cached.
void ObjectPool::EmptyPool() {
    for (auto& [id, pool] : S().pools)
        for (auto& r : pool.stack)
            if (r) engine::Destroy(r->gameObject());
    S().pools.clear();
}

void ObjectPool::PrewarmBank(const std::string& bankName) {
    if (bankName.empty()) return;
    auto* bank = Bank(bankName);
    if (!bank) {
        Quillforge::QFLog::LogError("PoolableBank " + bankName + " does not exists. Unable to prewarm");
        return;
    }
    // The count applies to each item, not to the group as a whole: a group of 3 items with
    // prewarmCount 2 adds 6 copies.
    for (auto& g : bank->groups)
        for (auto& item : g.items) PrewarmItem(item.get(), g.prewarmCount);
}

// Adds `count` copies on top of those already pooled; zero or less adds none. It instantiates
// directly because LoadPrefab would take back the copy just pooled: with a count of 3, an empty
// stack would end up with 1 copy instead of 3.
void ObjectPool::PrewarmItem(Poolable* prefab, int count) {
    if (!prefab) return;
    for (int i = 0; i < count; ++i) {
        Poolable* copy = engine::Instantiate(prefab, nullptr, false);
        if (!copy) return;
        // Must come before pooling: this call hands the copy its template, and PoolItem destroys a
        // copy whose PrefabRef is unset.
        copy->OnLoaded(prefab, nullptr, engine::Vector3::zero(), engine::Vector3::one(), engine::Quaternion::identity());
        copy->Pool();
    }
}

}  // namespace nookery
