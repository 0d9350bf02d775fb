/*
 * Maps class names to their TypeInfo records, filled by the static initialisers that
 * ENGINE_REGISTER expands to and read through Find and All.
 */
#include "engine/reflect/TypeRegistry.h"

#include <map>

#include "engine/base/Log.h"

namespace engine {
namespace {
std::map<std::string, const TypeInfo*>& Table() {
    static std::map<std::string, const TypeInfo*> t;
    return t;
}
}  // namespace

bool TypeRegistry::Register(const TypeInfo& info) {
    // The address is stored, so the record must outlive the table. Registering the same record
    // twice is silent and returns false.
    auto [it, inserted] = Table().emplace(info.name, &info);
    if (!inserted && it->second != &info)
        Log::Error("Two classes are registered under the name \"" + info.name + "\"; the first one is kept");
    return inserted;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    // The table is a std::map, so the result is ordered by name, not by registration.
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Table()) out.push_back(t);
    return out;
}

}  // namespace engine
