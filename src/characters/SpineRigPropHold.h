#pragma once
// Props shown in a character's hands by its animations (an instrument, a tool): each child of
// propHoldParent is one prop, named by its object name. All are hidden when the component is created.
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace nookery {

class SpineRigPropHold : public engine::Behaviour {
    ENGINE_OBJECT(SpineRigPropHold, engine::Behaviour)
public:
    engine::Ref<engine::Transform> propHoldParent;
    template <class V>
    void Fields(V& v) {
        v("propHoldParent", propHoldParent);
    }

    // Shows every child of that name and hides the others.
    void EnableProp(const std::string& name);
    void DisableProps();

    void Awake() override { DisableProps(); }
};

}  // namespace nookery
