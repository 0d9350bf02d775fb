#pragma once
// An event with calls saved in scene files (a target object and the name of one of its registered methods,
// engine/reflect/Methods.h) and listeners added by code at run time. Invoking runs the saved calls in order,
// then the listeners. Cloning an object copies its saved calls (targets inside the copied tree are remapped)
// and none of its listeners.
//
// In a scene file, a list of calls:
//   "onClick": [ { "target": "#12/SettingsPanel", "method": "Show" },
//                { "target": "#7", "method": "SetActive", "argument": false },
//                { "target": "#3/Volume", "method": "SetLevel", "dynamic": true } ]
// A target that is a scene object (no component named) gets "SetActive" itself, any other method as a
// message to its components. `argument` is a number, true/false, a text or {"object": <reference>};
// `dynamic` passes the event's own value (a slider's value, a toggle's state) instead.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Math.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Methods.h"

namespace engine {
class ReadContext;
class CloneContext;
}  // namespace engine

namespace engine::ui {

// The fixed argument of a saved call.
struct PersistentArgument {
    MethodArg::Kind kind = MethodArg::Kind::None;
    long long i = 0;
    double f = 0;
    bool b = false;
    std::string s;
    Ref<Object> object;
    MethodArg ToMethodArg() const;
};
bool EngineRead(const nlohmann::json& j, PersistentArgument& a, ReadContext& ctx);
void EngineRemapRefs(PersistentArgument& a, CloneContext& ctx);

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    PersistentArgument argument;
    bool dynamic = false;
    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("method", method);
        v("argument", argument);
        v("dynamic", dynamic);
    }
    // Runs the call; `eventValue` is the event's own value (for dynamic calls). A missing target or
    // method is logged (once per call) and skipped.
    void Invoke(const MethodArg* eventValue) const;
};

namespace detail {
template <class T>
MethodArg ToArg(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return MethodArg::Bool(v);
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
        return MethodArg::Int(static_cast<long long>(v));
    else if constexpr (std::is_floating_point_v<U>)
        return MethodArg::Float(v);
    else if constexpr (std::is_same_v<U, std::string>)
        return MethodArg::String(v);
    else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>)
        return MethodArg::Obj(v);
    else
        return MethodArg{};  // vectors and other values are not passed to saved calls
}
}  // namespace detail

template <class... Args>
class PersistentEvent {
public:
    std::vector<PersistentCall> persistentCalls;
    Event<Args...> listeners;

    int AddListener(std::function<void(Args...)> fn) { return listeners.Add(std::move(fn)); }
    template <class O, class M>
    int AddListener(O* owner, M member) {
        return listeners.Add(owner, member);
    }
    void RemoveListener(int token) { listeners.Remove(token); }
    // Run-time listeners only; saved calls stay.
    void RemoveAllListeners() { listeners.Clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }

    void Invoke(Args... args) const {
        MethodArg value;
        if constexpr (sizeof...(Args) > 0) value = FirstArg(args...);
        for (const PersistentCall& c : persistentCalls) c.Invoke(&value);
        listeners.Invoke(args...);
    }

private:
    template <class A, class... Rest>
    static MethodArg FirstArg(const A& a, const Rest&...) {
        return detail::ToArg(a);
    }
};

bool ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, ReadContext& ctx);
void RemapPersistentCalls(std::vector<PersistentCall>& calls, CloneContext& ctx);
template <class... Args>
bool EngineRead(const nlohmann::json& j, PersistentEvent<Args...>& e, ReadContext& ctx) {
    return ReadPersistentCalls(j, e.persistentCalls, ctx);
}
template <class... Args>
void EngineRemapRefs(PersistentEvent<Args...>& e, CloneContext& ctx) {
    RemapPersistentCalls(e.persistentCalls, ctx);
}

}  // namespace engine::ui
