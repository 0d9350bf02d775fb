#pragma once
// Cheap casts for the per-frame walks over user-interface trees (layout, drawing, ray casts), which meet
// every component of every object: engine classes by their type record, interfaces by an offset found
// once per concrete class.
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/object/Object.h"

namespace engine::ui {

// The object as a T (an engine class with ENGINE_OBJECT), or null.
template <class T>
T* As(Object* o) {
    return o && o->GetTypeInfo().IsA(T::StaticType()) ? static_cast<T*>(o) : nullptr;
}
template <class T>
const T* As(const Object* o) {
    return o && o->GetTypeInfo().IsA(T::StaticType()) ? static_cast<const T*>(o) : nullptr;
}

// The object's interface I, or null; the same as dynamic_cast, found once per concrete class (a complete
// object's layout is fixed, so the distance from the object to its I is too).
template <class I>
I* InterfaceOf(Object* o) {
    if (!o) return nullptr;
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;  // main thread only
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    const std::type_info* key = &typeid(*o);
    auto it = offsets.find(key);
    if (it == offsets.end()) {
        I* i = dynamic_cast<I*>(o);
        std::ptrdiff_t off = i ? reinterpret_cast<char*>(i) - reinterpret_cast<char*>(o) : kNone;
        it = offsets.emplace(key, off).first;
    }
    return it->second == kNone ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(o) + it->second);
}

}  // namespace engine::ui
