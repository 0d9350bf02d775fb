#pragma once
// A push button bound to an observable bool of a singleton ("SettingsPanel.musicOn"): a click flips the
// value (observers and stored preferences follow), then runs the button's click routine; `enabledSprite`
// shows while the value is true, `disabledSprite` while it is false.
//   { "type": "ObservableToggleButton", "observableTarget": "AudioSettings.musicOn",
//     "enabledSprite": "#61", "disabledSprite": "#62" }
#include <string>

#include "engine/object/Ref.h"
#include "src/core/Observable.h"
#include "src/shell/ui/buttons/PushButton.h"

namespace nookery {

class ObservableToggleButton : public PushButton {
    ENGINE_OBJECT(ObservableToggleButton, PushButton)
public:
    engine::Ref<engine::GameObject> enabledSprite;
    engine::Ref<engine::GameObject> disabledSprite;
    std::string observableTarget;  // "Type.Property"
    template <class V>
    void Fields(V& v) {
        v("enabledSprite", enabledSprite);
        v("disabledSprite", disabledSprite);
        v("observableTarget", observableTarget);
    }

    Observable<bool>* isChecked = nullptr;  // resolved when the button starts

    void Refresh();
    engine::Routine OnPressedRoutine() override;

    void Start() override;
    void OnDestroy() override;

private:
    Observable<bool>* Resolve();
};

}  // namespace nookery
