/*
 * Starts a paper plane's flight on a click and leaves the movement to its SplineWalker. The
 * conditions sit in Fly and not in the click handler, so a direct call is refused during a flight
 * too.
 */
#include "src/props/CraftroomPlane.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(CraftroomPlane)

void CraftroomPlane::Awake() {
    if (!walker) walker = GetComponent<SplineWalker>();
    if (!walker) engine::Log::Error(this, "walker is not set; the plane stays still");
}

void CraftroomPlane::OnPointerClick(engine::ui::PointerEventData&) { Fly(); }

void CraftroomPlane::Fly() {
    if (!walker || walker->isMoving || !walker->CanWalk()) return;
    walker->StartTrip();
}

}  // namespace nookery
