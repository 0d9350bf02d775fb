#pragma once
// A hunt egg of one colour for the Easter basket; carried, it draws in front of everything.
//   { "type": "EasterHuntEgg", "easterEgg": "Pink", ... }
#include "src/props/EasterBasket.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

class EasterHuntEgg : public MoveableObject {
    ENGINE_OBJECT(EasterHuntEgg, MoveableObject)
public:
    nookery::EasterEgg easterEgg = nookery::EasterEgg::Blue;
    template <class V>
    void Fields(V& v) {
        v("easterEgg", easterEgg);
    }
    nookery::EasterEgg EasterEgg() const { return easterEgg; }
    void SetState(InteractionState targetState) override;
};

}  // namespace nookery
