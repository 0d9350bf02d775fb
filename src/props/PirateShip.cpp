/*
 * Turns a tap into one trip along a spline. The click handler calls Sail, which checks the setup,
 * then whether the walker is free, and only then starts the trip and its sound together.
 */
#include "src/props/PirateShip.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(PirateShip)

void PirateShip::Awake() {
    if (!walker) walker = GetComponent<SplineWalker>();
}

void PirateShip::OnPointerClick(engine::ui::PointerEventData&) { Sail(); }

void PirateShip::Sail() {
    const char* fault = !walker ? "walker is not set" : sound.empty() ? "sound is empty" : nullptr;
    if (fault) {
        if (!warned_) engine::Log::Error(this, "{}; the ship stays still", fault);
        // Stays set after the first fault, so repeated taps log one error, not one each.
        warned_ = true;
        return;
    }
    if (walker->isMoving || !walker->CanWalk()) return;
    walker->StartTrip();
    Quillforge::QFAudioManager::Play(sound, audioBankName, false, 1.0f, 0.1f);
}

}  // namespace nookery
