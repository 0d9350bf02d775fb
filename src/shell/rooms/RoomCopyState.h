#pragma once
// A clone copies only serialised fields. When the strip clones a room copy (or a carried version), the
// clone's components take over the run-time state of their originals: the step state of click events,
// interaction state, hands and worn items; references inside the tree go to the clone's own objects.
#include "engine/object/GameObject.h"

namespace nookery {

// `clone` must be a fresh clone of `source` (same tree shape).
void TakeOverRunState(engine::GameObject* source, engine::GameObject* clone);

}  // namespace nookery
