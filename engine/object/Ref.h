#pragma once
// Weak handle to an engine object: reads as null once the object is destroyed.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) {
        Reset(o.get());
    }
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // True when the handle was set to an object that has since been destroyed.
    bool IsDangling() const { return life_ && !life_->object; }

    // Comparisons go through the pointer conversion (ref == other, ref == raw, ref == nullptr), so a
    // destroyed object compares equal to null.

    const Object* AsObject() const {
        T* p = get();
        return p ? static_cast<const Object*>(p) : nullptr;
    }

private:
    void Reset(T* p) {
        ptr_ = p;
        life_ = p ? static_cast<const Object*>(p)->Life() : nullptr;
    }
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

// Alias used for fields that name a data asset or prefab by path.
template <class T>
using AssetRef = Ref<T>;

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const { return std::hash<const void*>()(r.AsObject()); }
};
