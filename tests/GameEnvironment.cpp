// Every test program reads the game's environment variables, as the game does (NOOKERY_LOG_LEVEL quietens
// the runs of scripts/test).
#include "engine/base/Environment.h"

namespace {
[[maybe_unused]] const bool kPrefixSet = [] {
    engine::Environment::SetPrefix("NOOKERY_");
    return true;
}();
}  // namespace
