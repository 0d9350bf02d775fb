#pragma once
// Load-time checks of scene and prefab objects that the field ranges cannot make: an object's transform
// (which cannot be left out) and leaving out a component that a field range rejected.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class ReadContext;

struct SceneValidation {
    // The header value at ctx.path ("position" or "scale") is within the world's range; else one log
    // line and false, and the transform keeps its value.
    static bool TransformValueInRange(const nlohmann::json& value, ReadContext& ctx);
    // Destroys a component (inert, just read) whose fields ruled it out; true when it did.
    static bool DropIfRejected(Component* component, const ReadContext& ctx);
};

}  // namespace engine
