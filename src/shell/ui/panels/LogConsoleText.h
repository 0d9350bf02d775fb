#pragma once
// The text of an on-screen log console: "<Type>: <line>" entries, newest first, warnings left out. It keeps
// at most `maxLines` entries and `maxChars` characters (the oldest go first), so a long session cannot grow it
// without end.
#include <cstddef>
#include <deque>
#include <string>

#include "engine/base/Log.h"

namespace nookery {

class LogConsoleText {
public:
    explicit LogConsoleText(size_t maxLines = 200, size_t maxChars = 20000) : maxLines_(maxLines), maxChars_(maxChars) {}

    // "Error", "Log"; warnings are not written (false).
    static const char* TypeName(engine::LogLevel level);
    bool Write(const std::string& line, engine::LogLevel level);
    void Clear();

    // The whole console, newest entry on top, one entry a line.
    const std::string& Text() const { return text_; }
    size_t LineCount() const { return entries_.size(); }

private:
    void Rebuild();
    size_t maxLines_, maxChars_;
    std::deque<std::string> entries_;  // newest first
    size_t chars_ = 0;
    std::string text_;
};

}  // namespace nookery
