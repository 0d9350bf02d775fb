/*
 * Sets its object's active state in Awake from the platform's development-build flag, so other
 * builds switch the object off.
 */
#include "src/shell/ui/panels/DisableGameobjectInRelease.h"

#include "engine/app/Platform.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(DisableGameobjectInRelease)

void DisableGameobjectInRelease::Awake() { gameObject()->SetActive(engine::Platform::Get().isDevelopmentBuild); }

}  // namespace nookery
