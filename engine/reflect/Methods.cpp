/*
 * Keeps a table from class and method name to a callable, filled by Register and searched by
 * Invoke through Find.
 */
#include "engine/reflect/Methods.h"

#include <map>

#include "engine/object/World.h"

namespace engine {
namespace {
std::map<const TypeInfo*, std::map<std::string, MethodRegistry::Call>>& Table() {
    // A function-local static is built on first use, so ENGINE_METHOD registrations running during
    // static initialisation work in whatever order the source files are initialised.
    static std::map<const TypeInfo*, std::map<std::string, MethodRegistry::Call>> t;
    return t;
}
}  // namespace

bool MethodRegistry::Register(const TypeInfo& type, const std::string& name, Call call) {
    // Registering the same name again on the same class replaces the earlier call.
    Table()[&type][name] = std::move(call);
    return true;
}

const MethodRegistry::Call* MethodRegistry::Find(const TypeInfo& type, const std::string& name) {
    // Going from the class towards its bases lets a derived registration hide a base one, and
    // means a call only ever receives an object of the class it was registered for or one derived
    // from it.
    for (const TypeInfo* t = &type; t; t = t->base) {
        auto it = Table().find(t);
        if (it == Table().end()) continue;
        auto m = it->second.find(name);
        if (m != it->second.end()) return &m->second;
    }
    return nullptr;
}

bool MethodRegistry::Invoke(Object& target, const std::string& name, const MethodArg& arg) {
    const Call* c = Find(target.GetTypeInfo(), name);
    if (!c) return false;
    World::SafeCall(&target, name.c_str(), [&] { (*c)(target, arg); });
    // True means the method was found, not that it succeeded.
    return true;
}

}  // namespace engine
