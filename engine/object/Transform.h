#pragma once
// Position, rotation and scale in a hierarchy of scene objects.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
    ENGINE_OBJECT(Transform, Component)
public:
    Transform() = default;
    ~Transform() override;

    // Local values, relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetRight(Vector3 dir) { SetRotation(Quaternion::FromToRotation(Vector3::right(), dir)); }
    void SetUp(Vector3 dir) { SetRotation(Quaternion::FromToRotation(Vector3::up(), dir)); }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }

    // Hierarchy, in sibling order.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A descendant by a path of child names ("Arm/Hand"); inactive ones included.
    Transform* Find(std::string_view path) const;
    // True for this transform and for its descendants.
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();
    // "Root/Child/Grandchild".
    std::string HierarchyPath() const;

    // Increases with every write to any transform, so systems that mirror transforms (physics
    // bodies) can tell cheaply whether anything moved.
    static uint64_t Generation() { return generation_; }
    // Increases whenever any transform gets or loses a parent.
    static uint64_t HierarchyGeneration() { return hierarchyGeneration_; }
    // Changes whenever this transform's world matrix is recomputed (after a write to it or a parent);
    // never the same for two transforms.
    uint64_t worldVersion() const {
        localToWorldMatrix();
        return worldVersion_;
    }

    // Copies the local values (not the hierarchy) from another transform.
    virtual void CopyLocalFrom(const Transform& other);

private:
    friend class World;
    friend class GameObject;
    void MarkDirty();
    void AttachChild(Transform* child, int index);
    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable Matrix4x4 inverse_;
    mutable uint64_t worldVersion_ = 0;
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    static inline uint64_t generation_ = 1;
    static inline uint64_t hierarchyGeneration_ = 1;
    static inline uint64_t worldVersions_ = 0;
};

}  // namespace engine
