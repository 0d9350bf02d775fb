/*
 * Rewrites a text label on each update with the frame rate taken from the smoothed frame time.
 */
#include "src/shell/ui/panels/DebugFPSPanel.h"

#include <cmath>

#include "engine/app/Time.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(DebugFPSPanel)
ENGINE_METHOD(DebugFPSPanel, ToggleActiveSelf)

void DebugFPSPanel::ToggleActiveSelf() { gameObject()->SetActive(!gameObject()->activeSelf()); }

void DebugFPSPanel::Update() {
    engine::ui::Text* t = fpsText.get();
    float dt = engine::Time::smoothDeltaTime();
    // A zero time keeps the last text and avoids the division; 0.0167 s gives 59.88, shown as "60
    // FPS".
    if (t && dt > 0) t->text = std::to_string(static_cast<int>(std::lround(1.0f / dt))) + " FPS";
}

}  // namespace nookery
