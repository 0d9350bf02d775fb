#pragma once
// The one place the panels reach into the touch dispatcher: lock or unlock the room's drag-scroll.
namespace nookery {

void LockRoomCamera(bool locked);

}  // namespace nookery
