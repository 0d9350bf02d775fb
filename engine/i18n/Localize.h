#pragma once
// A localised text: holds a term key (and arguments for its "{0}" places), and while enabled gives the
// translation and the language's font to the LocalizedTextTargets on its object (the UI text), again on
// every language change. Code that draws text itself can listen to onLocalized.
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"

namespace engine {

class Localize : public Behaviour {
    ENGINE_OBJECT(Localize, Behaviour)
public:
    std::string term;                    // empty: the text is left alone
    std::vector<std::string> arguments;  // fill "{0}", "{1}", ...
    template <class V>
    void Fields(V& v) {
        v("term", term);
        v("arguments", arguments);
    }

    void SetTerm(const std::string& key);
    void SetTerm(const std::string& key, std::vector<std::string> args);
    void SetArguments(std::vector<std::string> args);
    // Reads the term again and hands it on.
    void Refresh();
    const std::string& text() const { return text_; }  // the text handed on last

    Event<const std::string&> onLocalized;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string text_;
};

}  // namespace engine
