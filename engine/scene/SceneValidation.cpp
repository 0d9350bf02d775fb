#include "engine/scene/SceneValidation.h"

#include <nlohmann/json.hpp>

#include "engine/object/Component.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"

namespace engine {

bool SceneValidation::TransformValueInRange(const nlohmann::json& value, ReadContext& ctx) {
    // A transform cannot be skipped: a bad value is reported and the transform keeps its default.
    FieldRange range = FieldRange::Between(-FieldRange::kWorldUnits, FieldRange::kWorldUnits);
    return CheckFieldRange(value, range, ctx);
}

bool SceneValidation::DropIfRejected(Component* component, const ReadContext& ctx) {
    if (!ctx.rejected || !component || dynamic_cast<Transform*>(component)) return false;
    World::Get().DestroyImmediate(component);
    return true;
}

}  // namespace engine
