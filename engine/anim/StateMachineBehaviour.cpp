/*
 * Makes state behaviours in two ways: reading one from a controller file's JSON, and copying one
 * already made so that each animator has its own. Both go through the type registry's create
 * function, so the concrete class need not be known here.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(StateMachineBehaviour)

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Instantiate() const {
    const TypeInfo& type = GetTypeInfo();
    Object* made = type.create ? type.create() : nullptr;
    std::unique_ptr<StateMachineBehaviour> copy(static_cast<StateMachineBehaviour*>(made));
    if (!copy) return nullptr;
    CloneContext ctx;
    // CloneFieldsFrom wants a source that is not const, hence the cast; the name is then set
    // separately.
    copy->CloneFieldsFrom(const_cast<StateMachineBehaviour&>(*this), ctx);
    copy->name = name;
    return copy;
}

bool EngineRead(const Json& j, std::shared_ptr<StateMachineBehaviour>& out, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.Error("a state behaviour is an object with a \"type\"");
        return false;
    }
    std::string typeName = j["type"];
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->create || !type->IsA(TypeOf<StateMachineBehaviour>())) {
        ctx.Error("\"" + typeName + "\" is not a state behaviour class");
        return false;
    }
    std::shared_ptr<StateMachineBehaviour> b(static_cast<StateMachineBehaviour*>(type->create()));
    b->name = typeName;
    FieldReader r(j, ctx);
    b->ReadFields(r);
    for (auto& k : r.UnknownKeys({"type"})) ctx.Warning("unknown field \"" + k + "\"");
    // out is assigned only after the checks have passed, so a refused entry leaves the caller's
    // pointer as it was.
    out = std::move(b);
    return true;
}

}  // namespace engine
