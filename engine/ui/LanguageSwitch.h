#pragma once
// A target for buttons that change the game's language: Next and Previous step through the languages in
// the picker's order, SetLanguage takes a code ("fr"). The optional `nameText` shows the current
// language's own name ("Français") and follows every change, from wherever it comes.
//   { "type": "LanguageSwitch", "nameText": "#22/Text" }   and on a button:
//   "onClick": [ { "target": "#21/LanguageSwitch", "method": "Next" } ]
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine::ui {

class Text;

class LanguageSwitch : public Behaviour {
    ENGINE_OBJECT(LanguageSwitch, Behaviour)
public:
    Ref<Text> nameText;
    template <class V>
    void Fields(V& v) {
        v("nameText", nameText);
    }

    void Next();
    void Previous();
    void SetLanguage(std::string code);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Step(int by);
    void ShowName();
    int token_ = 0;
};

}  // namespace engine::ui
