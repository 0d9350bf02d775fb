#pragma once
// Methods callable by name: delayed calls, messages, animation events and the calls that scene
// files bind to buttons. A method takes no argument, or one int, float, bool, text or object.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

struct MethodArg {
    enum class Kind { None, Int, Float, Bool, String, Object } kind = Kind::None;
    long long i = 0;
    double f = 0;
    bool b = false;
    std::string s;
    Object* o = nullptr;

    static MethodArg Int(long long v) { MethodArg a; a.kind = Kind::Int; a.i = v; a.f = double(v); return a; }
    static MethodArg Float(double v) { MethodArg a; a.kind = Kind::Float; a.f = v; a.i = (long long)v; return a; }
    static MethodArg Bool(bool v) { MethodArg a; a.kind = Kind::Bool; a.b = v; a.i = v; return a; }
    static MethodArg String(std::string v) { MethodArg a; a.kind = Kind::String; a.s = std::move(v); return a; }
    static MethodArg Obj(Object* v) { MethodArg a; a.kind = Kind::Object; a.o = v; return a; }
};

class MethodRegistry {
public:
    using Call = std::function<void(Object&, const MethodArg&)>;
    static bool Register(const TypeInfo& type, const std::string& name, Call call);
    // The method of that name on the object's class or its nearest base that has one.
    static const Call* Find(const TypeInfo& type, const std::string& name);
    static bool Invoke(Object& target, const std::string& name, const MethodArg& arg = {});
};

namespace detail {
template <class C, class R>
void CallWith(C& obj, R (C::*m)(), const MethodArg&) {
    (obj.*m)();
}
template <class C, class R, class P>
void CallWith(C& obj, R (C::*m)(P), const MethodArg& a) {
    using A = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<A, bool>)
        (obj.*m)(a.kind == MethodArg::Kind::Bool ? a.b : a.i != 0);
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
        (obj.*m)(static_cast<A>(a.i));
    else if constexpr (std::is_floating_point_v<A>)
        (obj.*m)(static_cast<A>(a.f));
    else if constexpr (std::is_same_v<A, std::string>)
        (obj.*m)(a.s);
    else if constexpr (std::is_pointer_v<A>)
        (obj.*m)(dynamic_cast<A>(a.o));
    else
        static_assert(sizeof(C) == 0, "unsupported method argument type");
}
template <class C, class M>
bool RegisterMethod(const char* name, M m) {
    return MethodRegistry::Register(TypeOf<C>(), name,
                                    [m](Object& o, const MethodArg& a) { CallWith(static_cast<C&>(o), m, a); });
}
}  // namespace detail

}  // namespace engine

// In a .cpp: ENGINE_METHOD(Panel, Hide) makes Panel::Hide callable by the name "Hide".
#define ENGINE_METHOD(Type, Method)                                         \
    static const bool ENGINE_PP_CAT(engine_method_, __LINE__) =            \
        ::engine::detail::RegisterMethod<Type>(#Method, &Type::Method);
#ifndef ENGINE_PP_CAT
#define ENGINE_PP_CAT2(a, b) a##b
#define ENGINE_PP_CAT(a, b) ENGINE_PP_CAT2(a, b)
#endif
