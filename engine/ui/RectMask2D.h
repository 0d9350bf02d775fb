#pragma once
// Clips the graphics below this object to its rectangle, for drawing and pointer hits, without needing a
// graphic of its own (scroll views' viewports). Nested clips intersect.
#include "engine/object/Behaviour.h"

namespace engine::ui {

class RectMask2D : public Behaviour {
    ENGINE_OBJECT(RectMask2D, Behaviour)
public:
    void Awake() override;
};

}  // namespace engine::ui
