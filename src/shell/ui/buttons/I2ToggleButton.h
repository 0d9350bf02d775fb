#pragma once
// One language button of the language picker: shows its "Button_On" child when the chosen language is its
// own, its "Button_Off" child otherwise.
//   { "type": "I2ToggleButton", "language": "French" }
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/shell/ui/buttons/PickerLanguage.h"

namespace nookery {

class I2ToggleButton : public engine::Behaviour {
    ENGINE_OBJECT(I2ToggleButton, engine::Behaviour)
public:
    PickerLanguage language = PickerLanguage::English;
    template <class V>
    void Fields(V& v) {
        v("language", language);
    }

    engine::Ref<engine::GameObject> buttonOn;   // the image object named "Button_On"
    engine::Ref<engine::GameObject> buttonOff;  // the image object named "Button_Off"

    void LanguageChanged(PickerLanguage newLanguage);

    void Start() override;

private:
    void FindImages();
};

}  // namespace nookery
