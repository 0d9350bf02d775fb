/*
 * Builds scene objects, manages their components and finds objects by name, path or tag. An object
 * owns its components in the order added, with the transform in slot 0 from construction on; later
 * changes to the list here call ComponentsChanged so that caches keyed on the version notice.
 * Activation and scene membership are left to World, which also supplies the walk behind the
 * static searches. Messages are sent over copies of the lists, since a handler may change them.
 */
#include "engine/object/GameObject.h"

#include "engine/base/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

// Object defines its own field functions, which ENGINE_REGISTER would generate, so only its type
// record is registered here.
static const bool engine_registered_object = ::engine::TypeRegistry::Register(::engine::TypeOf<::engine::Object>());
ENGINE_REGISTER(GameObject)
ENGINE_REGISTER(Component)

GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

// For a SpriteRenderer on an object named Door this gives: SpriteRenderer on "Door": . A component
// not yet attached falls through to its own name, and null gives an empty prefix.
std::string LogPrefix(const Object* where) {
    if (!where) return {};
    if (auto* c = dynamic_cast<const Component*>(where); c && c->gameObject())
        return where->TypeName() + " on \"" + c->gameObject()->name + "\": ";
    return where->TypeName() + " \"" + where->name + "\": ";
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().NewGameObject(std::move(name), parent, false);
}

// Takes ownership even on refusal: a second transform is destroyed on return and the caller gets
// null. The back link and the list entry are set before World is told, so code run from that call
// can already use the component's lookups.
Component* GameObject::AddComponentOwned(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    if (dynamic_cast<Transform*>(raw)) {
        Log::Error("\"{}\" already has a transform; use UseTransform to change its kind", name);
        return nullptr;
    }
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ComponentsChanged();
    World::Get().OnComponentAdded(raw);
    return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    // The IsA test must come before the creation below, because it is what makes the static_cast
    // from Object to Component valid.
    if (!type.create || !type.IsA(TypeOf<Component>())) {
        Log::Error("Cannot add a {} to \"{}\": not a component that can be made", type.name, name);
        return nullptr;
    }
    return AddComponentOwned(std::unique_ptr<Component>(static_cast<Component*>(type.create())));
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* t = TypeRegistry::Find(typeName);
    if (!t) {
        Log::Error("Unknown component type \"{}\" added to \"{}\"", typeName, name);
        return nullptr;
    }
    return AddComponent(*t);
}

// Overwrites the old pointer in the parent's child list in place, so the sibling index stays the
// same. Each child's parent link must be redirected too, or it would point at the transform
// destroyed below.
Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    Transform* nt = t.get();
    nt->gameObject_ = this;
    nt->CopyLocalFrom(*old);
    nt->parent_ = old->parent_;
    nt->children_ = old->children_;
    if (nt->parent_)
        for (auto& c : nt->parent_->children_)
            if (c == old) c = nt;
    for (Transform* c : nt->children_) c->parent_ = nt;
    old->parent_ = nullptr;
    old->children_.clear();
    // Refs to the old transform read as null from here on; they do not move over to the new one.
    old->Life()->object = nullptr;
    // Destroys the old transform, so nothing after this may touch it.
    components_[0] = std::move(t);
    transform_ = nt;
    ComponentsChanged();
    ++Transform::hierarchyGeneration_;
    nt->MarkDirty();
    return nt;
}

// The first match in the order added wins, and a derived class matches its base. Asking for
// Component itself therefore returns the transform.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->GetTypeInfo().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    std::string n(typeName);
    for (auto& c : components_)
        if (c->GetTypeInfo().IsA(n)) return c.get();
    return nullptr;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_) out.push_back(c.get());
    return out;
}

void GameObject::SetActive(bool active) { World::Get().SetActive(this, active); }

void GameObject::SetLayerRecursively(int newLayer) {
    layer = newLayer;
    for (Transform* c : transform_->children()) c->gameObject()->SetLayerRecursively(newLayer);
}

Scene GameObject::scene() const { return Scene{World::Get().SceneHandleOf(this)}; }

bool GameObject::SendMessage(const std::string& method, const MethodArg& arg) {
    bool any = false;
    // components() returns a copy, so a handler that adds a component does not upset this loop;
    // the new one misses the current message.
    for (Component* c : components()) {
        if (!c->Life()->object) continue;
        if (MethodRegistry::Find(c->GetTypeInfo(), method)) {
            any = true;
            MethodRegistry::Invoke(*c, method, arg);
        }
    }
    return any;
}

// Collects the active tree before sending anything, so handlers may reparent or toggle objects
// without disturbing the walk. An object deactivated by an earlier handler still gets the message.
void GameObject::BroadcastMessage(const std::string& method, const MethodArg& arg) {
    std::vector<GameObject*> tree;
    VisitTree(false, [&](const GameObject* g) {
        tree.push_back(const_cast<GameObject*>(g));
        return true;
    });
    for (GameObject* g : tree)
        if (g->Life()->object) g->SendMessage(method, arg);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        World::Get().ForEachGameObject(false, [&](GameObject* g) {
            if (g->name == nameOrPath) found = g;
            return found == nullptr;
        });
        return found;
    }
    // A path: a leading "/" anchors at a root.
    bool anchored = slash == 0;
    std::string_view path = anchored ? nameOrPath.substr(1) : nameOrPath;
    size_t first = path.find('/');
    std::string_view head = path.substr(0, first);
    // "/House/Door/Knob" is anchored, with head "House" and rest "Door/Knob". "House/" leaves rest
    // empty and so means House itself.
    std::string_view rest = first == std::string_view::npos ? std::string_view{} : path.substr(first + 1);
    World::Get().ForEachGameObject(false, [&](GameObject* g) {
        if (anchored && g->transform()->parent()) return true;
        if (g->name != head) return true;
        // A head match whose remaining path fails does not end the search; the next object of that
        // name is tried.
        Transform* t = rest.empty() ? g->transform() : g->transform()->Find(rest);
        // The walk covers active objects, but Transform::Find also steps through inactive
        // children, so the end of the path needs its own check.
        if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Get().ForEachGameObject(false, [&](GameObject* g) {
        if (g->tag == tag) found = g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Get().ForEachGameObject(false, [&](GameObject* g) {
        if (g->tag == tag) out.push_back(g);
        return true;
    });
    return out;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->tag == tag; }

}  // namespace engine
