/*
 * Resolves "Type.Property" texts to live observables through a map of registered accessor
 * functions. Registration stores only the functions; FindObservable asks for the instance on every
 * call, so a singleton may be created after its type is registered. Each failed step throws its
 * own message, and Observable::Find then checks the value type.
 */
#include "src/core/ObservableRegistry.h"

#include <map>

namespace nookery {
namespace {

struct Entry {
    std::optional<ObservableRegistry::InstanceFn> instance;
    std::map<std::string, ObservableRegistry::PropertyFn> properties;
};
// Built on first use, because registrations run from static initialisers in other .cpp files,
// whose order is not fixed.
std::map<std::string, Entry>& Types() {
    static std::map<std::string, Entry> t;
    return t;
}

}  // namespace

// Type and AddProperty may come in either order, since each creates the entry when missing.
// Registering a type again replaces its accessor and keeps its properties.
bool ObservableRegistry::Type(const std::string& typeName, std::optional<InstanceFn> instance) {
    Types()[typeName].instance = std::move(instance);
    return true;
}

bool ObservableRegistry::AddProperty(const std::string& typeName, const std::string& property, PropertyFn get) {
    Types()[typeName].properties[property] = std::move(get);
    return true;
}

void ObservableRegistry::Remove(const std::string& typeName) { Types().erase(typeName); }

FoundObservable FindObservable(std::optional<std::string_view> parameter) {
    if (!parameter) throw ArgumentNullException("parameter");
    std::string text(*parameter);
    // Splits at the last dot, so "A.B.soundOn" gives type "A.B" and property "soundOn".
    size_t dot = text.rfind('.');
    if (dot == std::string::npos) throw ArgumentException("Parameter must be of the form (Type.Property)", "parameter");
    std::string type = text.substr(0, dot), property = text.substr(dot + 1);
    auto it = Types().find(type);
    if (it == Types().end()) throw ArgumentException(fmt::format("Type ({0}) not defined", type), "parameter");
    Entry& e = it->second;
    // Covers both a type registered without an accessor and one given an empty function.
    if (!e.instance || !*e.instance)
        throw ArgumentException(fmt::format("No public static property (Instance) found in ({0})", type), "parameter");
    void* inst = (*e.instance)();
    if (!inst) throw NullReferenceException(fmt::format("Property (Instance) in ({0}) was null", type));
    auto p = e.properties.find(property);
    if (p == e.properties.end())
        throw ArgumentException(fmt::format("No public property ({0}) found in ({1})", property, type), "parameter");
    ObservableBase* value = nullptr;
    try {
        value = p->second(inst);
    } catch (...) {
        throw InvalidCastException(fmt::format("Property (Instance) in ({0}) could not be cast to ({0})", type));
    }
    if (!value) throw NullReferenceException(fmt::format("Property ({0}) in ({1}) was null", property, type));
    return {value, type, property};
}

}  // namespace nookery
