#pragma once
// The process environment under the game's own prefix. The game names it once, first thing in main()
// (Environment::SetPrefix("MYGAME_")); the engine then reads <prefix>ASSETS (the assets folder),
// <prefix>DATA_DIR (saved data), <prefix>CACHE_DIR (generated art and sound) and <prefix>LOG_LEVEL
// (debug, info, warning, error, none). Without a prefix the engine reads none of them.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Environment {
public:
    // Also applies <prefix>LOG_LEVEL to the log at once.
    static void SetPrefix(std::string prefix);
    static const std::string& Prefix();
    // The non-empty value of <prefix><name>; nothing without a prefix.
    static std::optional<std::string> Get(std::string_view name);
};

}  // namespace engine
