/*
 * Ties a component to the object that holds it; lookups run on that object, so asking a component
 * gives the same answer as asking its object. The template bodies sit in GameObject.h, where
 * GameObject is complete.
 */
#pragma once
// A part attached to a scene object. The lookups forward to the object (see GameObject.h).
#include <string_view>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
    ENGINE_OBJECT(Component, Object)
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class World;
    // Null while the component's own constructor runs, since GameObject sets it after
    // construction; the lookups cannot be used there.
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
