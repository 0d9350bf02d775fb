/*
 * Lets one Fields() listing per class serve several jobs by passing different visitors over it.
 * VisitAllFields walks the class chain; PointerCollector records field addresses and CloneApplier
 * consumes them in the same order, copying each value. RemapRefs then goes through the copied
 * value, descending into containers and nested structs, and redirects references using the map in
 * CloneContext.
 */
#pragma once
// Walking a class's serialised fields: the base chain, pointer collection and cloning with
// reference remapping. Free of any file format.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
template <class T>
class Ref;
struct FieldRange;

template <class T>
struct IsRefType : std::false_type {};
template <class U>
struct IsRefType<Ref<U>> : std::true_type {};

template <class T>
struct IsVectorType : std::false_type {};
template <class U, class A>
struct IsVectorType<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsStdArrayType : std::false_type {};
template <class U, size_t N>
struct IsStdArrayType<std::array<U, N>> : std::true_type {};

// Matches only maps keyed by std::string, the key type a JSON object can supply directly.
template <class T>
struct IsStringMapType : std::false_type {};
template <class U, class C, class A>
struct IsStringMapType<std::map<std::string, U, C, A>> : std::true_type {};

template <class T>
struct IsOptionalType : std::false_type {};
template <class U>
struct IsOptionalType<std::optional<U>> : std::true_type {};

// Any visitor type will do to detect a Fields() member template.
struct DetectVisitor {
    template <class F>
    void operator()(const char*, F&) {}
    template <class F>
    void operator()(const char*, F&, const FieldRange&) {}
};

template <class T>
concept HasFields = requires(T& t, DetectVisitor& v) { t.Fields(v); };

// True only if T declares Fields itself. For an inherited Fields, &T::Fields has the type of a
// pointer to a member of the base, so the comparison fails. Without this, a class that adds no
// fields would have its base's fields visited twice.
template <class T, class V>
concept HasOwnFields = requires { &T::template Fields<V>; } &&
                       std::is_same_v<decltype(&T::template Fields<V>), void (T::*)(V&)>;

// Visits the fields of every class from Object down to T, bases first.
template <class T, class V>
void VisitAllFields(T& obj, V& v) {
    // A class that lacks the macro inherits ThisType from its base, so the types differ and the
    // build stops here.
    static_assert(std::is_same_v<typename T::ThisType, T>,
                  "every class derived from engine::Object needs ENGINE_OBJECT(Type, Base)");
    // A void Super marks the root and ends the recursion. With fields a, b in a base and c in the
    // derived class, the order is a, b, c.
    if constexpr (!std::is_void_v<typename T::Super>) VisitAllFields<typename T::Super>(obj, v);
    if constexpr (HasOwnFields<T, V>) obj.T::template Fields<V>(v);
}

// Maps objects of a copied tree to their copies; anything else maps to itself.
class CloneContext {
public:
    // Keyed by original, with its copy as the value. It must be filled before fields are cloned,
    // because an object not yet in it is taken to lie outside the copied tree and the reference
    // stays on the original.
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* o) const {
        if (!o) return o;
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

template <class T>
void RemapRefs(T& v, CloneContext& ctx);

struct RefRemapper {
    CloneContext& ctx;
    template <class F>
    void operator()(const char*, F& f) {
        RemapRefs(f, ctx);
    }
    template <class F>
    void operator()(const char* name, F& f, const FieldRange&) {
        (*this)(name, f);
    }
};

template <class T>
concept HasCustomRemap = requires(T& t, CloneContext& c) { EngineRemapRefs(t, c); };

template <class T>
void RemapRefs(T& v, CloneContext& ctx) {
    if constexpr (IsRefType<T>::value) {
        using U = typename T::element_type;
        // Null references are left alone. The static_cast relies on each copy in the map being of
        // the same class as its original.
        if (U* p = v.get()) v = static_cast<U*>(ctx.Remap(p));
    } else if constexpr (IsVectorType<T>::value || IsStdArrayType<T>::value) {
        for (auto& e : v) RemapRefs(e, ctx);
    } else if constexpr (IsStringMapType<T>::value) {
        for (auto& [k, e] : v) RemapRefs(e, ctx);
    } else if constexpr (IsOptionalType<T>::value) {
        if (v) RemapRefs(*v, ctx);
    } else if constexpr (HasCustomRemap<T>) {
        EngineRemapRefs(v, ctx);
    } else if constexpr (HasFields<T> && !std::is_base_of_v<Object, T>) {
        RefRemapper r{ctx};
        v.Fields(r);
    }
}

// Stores addresses into the visited object, so they are valid only while that object, and the
// place of its fields, stay put.
struct PointerCollector {
    std::vector<void*>& out;
    template <class F>
    void operator()(const char*, F& f) {
        out.push_back(&f);
    }
    template <class F>
    void operator()(const char* name, F& f, const FieldRange&) {
        (*this)(name, f);
    }
};

// Copies each field from the same field of a source of the same class, then remaps references.
struct CloneApplier {
    const std::vector<void*>& source;
    size_t index;
    CloneContext& ctx;
    template <class F>
    void operator()(const char*, F& f) {
        if (index >= source.size()) return;
        // The void pointer is cast back to this field's type, which is right only because the
        // collecting walk had the same field at this position.
        f = *static_cast<const F*>(source[index++]);
        // After plain assignment the references still point into the source tree, so remapping has
        // to follow the copy.
        RemapRefs(f, ctx);
    }
    template <class F>
    void operator()(const char* name, F& f, const FieldRange&) {
        (*this)(name, f);
    }
};

template <class T>
void CloneFieldsOf(T& self, Object& source, CloneContext& ctx);

}  // namespace engine
