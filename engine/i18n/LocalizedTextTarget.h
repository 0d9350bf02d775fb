#pragma once
// Something on a scene object that shows localised text (the UI's text component implements it). A
// Localize component on the same object hands it the translated text and the font for the current
// language whenever the term, its arguments or the language change.
#include <string>

namespace engine {

class LocalizedTextTarget {
public:
    virtual ~LocalizedTextTarget() = default;
    virtual void SetLocalizedText(const std::string& text, const std::string& fontName) = 0;
};

}  // namespace engine
