#pragma once
// The shared code's logger. Each line is "[CallingClass] message", kept in an in-memory history, and written
// to the engine log with the call stack appended (outside the editor). Log writes at information level,
// LogInfo at warning level, LogError at error level. The colour only shows in the editor.
#include <source_location>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace Quillforge {

class QFLog {
public:
    static inline bool enableOnRelease = true;
    static std::vector<std::string>& logs();  // every composed line, without its stack text

    static void Log(const std::string& message, const std::string& color = "",
                    std::source_location caller = std::source_location::current());
    static void LogInfo(const std::string& message, const std::string& color = "",
                        std::source_location caller = std::source_location::current());
    static void LogError(const std::string& message, const std::string& color = "",
                         std::source_location caller = std::source_location::current());

    // The parts, exposed for tests.
    // "[Class]" of the function at `caller` (the file's name when it is a free function; "[NoClass]" when
    // nothing is known).
    static std::string CallerTag(const std::source_location& caller);
    // The line as written in the editor (`editor`) or on a device, before the stack text.
    static std::string Compose(const std::string& tag, const std::string& message, const std::string& color,
                               bool editor);
    // One "-   [Class] Method() (file) Ln:0 \n" per frame of the current stack, from the caller of the
    // log operation outwards; empty when the platform gives no frames.
    static std::string StackText(int skipFrames);

private:
    static void Write(engine::LogLevel level, const std::string& message, const std::string& color,
                      const std::source_location& caller);
};

}  // namespace Quillforge
