#pragma once
// The tap handler on Bunno's bubble in the kitchen-bubbles scene: a tap pops it early.
#include "engine/object/Behaviour.h"

namespace nookery {

class BunnoBubblePop : public engine::Behaviour {
    ENGINE_OBJECT(BunnoBubblePop, engine::Behaviour)
public:
    void OnMouseDown() override;
};

}  // namespace nookery
