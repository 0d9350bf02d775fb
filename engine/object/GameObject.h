#pragma once
// A scene object: a transform, components, an active flag, a layer, a tag and the scene it is in.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Methods.h"

namespace engine {

struct Scene;

class GameObject : public Object {
    ENGINE_OBJECT(GameObject, Object)
public:
    // Makes an active object in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponentOwned(std::make_unique<T>()));
    }
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(const std::string& typeName);  // null (and a log line) for unknown names
    // Swaps the transform for another kind (a RectTransform), keeping values and hierarchy.
    Transform* ReplaceTransform(std::unique_ptr<Transform> t);
    template <class T>
    T* UseTransform() {
        if (auto* t = dynamic_cast<T*>(transform_)) return t;
        return static_cast<T*>(ReplaceTransform(std::make_unique<T>()));
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view typeName) const;  // the class or one of its bases
    std::vector<Component*> components() const;

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject* g) {
            found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject* g) {
            for (auto* c : g->GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    // This object, then its parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = transform_; t; t = t->parent()) {
            GameObject* g = t->gameObject();
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (auto* c = g->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* t = transform_; t; t = t->parent()) {
            GameObject* g = t->gameObject();
            if (!includeInactive && !g->activeInHierarchy()) continue;
            for (auto* c : g->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer = 0;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int newLayer);

    Scene scene() const;
    // Changes whenever a component is added or removed; never the same for two objects, so a cache of
    // what an object holds can key on it.
    uint64_t componentsVersion() const { return componentsVersion_; }
    // Templates loaded from prefab files: never in a scene, never updated.
    bool isPrefabAsset() const { return isAsset_; }

    // Calls the named registered method on every component of this object that has it.
    bool SendMessage(const std::string& method, const MethodArg& arg = {});
    // The same on this object and all its descendants (active ones).
    void BroadcastMessage(const std::string& method, const MethodArg& arg = {});

    // Lookups over the loaded scenes. Find takes a name or a "Parent/Child" path; active objects only.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Walks this object and its descendants depth first; stops when `visit` returns false.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(this)) return false;
        for (Transform* c : transform_->children())
            if (!c->gameObject()->VisitTree(includeInactive, visit)) return false;
        return true;
    }

    GameObject();

private:
    friend class World;
    friend class Transform;
    Component* AddComponentOwned(std::unique_ptr<Component> c);
    void ComponentsChanged() { componentsVersion_ = ++versions_; }

    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isAsset_ = false;
    int sceneHandle_ = 0;  // meaningful on roots
    static inline uint64_t versions_ = 0;
    uint64_t componentsVersion_ = ++versions_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine
