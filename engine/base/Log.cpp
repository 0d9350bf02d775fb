/*
 * Passes lines to stderr and to registered sinks, with the settings in one process-wide state
 * behind a mutex. Once filters by key and then calls Write; Write prints under the lock and calls
 * the sinks after releasing it. LogCapture registers a sink that copies records into its own list,
 * under a separate mutex, until its destructor removes the sink.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::set<std::string> onceKeys;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so logging also works while other static objects are being initialised.
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogRecord rec{level, std::string(text)};
    std::vector<Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.consoleEnabled && level >= s.consoleLevel)
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), rec.text.c_str());
        // Sinks are copied under the lock and called without it, so a sink may itself log or add
        // and remove sinks; the mutex is not recursive, and calling them here would deadlock. The
        // map gives them in order of id.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(rec);
}

void Log::Once(LogLevel level, const std::string& key, std::string_view text) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The key is used up even when the level keeps the line off the console. The lock ends
        // with this block because Write takes it again.
        if (!s.onceKeys.insert(key).second) return;
    }
    Write(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleEnabled = enabled;
}

void Log::SetConsoleLevelNamed(std::string_view level) {
    if (level == "none") return SetConsoleEnabled(false);
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (level == LevelName(l)) {
            SetConsoleEnabled(true);
            return SetConsoleLevel(l);
        }
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](const LogRecord& r) {
        std::lock_guard lock(mutex_);
        records_.push_back(r);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can read it while other threads log.
    return records_;
}

// Takes no lock here, since Count locks the same mutex.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& r : records_)
        if (r.level == level && r.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& r : records_)
        if (r.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& r : records_)
        if (r.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace engine
