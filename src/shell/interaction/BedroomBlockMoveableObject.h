#pragma once
// A building block whose solid collider's object is switched off while a character holds it.
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

class BedroomBlockMoveableObject : public MoveableObject {
    ENGINE_OBJECT(BedroomBlockMoveableObject, MoveableObject)
public:
    void SwitchHold(bool isBeingHeld) override;
};

}  // namespace nookery
