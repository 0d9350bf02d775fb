#pragma once
// Sits above a group of constellations: a tap on any of them raises ConstallationClicked, and each
// constellation of the group pauses its drifting sky.
//   { "type": "ConstellationManager" }
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"

namespace nookery {

class ConstellationManager : public engine::Behaviour {
    ENGINE_OBJECT(ConstellationManager, engine::Behaviour)
public:
    template <class V>
    void Fields(V&) {}

    engine::Event<> ConstallationClicked;
};

}  // namespace nookery
