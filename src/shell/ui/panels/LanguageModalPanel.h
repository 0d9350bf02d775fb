#pragma once
// The language picker: one toggle button per language, each in its own name and script. Choosing one
// switches every text of the game at once, is kept for the next start, and makes the theatre load the
// new language's playlist next time.
//   { "type": "LanguageModalPanel", "languageButtons": ["#6101/I2ToggleButton", ...] }
// Each button binds to LanguageSelected with its language's number.
#include <vector>

#include "engine/object/Ref.h"
#include "src/shell/ui/buttons/I2ToggleButton.h"
#include "src/shell/ui/buttons/PickerLanguage.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class LanguageModalPanel : public Panel {
    ENGINE_OBJECT(LanguageModalPanel, Panel)
public:
    using Language = PickerLanguage;

    std::vector<engine::Ref<I2ToggleButton>> languageButtons;
    template <class V>
    void Fields(V& v) {
        v("languageButtons", languageButtons);
    }

    // 0 to 18 (a Language); any other value leaves the language as it is.
    void LanguageSelected(int language);
    // The picker's value of the language now in use (English when it is none of the list).
    static Language CurrentLanguage();

    void OnShow() override;
};

}  // namespace nookery
