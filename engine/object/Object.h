#pragma once
// The root of every engine object (scene objects, components, data assets): name, instance id,
// run-time type information, and the life record that weak references read.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;
class FieldReader;
class CloneContext;

// Shared between an object and every Ref to it; `object` is cleared when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

// Run-time type information, one record per class (made on first use).
struct TypeInfo {
    std::string name;                  // short class name, e.g. "SpriteRenderer"
    const TypeInfo* base = nullptr;    // null for Object
    const std::type_info* rtti = nullptr;
    Object* (*create)() = nullptr;     // null for abstract classes
    // For behaviours, the frame calls (Behaviour::FrameCall bits) the class declares or takes from a
    // class between it and Behaviour; every bit for other classes.
    unsigned frameCalls = ~0u;
    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    bool IsA(const std::string& typeName) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t->name == typeName) return true;
        return false;
    }
};

std::string ShortTypeName(const std::type_info& t);

template <class T>
const TypeInfo& TypeOf();

class Object {
public:
    using Super = void;
    using ThisType = Object;

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // True from a Destroy request until the object is gone.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    virtual const TypeInfo& GetTypeInfo() const;
    const std::string& TypeName() const { return GetTypeInfo().name; }
    virtual std::string ToString() const { return name + " (" + TypeName() + ")"; }

    // Serialised fields, generated for each class from its Fields() list (ENGINE_REGISTER).
    virtual void ReadFields(FieldReader&) {}
    virtual void CollectFieldPointers(std::vector<void*>&) {}
    virtual void CloneFieldsFrom(Object& source, CloneContext& ctx);

private:
    friend class World;
    std::shared_ptr<ObjectLife> life_;
    int instanceId_;
    bool pendingDestroy_ = false;
};

namespace detail {
template <class T>
Object* CreateInstance() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
        return nullptr;
    else
        return new T();
}
template <class T>
const TypeInfo* BaseTypeOf() {
    if constexpr (std::is_void_v<typename T::Super>)
        return nullptr;
    else
        return &TypeOf<typename T::Super>();
}
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo i{ShortTypeName(typeid(T)), detail::BaseTypeOf<T>(), &typeid(T), &detail::CreateInstance<T>};
        if constexpr (requires { T::template DeclaredFrameCalls<T>(); }) i.frameCalls = T::template DeclaredFrameCalls<T>();
        return i;
    }();
    return info;
}

}  // namespace engine

// Put at the top of every class derived from engine::Object:
//   class Fridge : public engine::Behaviour { ENGINE_OBJECT(Fridge, engine::Behaviour) public: ... };
// and ENGINE_REGISTER(Fridge) in its .cpp. The class lists only its own serialised fields in
//   template <class V> void Fields(V& v) { v("doorSprite", doorSprite); }
// and the fields of its bases are visited first, automatically. Scene loading, prefabs, data assets
// and Instantiate all go through that one list.
#define ENGINE_OBJECT(Type, ...)                                                                 \
public:                                                                                          \
    using Super = __VA_ARGS__;                                                                   \
    using ThisType = Type;                                                                       \
    const ::engine::TypeInfo& GetTypeInfo() const override { return ::engine::TypeOf<Type>(); } \
    static const ::engine::TypeInfo& StaticType() { return ::engine::TypeOf<Type>(); }          \
    void ReadFields(::engine::FieldReader& r) override;                                          \
    void CollectFieldPointers(std::vector<void*>& out) override;                                 \
    void CloneFieldsFrom(::engine::Object& source, ::engine::CloneContext& ctx) override;        \
                                                                                                 \
private:

// The same with the field functions defined in the header, for class templates and for classes
// local to a test. Needs engine/reflect/FieldIO.h.
#define ENGINE_OBJECT_INLINE(Type, ...)                                                          \
public:                                                                                          \
    using Super = __VA_ARGS__;                                                                   \
    using ThisType = Type;                                                                       \
    const ::engine::TypeInfo& GetTypeInfo() const override { return ::engine::TypeOf<Type>(); } \
    static const ::engine::TypeInfo& StaticType() { return ::engine::TypeOf<Type>(); }          \
    void ReadFields(::engine::FieldReader& r) override { ::engine::VisitAllFields<Type>(*this, r); } \
    void CollectFieldPointers(std::vector<void*>& out) override {                                \
        ::engine::PointerCollector c{out};                                                       \
        ::engine::VisitAllFields<Type>(*this, c);                                                \
    }                                                                                            \
    void CloneFieldsFrom(::engine::Object& source, ::engine::CloneContext& ctx) override {       \
        ::engine::CloneFieldsOf<Type>(*this, source, ctx);                                       \
    }                                                                                            \
                                                                                                 \
private:
