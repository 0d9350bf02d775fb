/*
 * Swaps the balloon on the pump for the one that floats off, driven only by this object being
 * enabled and disabled. The walker and the renderer belong to the floating balloon, and either may
 * be unset without stopping the other's part.
 */
#include "src/props/CraftroomBalloon.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(CraftroomBalloon)

void CraftroomBalloon::Awake() {
    if (!walker) engine::Log::Error(this, "walker is not set; no balloon floats off");
    if (!InflatedBalloonRenderer) engine::Log::Error(this, "InflatedBalloonRenderer is not set");
}

void CraftroomBalloon::OnEnable() {
    if (InflatedBalloonRenderer) InflatedBalloonRenderer->SetEnabled(false);
}

void CraftroomBalloon::OnDisable() {
    // Disabled with a room copy on its way out: nothing to float.
    if (gameObject()->IsPendingDestroy()) return;
    if (walker && walker->CanWalk()) {
        // Moved before the renderer is switched on, so the balloon does not show up where its last
        // trip left it.
        walker->transform()->SetPosition({999, 999, 999});
        walker->StartTrip();
    }
    if (InflatedBalloonRenderer) InflatedBalloonRenderer->SetEnabled(true);
}

}  // namespace nookery
