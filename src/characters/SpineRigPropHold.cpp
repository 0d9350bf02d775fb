/*
 * Switches props by setting each direct child of propHoldParent active or inactive; with no parent
 * set, both calls do nothing.
 */
#include "src/characters/SpineRigPropHold.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(SpineRigPropHold)
ENGINE_METHOD(SpineRigPropHold, EnableProp)
ENGINE_METHOD(SpineRigPropHold, DisableProps)

void SpineRigPropHold::EnableProp(const std::string& name) {
    if (!propHoldParent) return;
    // A name that matches no child hides them all, so changing props needs no DisableProps first.
    for (engine::Transform* c : propHoldParent->children()) c->gameObject()->SetActive(c->gameObject()->name == name);
}

void SpineRigPropHold::DisableProps() {
    if (!propHoldParent) return;
    for (engine::Transform* c : propHoldParent->children()) c->gameObject()->SetActive(false);
}

}  // namespace nookery
