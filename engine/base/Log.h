#pragma once
// The engine log: levelled lines to stderr and to any number of sinks (tests capture them).
//   Log::Error("no scene \"{}\"", name);                  // formatted with fmt ("{}")
//   Log::Error(this, "clips has {} entries", clips.size()); // "RecordPlayer on \"Radio\": clips has 3 entries"
#include <fmt/core.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Object;

// The standard prefix of a line about an object: "<Type> on \"<object>\": " for a component,
// "<Type> \"<name>\": " for another object, nothing for null.
std::string LogPrefix(const Object* where);

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogRecord {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Formatted lines, optionally about an object (LogPrefix).
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(const Object* where, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, LogPrefix(where) + fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(const Object* where, fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, LogPrefix(where) + fmt::format(f, std::forward<Args>(args)...));
    }
    // Writes only the first time a given key is seen in this process.
    static void Once(LogLevel level, const std::string& key, std::string_view text);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Lines below this level are not printed to stderr (sinks still get them). Default Info; the game's
    // <prefix>LOG_LEVEL environment variable overrides it (engine/base/Environment.h).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
    // "debug", "info", "warning", "error" or "none" (console off); anything else changes nothing.
    static void SetConsoleLevelNamed(std::string_view level);
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    int CountLevel(LogLevel level) const;
    void Clear();

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

}  // namespace engine
