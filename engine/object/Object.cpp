/*
 * Keeps the identity of engine objects: an instance id from a rising counter, and the life record
 * through which weak handles learn that an object is gone.
 */
#include "engine/object/Object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

std::string ShortTypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && d) ? d : t.name();
    // The demangler allocates with malloc; free also accepts the null left by a failure.
    std::free(d);
    // Drop the namespaces of the outer name only: "nookery::Singleton<nookery::X>" -> "Singleton<nookery::X>".
    size_t angle = full.find('<');
    std::string head = full.substr(0, angle);
    size_t colon = head.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(g_nextInstanceId++) { life_->object = this; }

// Runs after the derived destructors, so handles still resolve while those execute.
Object::~Object() { life_->object = nullptr; }

const TypeInfo& Object::GetTypeInfo() const { return TypeOf<Object>(); }

void Object::CloneFieldsFrom(Object&, CloneContext&) {}

}  // namespace engine
