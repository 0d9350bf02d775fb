#pragma once
// An on-screen console of the engine log (the debug panel). The panel manager makes the console it finds
// among its panels the listener of the engine's log lines when it starts.
#include <string>

#include "engine/base/Log.h"

namespace nookery {

class ILogConsole {
public:
    virtual ~ILogConsole() = default;
    virtual void WriteDebugLine(const std::string& text, const std::string& stackTrace, engine::LogLevel level) = 0;
};

}  // namespace nookery
