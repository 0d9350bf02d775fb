/*
 * Turns saved event calls from JSON into arguments and targets, repoints them when their owner is
 * cloned, and runs them by method name. Reading fixes the argument's kind from the JSON type, and
 * ToMethodArg later passes on the one value that matches that kind. Invoke then picks between that
 * fixed argument and the event's own value, and sends it to a game object or directly to a
 * component.
 */
#include "engine/ui/PersistentEvent.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

MethodArg PersistentArgument::ToMethodArg() const {
    switch (kind) {
        case MethodArg::Kind::None: return {};
        case MethodArg::Kind::Int: return MethodArg::Int(i);
        case MethodArg::Kind::Float: return MethodArg::Float(f);
        case MethodArg::Kind::Bool: return MethodArg::Bool(b);
        case MethodArg::Kind::String: return MethodArg::String(s);
        case MethodArg::Kind::Object: return MethodArg::Obj(object.get());
    }
    return {};
}

// Starts from a fresh argument so nothing of an earlier value survives; JSON null therefore means
// no argument and succeeds.
bool EngineRead(const Json& j, PersistentArgument& a, ReadContext& ctx) {
    a = PersistentArgument{};
    if (j.is_null()) return true;
    if (j.is_boolean()) {
        a.kind = MethodArg::Kind::Bool;
        // Integers are tested first because is_number is true for them too: 3 becomes Int, 3.0
        // becomes Float.
        a.b = j.get<bool>();
    } else if (j.is_number_integer()) {
        a.kind = MethodArg::Kind::Int;
        a.i = j.get<long long>();
        a.f = double(a.i);
    } else if (j.is_number()) {
        a.kind = MethodArg::Kind::Float;
        a.f = j.get<double>();
        a.i = static_cast<long long>(a.f);
    } else if (j.is_string()) {
        a.kind = MethodArg::Kind::String;
        a.s = j.get<std::string>();
    } else if (j.is_object() && j.contains("object")) {
        a.kind = MethodArg::Kind::Object;
        // A null reference still has kind Object, so the method receives a null object rather than
        // no argument.
        if (!j["object"].is_null()) a.object = ctx.Resolve(j["object"], TypeOf<Object>());
    } else {
        ctx.Error("an argument is a number, true/false, a text or {\"object\": <reference>}, not " + JsonTypeName(j));
        return false;
    }
    return true;
}

void EngineRemapRefs(PersistentArgument& a, CloneContext& ctx) {
    if (Object* o = a.object.get()) a.object = ctx.Remap(o);
}

bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, ReadContext& ctx) {
    // The calls are replaced only once the single call has been read in full; a failure leaves the
    // list as it was.
    if (j.is_object()) {  // a single call
        PersistentCall c;
        if (!ReadValue(j, c, ctx)) return false;
        calls = {c};
        return true;
    }
    return ReadValue(j, calls, ctx);
}

void RemapPersistentCalls(std::vector<PersistentCall>& calls, CloneContext& ctx) {
    for (auto& c : calls) {
        if (Object* o = c.target.get()) c.target = ctx.Remap(o);
        EngineRemapRefs(c.argument, ctx);
    }
}

void PersistentCall::Invoke(const MethodArg* eventValue) const {
    Object* t = target.get();
    if (!t) {
        Log::Once(LogLevel::Warning, "ui:call-target:" + method,
                  "A saved event call to \"" + method + "\" has no target (missing or destroyed); skipped");
        return;
    }
    if (method.empty()) return;
    // A dynamic call falls back to its saved argument only when no event value pointer is given.
    // PersistentEvent passes a pointer even for an event without parameters, so there the dynamic
    // call gets an empty MethodArg.
    MethodArg arg = dynamic && eventValue ? *eventValue : argument.ToMethodArg();
    bool done;
    if (auto* go = As<GameObject>(t)) {
        if (method == "SetActive") {
            // An argument that is not a bool counts by its integer: 1 activates, 0 deactivates.
            go->SetActive(arg.kind == MethodArg::Kind::Bool ? arg.b : arg.i != 0);
            done = true;
        } else {
            done = go->SendMessage(method, arg);
        }
    } else {
        done = MethodRegistry::Invoke(*t, method, arg);
    }
    if (!done)
        Log::Once(LogLevel::Error, "ui:call-method:" + t->TypeName() + ":" + method,
                  "A saved event call names \"" + method + "\", which " + t->ToString() +
                      " does not have (register it with ENGINE_METHOD); skipped");
}

}  // namespace engine::ui
