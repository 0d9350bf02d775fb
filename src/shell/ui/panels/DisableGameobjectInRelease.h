#pragma once
// Keeps its object (a developer button) only in development builds (the --development flag).
//   { "type": "DisableGameobjectInRelease" }
#include "engine/object/Behaviour.h"

namespace nookery {

class DisableGameobjectInRelease : public engine::Behaviour {
    ENGINE_OBJECT(DisableGameobjectInRelease, engine::Behaviour)
public:
    void Awake() override;
};

}  // namespace nookery
