/*
 * Stores position, rotation and scale relative to the parent and derives world values from them on
 * demand. Setters change the local values and mark the transform dirty; the next world read
 * rebuilds the cached matrix, going up through dirty parents first. World-space setters convert
 * into the parent's space and store a local value. A link has two sides, the child's parent_ and
 * the parent's children_, which must change together, while transforms without a parent are
 * ordered in their scene's root list, held by World.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Transform)

Transform::~Transform() = default;

void Transform::MarkDirty() {
    ++generation_;
    // A dirty transform's descendants are dirty too: reading any of them would have cleaned it.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length so that repeated products do not drift.
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// Rebuilds only when dirty. The call on the parent recurses until it meets a clean ancestor or the
// root, so the cost depends on how much of the chain has changed.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        // The parent is clean now, so its rotation is its cached one.
        worldRotation_ = parent_ ? (parent_->worldRotation_ * localRotation_).normalized() : localRotation_;
        worldVersion_ = ++worldVersions_;
        dirty_ = false;
        // The inverse is worked out separately on request, so transforms that never need it do not
        // pay for it.
        inverseDirty_ = true;
    }
    return world_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Called for its effect: it refreshes world_ and sets inverseDirty_ if the matrix was rebuilt.
    // Testing the flag first could return an outdated inverse.
    localToWorldMatrix();
    if (inverseDirty_) {
        inverse_ = world_.inverse();
        inverseDirty_ = false;
    }
    return inverse_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m(0, 3), m(1, 3), m(2, 3)};
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    // Brings worldRotation_ up to date; it is written only during the matrix rebuild.
    localToWorldMatrix();
    return worldRotation_;
}

// World rotation is parent times local, so the local one is the parent's inverse times q. The
// order matters, as quaternion products do not commute.
void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.normalized();
    }
    MarkDirty();
}

// Multiplies the scales axis by axis up the chain and ignores rotation: 3 under a parent of 2
// gives 6. Under rotated, unevenly scaled parents this is only an approximation of what the matrix
// does.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Translate(Vector3 d, Space space) {
    if (space == Space::World)
        SetPosition(position() + d);
    else
        SetPosition(position() + TransformDirection(d));
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

// Swings the offset from the point and turns the object by the same angle. Half a turn about the y
// axis through the origin takes (1, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Vector3 p = point + q * (position() - point);
    SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child index {} out of bounds on \"{}\"", index, gameObject()->name);
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Roots are looked up in their scene's list; an object found in no list reports 0.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (auto* s = World::Get().FindScene(World::Get().SceneHandleOf(gameObject()))) {
        auto it = std::find(s->roots.begin(), s->roots.end(), gameObject());
        if (it != s->roots.end()) return static_cast<int>(it - s->roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
    if (list) {
        std::erase(*list, this);
        // Clamped after the removal, so the index is the final position. Moving A to 2 in A, B, C
        // leaves B, C and inserts at the end: B, C, A.
        index = std::clamp(index, 0, static_cast<int>(list->size()));
        list->insert(list->begin() + index, this);
        return;
    }
    if (auto* s = World::Get().FindScene(World::Get().SceneHandleOf(gameObject()))) {
        std::erase(s->roots, gameObject());
        index = std::clamp(index, 0, static_cast<int>(s->roots.size()));
        s->roots.insert(s->roots.begin() + index, gameObject());
    }
}

// Takes one path segment per turn, starting among the direct children. The first child with a
// matching name is followed with no backtracking, so a later sibling of the same name is not
// tried. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, which lets SetParent refuse self-parenting with the
// same test as a cycle.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

std::string Transform::HierarchyPath() const {
    std::string p = gameObject()->name;
    for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name + "/" + p;
    return p;
}

// The child must already be detached, since its old parent's list is not touched here. A negative
// or too large index appends.
void Transform::AttachChild(Transform* child, int index) {
    ++hierarchyGeneration_;
    child->parent_ = this;
    if (index < 0 || index >= childCount())
        children_.push_back(child);
    else
        children_.insert(children_.begin() + index, child);
    child->MarkDirty();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    ++hierarchyGeneration_;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    MarkDirty();
}

// With worldPositionStays the local values are recomputed to keep the world placement; without it
// they are kept and the object moves with its new parent.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make \"{}\" a child of its own descendant", gameObject()->name);
        return;
    }
    GameObject* go = gameObject();
    World& w = World::Get();
    // The world values and the scene handle must be read before detaching, while the old parent
    // chain still exists.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    int oldScene = w.SceneHandleOf(go);
    if (parent_)
        DetachFromParent();
    else if (!go->isPrefabAsset())
        w.DetachRoot(go);
    if (newParent)
        newParent->AttachChild(this, -1);
    else if (!go->isPrefabAsset())
        w.AttachRoot(go, oldScene);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * wr).normalized() : wr;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes 3. On an axis where the parent's
        // scale is 0 the world value is stored undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    MarkDirty();
    w.OnParentChanged(go);
}

void Transform::DetachChildren() {
    // SetParent erases each child from children_, so the loop needs its own copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

// Copies local values only; parent and children stay as they are.
void Transform::CopyLocalFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localScale_ = o.localScale_;
    MarkDirty();
}

}  // namespace engine
