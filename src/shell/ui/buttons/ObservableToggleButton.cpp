#include "src/shell/ui/buttons/ObservableToggleButton.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(ObservableToggleButton)

Observable<bool>* ObservableToggleButton::Resolve() {
    // A name that does not resolve is a scene-data mistake: say so and leave the button a plain one.
    try {
        return &Observable<bool>::Find(observableTarget);
    } catch (const std::exception& e) {
        engine::Log::Error("ObservableToggleButton {}: observableTarget \"{}\": {}",
                           gameObject()->name, observableTarget, e.what());
        return nullptr;
    }
}

void ObservableToggleButton::Start() {
    isChecked = Resolve();
    if (!isChecked) return;
    isChecked->AddObserver(this, &ObservableToggleButton::Refresh);
    Refresh();
}

void ObservableToggleButton::Refresh() {
    if (!isChecked) return;
    bool on = isChecked->Value();
    if (engine::GameObject* g = enabledSprite.get()) g->SetActive(on);
    if (engine::GameObject* g = disabledSprite.get()) g->SetActive(!on);
}

engine::Routine ObservableToggleButton::OnPressedRoutine() {
    // Looked up again: the singleton holding the value may have been replaced since the button started.
    isChecked = observableTarget.empty() ? nullptr : Resolve();
    if (isChecked) {
        isChecked->SetValue(!isChecked->Value());
        Refresh();
    }
    co_await PushButton::OnPressedRoutine();
}

// The observer is bound to this button and leaves the observable's list with it; the observable itself may
// already be gone, so it is not touched here.
void ObservableToggleButton::OnDestroy() { PushButton::OnDestroy(); }

}  // namespace nookery
