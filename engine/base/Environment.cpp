/*
 * Looks up environment variables under a stored prefix, which has to be set first: until then Get
 * finds nothing.
 */
#include "engine/base/Environment.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {
namespace {
std::string& PrefixSlot() {
    static std::string prefix;
    return prefix;
}
}  // namespace

void Environment::SetPrefix(std::string prefix) {
    PrefixSlot() = std::move(prefix);
    // Runs after the prefix is stored, because Get builds the variable's name from it.
    if (auto level = Get("LOG_LEVEL")) Log::SetConsoleLevelNamed(*level);
}

const std::string& Environment::Prefix() { return PrefixSlot(); }

std::optional<std::string> Environment::Get(std::string_view name) {
    if (PrefixSlot().empty()) return std::nullopt;
    const char* value = std::getenv((PrefixSlot() + std::string(name)).c_str());
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace engine
