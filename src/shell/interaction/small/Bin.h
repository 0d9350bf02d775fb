#pragma once
// A bin that swallows movable objects dropped into it while its lid is open: on every physics step in
// which a dropped MoveableObject touches the bin's trigger, "Pot" plays from "GenMoveable AudioBank" and
// the object is destroyed. A BinEvent on the lid opens and closes it by taps.
//
// In a scene: the bin object with a trigger collider (the opening), usually inside a copy's FixedObjects:
//   { "id": 60, "name": "Bin", "components": [
//       { "type": "SpriteRenderer", "sprite": "Kitchen_Bin_Closed" },
//       { "type": "BoxCollider", "size": [1.2, 0.6], "offset": [0, 0.5], "isTrigger": true },
//       { "type": "Bin", "binIsOpen": false } ] }
#include <string>

#include "engine/object/Behaviour.h"

namespace nookery {

class MoveableObject;

class Bin : public engine::Behaviour {
    ENGINE_OBJECT(Bin, engine::Behaviour)
public:
    static constexpr const char* kSound = "Pot";
    static constexpr const char* kBank = "GenMoveable AudioBank";

    std::string soundName;  // kept for the scenes that name one; the bin plays kSound
    std::string bankName;
    bool binIsOpen = false;
    template <class V>
    void Fields(V& v) {
        v("soundName", soundName);
        v("bankName", bankName);
        v("binIsOpen", binIsOpen);
    }

    void OnTriggerStay(engine::Collider* other) override;

protected:
    // Whether this container takes the object at all (the toolbox takes tools only).
    virtual bool Accepts(MoveableObject* obj) const;
};

}  // namespace nookery
