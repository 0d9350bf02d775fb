#pragma once
// The system clipboard's text (SDL's when a window system is up; kept in memory otherwise, as headless).
#include <string>

namespace engine {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace engine
