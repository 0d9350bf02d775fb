#include "src/shell/ui/buttons/I2ToggleButton.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace nookery {

ENGINE_REGISTER(I2ToggleButton)

void I2ToggleButton::Start() { FindImages(); }

void I2ToggleButton::FindImages() {
    for (engine::ui::Image* img : GetComponentsInChildren<engine::ui::Image>(true)) {
        engine::GameObject* g = img->gameObject();
        if (g->name == "Button_On") buttonOn = g;
        if (g->name == "Button_Off") buttonOff = g;
    }
}

void I2ToggleButton::LanguageChanged(PickerLanguage newLanguage) {
    // A picker may be redrawn before its buttons have started.
    if (!buttonOn || !buttonOff) FindImages();
    // Exactly one of the two shows.
    bool mine = newLanguage == language;
    if (engine::GameObject* on = buttonOn.get()) on->SetActive(mine);
    if (engine::GameObject* off = buttonOff.get()) off->SetActive(!mine);
}

}  // namespace nookery
