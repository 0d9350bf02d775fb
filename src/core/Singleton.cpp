/*
 * Turns a type's mangled name into readable text, or returns the raw name when that fails.
 */
#include "src/core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>

namespace nookery {

std::string FullTypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : t.name();
    // The demangler's buffer comes from malloc; freeing null does nothing.
    std::free(d);
    return out;
}

}  // namespace nookery
