/*
 * Builds the console text from a deque of finished entries, trimming the oldest and joining the
 * rest again after each accepted line.
 */
#include "src/shell/ui/panels/LogConsoleText.h"

namespace nookery {

const char* LogConsoleText::TypeName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error: return "Error";
        case engine::LogLevel::Warning: return "Warning";
        default: return "Log";
    }
}

bool LogConsoleText::Write(const std::string& line, engine::LogLevel level) {
    if (level == engine::LogLevel::Warning) return false;
    std::string entry = std::string(TypeName(level)) + ": " + line + "\n";
    // One entry longer than the whole budget is cut, so the newest line always shows.
    if (entry.size() > maxChars_) entry = entry.substr(0, maxChars_ > 1 ? maxChars_ - 1 : 0) + "\n";
    // chars_ is the summed size of the entries, line ends included, and must change with each push
    // and pop.
    chars_ += entry.size();
    entries_.push_front(std::move(entry));
    // With maxChars_ at 10, two entries of 8 make 16, so the older one goes and 8 remain.
    while (entries_.size() > 1 && (entries_.size() > maxLines_ || chars_ > maxChars_)) {
        chars_ -= entries_.back().size();
        entries_.pop_back();
    }
    Rebuild();
    return true;
}

void LogConsoleText::Clear() {
    entries_.clear();
    chars_ = 0;
    text_.clear();
}

void LogConsoleText::Rebuild() {
    text_.clear();
    text_.reserve(chars_);
    for (const std::string& e : entries_) text_ += e;
}

}  // namespace nookery
