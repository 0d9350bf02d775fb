#include "src/shell/ui/buttons/I2ToggleButton.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace nookery {

ENGINE_REGISTER(I2ToggleButton)

void I2ToggleButton::Start() {
    for (engine::ui::Image* img : GetComponentsInChildren<engine::ui::Image>(true)) {
        engine::GameObject* g = img->gameObject();
        if (g->name == "Button_On") buttonOn = g;
        if (g->name == "Button_Off") buttonOff = g;
    }
}

void I2ToggleButton::LanguageChanged(PickerLanguage newLanguage) {
    // Exactly one of the two shows.
    bool mine = newLanguage == language;
    if (engine::GameObject* on = buttonOn.get()) on->SetActive(mine);
    if (engine::GameObject* off = buttonOff.get()) off->SetActive(!mine);
}

}  // namespace nookery
