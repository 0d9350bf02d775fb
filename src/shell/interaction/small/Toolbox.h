#pragma once
// A bin that swallows tools only: a dropped movable object whose isTool is set goes in while the box is
// open; anything else stays where it lands.
//   { "type": "Toolbox", "binIsOpen": true }   (with a trigger collider, and a BinEvent for the lid)
#include "src/shell/interaction/small/Bin.h"

namespace nookery {

class Toolbox : public Bin {
    ENGINE_OBJECT(Toolbox, Bin)
protected:
    bool Accepts(MoveableObject* obj) const override;
};

}  // namespace nookery
