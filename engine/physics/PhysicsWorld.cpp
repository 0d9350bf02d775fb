/*
 * Keeps one Box2D world in step with the object transforms and runs the fixed step. Colliders and
 * rigidbodies register here; Sync later finds each collider's body, moves bodies to rewritten
 * transforms and rebuilds fixtures whose shape or placement changed. Step calls Sync, runs the
 * solver, copies the poses back with WriteBack, then collects the touching pairs and sends their
 * callbacks. Each record remembers the last pose of both transform and body, so a change on one
 * side is not taken for a change on the other. Dirty flags and generation counters let Sync return
 * at once when nothing has changed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_timer.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/ProjectSettings.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Turns the right vector and measures its angle in the x-y plane, which flattens any 3D rotation:
// a quarter turn about z gives (0, 1), so pi / 2.
float AngleOf(const Transform* t) {
    Vector3 r = t->rotation() * Vector3::right();
    return std::atan2(r.y, r.x);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int HierarchyDepth(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent()) ++d;
    return d;
}

// Box2D welds corners closer than half the linear slop and asserts on hulls with fewer than three
// corners or no area; this applies the same rules first so a bad outline is skipped, not fatal.
bool SafePolygon(const std::vector<b2Vec2>& in, b2PolygonShape& out) {
    if (in.size() < 3 || in.size() > b2_maxPolygonVertices) return false;
    std::vector<b2Vec2> ps;
    for (const b2Vec2& v : in) {
        if (!v.IsValid()) return false;
        bool unique = true;
        for (const b2Vec2& u : ps)
            if (b2DistanceSquared(v, u) < (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop)) {
                unique = false;
                break;
            }
        if (unique) ps.push_back(v);
    }
    if (ps.size() < 3) return false;
    // Gift wrapping as Box2D does it.
    size_t i0 = 0;
    // The rightmost point, the lowest of them on a tie, is certain to be a corner of the hull, so
    // the walk starts there.
    for (size_t i = 1; i < ps.size(); ++i)
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
    std::vector<size_t> hull;
    size_t ih = i0;
    // The count ends the walk even if rounding keeps it from coming back to the start.
    for (size_t guard = 0; guard <= ps.size(); ++guard) {
        hull.push_back(ih);
        size_t ie = 0;
        for (size_t j = 1; j < ps.size(); ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[hull.back()], v = ps[j] - ps[hull.back()];
            float c = b2Cross(r, v);
            // A negative cross product means j lies outside the edge tried so far. On a straight
            // line the farther point wins, which leaves out points in the middle of a side.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) ie = j;
        }
        ih = ie;
        if (ie == i0) break;
    }
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
    float area = 0;
    // The cross products add up to twice the area: a unit square sums to 2, hence the half below.
    for (size_t i = 0; i < hull.size(); ++i) area += b2Cross(ps[hull[i]], ps[hull[(i + 1) % hull.size()]]);
    if (std::fabs(area) * 0.5f <= 1e-6f) return false;
    std::vector<b2Vec2> h;
    for (size_t k : hull) h.push_back(ps[k]);
    out.Set(h.data(), static_cast<int32>(h.size()));
    return true;
}

// A 2D matrix with translation: x' = a x + b y + tx and y' = c x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    b2Vec2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // The longer of the two axis columns. A circle cannot become an ellipse in Box2D, so a scale
    // of (2, 1) doubles its radius.
    float MaxScale() const { return std::max(std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)); }
};

// The collider object's plane in the body frame (pos, angle).
Affine2 RelativeAffine(const Matrix4x4& m, Vector2 pos, float angle) {
    // Subtracts the body's position, then turns by minus its angle. With the body at (5, 0) turned
    // 90 degrees, a collider at (5, 2) lands at (2, 0) in the body frame.
    float cs = std::cos(angle), sn = std::sin(angle);
    float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    float tx = m(0, 3) - pos.x, ty = m(1, 3) - pos.y;
    Affine2 r;
    r.a = cs * a + sn * c;
    r.b = cs * b + sn * d;
    r.c = -sn * a + cs * c;
    r.d = -sn * b + cs * d;
    r.tx = cs * tx + sn * ty;
    r.ty = -sn * tx + cs * ty;
    return r;
}

bool NearlySame(const Affine2& x, const float* y) {
    const float v[6] = {x.a, x.b, x.c, x.d, x.tx, x.ty};
    // The tolerance grows with the value, about 0.001 at 99, so rounding in the matrices of a
    // moving body does not cause its fixtures to be rebuilt.
    for (int i = 0; i < 6; ++i)
        if (std::fabs(v[i] - y[i]) > 1e-5f * (1.0f + std::fabs(y[i]))) return false;
    return true;
}

// Whether `c` belongs to another body that hangs below `other`'s body in the hierarchy (an item held in a
// character's hand): such a body never pushes the one it hangs from.
bool UnderBodyOf(const Collider* c, const Collider* other) {
    Rigidbody* body = other->attachedRigidbody();
    return body && c->attachedRigidbody() != body && c->transform()->IsChildOf(body->transform());
}

}  // namespace

class PhysicsWorld::Filter : public b2ContactFilter {
public:
    // Triggers never make solid contacts; their overlaps are found by the world itself.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return !a->IsSensor() && !b->IsSensor(); }
};

class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    // Depth and layers can change at any time, so they are checked on every step of a contact.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        auto* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!a || !b) return;
        if (!a->depthCache_.Overlaps(b->depthCache_) ||
            !w_.LayersCollide(a->gameObject()->layer, b->gameObject()->layer) || UnderBodyOf(a, b) ||
            UnderBodyOf(b, a)) {
            // Box2D enables the contact again at its next update, so this must be repeated each
            // time. FindContactPairs skips contacts left disabled.
            contact->SetEnabled(false);
            return;
        }
        // The velocity at impact, before the solver changes it (the first call of the step: the
        // time-of-impact pass may call again after solving).
        auto it = w_.impactVelocity_.find(contact);
        if (it != w_.impactVelocity_.end() && it->second.a == contact->GetFixtureA() &&
            it->second.b == contact->GetFixtureB())
            return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Body* ba = contact->GetFixtureA()->GetBody();
        b2Body* bb = contact->GetFixtureB()->GetBody();
        b2Vec2 at = contact->GetManifold()->pointCount > 0 ? wm.points[0] : ba->GetWorldCenter();
        // B's velocity minus A's at the contact point, so spin counts too.
        w_.impactVelocity_[contact] = {contact->GetFixtureA(), contact->GetFixtureB(),
                                       bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at)};
    }

private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, -9.81f)) {
    filter_ = std::make_unique<Filter>();
    listener_ = std::make_unique<Listener>(*this);
    world_.SetContactFilter(filter_.get());
    world_.SetContactListener(listener_.get());
    // All bits set: every layer collides with every other until a pair is ignored.
    for (int& m : matrix_) m = ~0;
    for (auto& [na, nb] : ProjectSettings::Get().ignoredCollisions) {
        int la = LayerMask::NameToLayer(na), lb = LayerMask::NameToLayer(nb);
        if (la < 0 || lb < 0) {
            Log::Error("settings/Project.json: ignoredCollisions names the unknown layer \"" + (la < 0 ? na : nb) +
                       "\"; that pair is skipped");
            continue;
        }
        IgnoreLayerCollision(la, lb, true);
    }
    hook_ = Application::AddFrameHook(FramePhase::FixedStep, 0, [this] { Step(Time::fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook captures `this`, so it must be gone before the world is.
    Application::RemoveFrameHook(hook_);
    // Box2D frees the bodies with the world; components still registered forget them.
    for (Collider* c : colliders_) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->registered_ = false;
    }
    // Rigidbodies may outlive the world; a null record makes later calls such as ApplySettings and
    // SyncedBody do nothing.
    for (auto& [rb, r] : bodies_) rb->record_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() { return Application::GetService<PhysicsWorld>(); }
PhysicsWorld* PhysicsWorld::TryGet() { return Application::TryGetService<PhysicsWorld>(); }

// ---- registration ----

void PhysicsWorld::Add(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->shapeDirty_ = true;
    colliders_.push_back(c);
    // No body is looked for yet. The next Sync does that, when the hierarchy around the collider
    // may have changed again.
    attachDirty_ = true;
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c->registered_) return;
    Detach(c);
    std::erase(colliders_, c);
    c->registered_ = false;
}

void PhysicsWorld::MarkShapeDirty(Collider* c) {
    c->shapeDirty_ = true;
    // The collider's flag says what to rebuild; the world's flag keeps Sync from returning early.
    shapesDirty_ = true;
}

void PhysicsWorld::Add(Rigidbody* rb) {
    if (rb->record_) return;
    GameObject* owner = rb->gameObject();
    // The extra Rigidbody keeps a null record, so no collider is attached to it.
    if (bodyOwners_.count(owner)) {
        Log::Warning("\"" + owner->transform()->HierarchyPath() +
                     "\" has more than one Rigidbody; only the first is simulated");
        return;
    }
    Transform* t = owner->transform();
    Vector3 p = t->position();
    float angle = AngleOf(t);
    if (!Finite(p) || !std::isfinite(angle)) {
        Log::Error("Rigidbody on \"" + t->HierarchyPath() + "\": its position is not a number; it starts at 0, 0");
        p = {};
        angle = 0;
    }
    b2BodyDef def;
    def.position.Set(p.x, p.y);
    def.angle = angle;
    auto rec = std::make_unique<PhysicsBodyRecord>();
    PhysicsBodyRecord* r = rec.get();
    r->rigidbody = rb;
    r->owner = owner;
    r->body = world_.CreateBody(&def);
    // The transform's and the body's pose start out equal, so neither MatchTransform nor WriteBack
    // sees a move that never happened.
    r->xfPos = {p.x, p.y};
    r->xfAngle = angle;
    r->bodyPos = r->body->GetPosition();
    r->bodyAngle = r->body->GetAngle();
    bodies_[rb] = std::move(rec);
    bodyOwners_[owner] = rb;
    records_.push_back(r);
    rb->record_ = r;
    // Must come before the velocities are set: the body is created static, and Box2D ignores
    // velocities on a static body.
    ApplySettings(rb);
    r->body->SetLinearVelocity(b2Vec2(rb->velocity_.x, rb->velocity_.y));
    r->body->SetAngularVelocity(rb->angularVelocity_ * Mathf::Deg2Rad);
    attachDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    PhysicsBodyRecord* r = rb->record_;
    if (!r) return;
    // Saves the velocities in the component, so adding it again carries on with them.
    b2Vec2 v = r->body->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = r->body->GetAngularVelocity() * Mathf::Rad2Deg;
    // Its colliders move to the next body up, or become static, at the next sync.
    for (Collider* c : r->colliders) {
        // DestroyFixtures needs `body_`, so the pointer is cleared only afterwards. The fixtures
        // must also be forgotten before DestroyRecord frees the body they belong to.
        DestroyFixtures(c);
        c->body_ = nullptr;
    }
    r->colliders.clear();
    rb->record_ = nullptr;
    DestroyRecord(r);
    attachDirty_ = true;
}

void PhysicsWorld::ApplySettings(Rigidbody* rb) {
    PhysicsBodyRecord* r = rb->record_;
    if (!r) return;
    b2Body* b = r->body;
    b2BodyType type = rb->bodyType_ == RigidbodyType::Static      ? b2_staticBody
                      : rb->bodyType_ == RigidbodyType::Kinematic ? b2_kinematicBody
                                                                  : b2_dynamicBody;
    // Only a real change of type stops the body, so changing the drag of a moving kinematic body
    // does not halt it.
    if (b->GetType() != type) {
        b->SetType(type);
        // A body made kinematic stays where it is until told to move.
        if (type == b2_kinematicBody) {
            b->SetLinearVelocity(b2Vec2_zero);
            b->SetAngularVelocity(0);
        }
    }
    b->SetLinearDamping(rb->drag_);
    b->SetAngularDamping(rb->angularDrag_);
    b->SetGravityScale(rb->useGravity_ ? rb->gravityScale_ : 0.0f);
    b->SetFixedRotation(HasFlag(rb->constraints_, RigidbodyConstraints::FreezeRotation));
    // SetType and SetFixedRotation can make Box2D work the mass out again from density, so the
    // wanted mass is applied last.
    r->massDirty = true;
    UpdateMass(r);
}

b2Body* PhysicsWorld::SyncedBody(Rigidbody* rb) {
    if (!rb->record_) return nullptr;
    Sync();
    // The record is read again instead of being held across Sync.
    return rb->record_ ? rb->record_->body : nullptr;
}

PhysicsBodyRecord* PhysicsWorld::StaticRecordFor(GameObject* go) {
    // Colliders on the same object without a Rigidbody share one static body, made on first use
    // and removed by Detach with its last collider.
    auto it = statics_.find(go);
    if (it != statics_.end()) return it->second.get();
    Transform* t = go->transform();
    Vector3 p = t->position();
    float angle = AngleOf(t);
    if (!Finite(p) || !std::isfinite(angle)) {
        p = {};
        angle = 0;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = angle;
    auto rec = std::make_unique<PhysicsBodyRecord>();
    PhysicsBodyRecord* r = rec.get();
    r->owner = go;
    r->body = world_.CreateBody(&def);
    r->xfPos = {p.x, p.y};
    r->xfAngle = angle;
    r->bodyPos = r->body->GetPosition();
    r->bodyAngle = r->body->GetAngle();
    statics_[go] = std::move(rec);
    records_.push_back(r);
    return r;
}

PhysicsBodyRecord* PhysicsWorld::FindBodyFor(Collider* c) {
    // Starts at the collider's own object, so a Rigidbody there wins over one on a parent. With
    // none up to the root, the collider gets a static body.
    for (Transform* t = c->transform(); t; t = t->parent()) {
        auto it = bodyOwners_.find(t->gameObject());
        if (it != bodyOwners_.end() && it->second->record_) return it->second->record_;
    }
    return StaticRecordFor(c->gameObject());
}

void PhysicsWorld::Attach(Collider* c, PhysicsBodyRecord* r) {
    c->body_ = r;
    r->colliders.push_back(c);
    r->massDirty = true;
    // Fixtures are not made here; the flag makes the loop later in the same Sync build them for
    // the new body.
    c->shapeDirty_ = true;
}

void PhysicsWorld::Detach(Collider* c) {
    PhysicsBodyRecord* r = c->body_;
    if (!r) return;
    DestroyFixtures(c);
    std::erase(r->colliders, c);
    r->massDirty = true;
    c->body_ = nullptr;
    // A static body exists only for its colliders, while a Rigidbody's record stays, even without
    // colliders, until the component is removed.
    if (!r->rigidbody && r->colliders.empty()) DestroyRecord(r);
}

void PhysicsWorld::DestroyRecord(PhysicsBodyRecord* r) {
    // The maps own the records, so the body and the entry in `records_` must go first; nothing may
    // use `r` after the erase below.
    world_.DestroyBody(r->body);
    std::erase(records_, r);
    if (r->rigidbody) {
        auto it = bodyOwners_.find(r->owner);
        if (it != bodyOwners_.end() && it->second == r->rigidbody) bodyOwners_.erase(it);
        bodies_.erase(r->rigidbody);  // frees r
    } else {
        statics_.erase(r->owner);  // frees r
    }
}

void PhysicsWorld::DestroyFixtures(Collider* c) {
    if (c->body_)
        for (b2Fixture* f : c->fixtures_) c->body_->body->DestroyFixture(f);
    c->fixtures_.clear();
}

// ---- shapes and mass ----

void PhysicsWorld::BuildFixtures(Collider* c, PhysicsBodyRecord* r) {
    // Always starts from nothing. Sync writes `rel_` before calling this, as the shapes below are
    // placed with it.
    DestroyFixtures(c);
    c->shapeDirty_ = false;
    r->massDirty = true;
    std::vector<ColliderShape> shapes;
    c->GetShapes(shapes);
    Affine2 rel;
    rel.a = c->rel_[0];
    rel.b = c->rel_[1];
    rel.c = c->rel_[2];
    rel.d = c->rel_[3];
    rel.tx = c->rel_[4];
    rel.ty = c->rel_[5];

    b2FixtureDef def;
    // Density 1 makes Box2D's mass equal to the area, which UpdateMass counts on.
    def.density = 1.0f;
    def.friction = std::max(0.0f, c->material_.friction);
    def.restitution = Mathf::Clamp01(c->material_.bounciness);
    def.isSensor = c->isTrigger_;
    // ColliderOf and PreSolve turn this back into the collider, so fixtures must not outlive it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    auto add = [&](const b2Shape& s) {
        def.shape = &s;
        // CreateFixture copies the shape, so the callers' local shapes may go out of scope.
        c->fixtures_.push_back(r->body->CreateFixture(&def));
    };
    for (const ColliderShape& s : shapes) {
        switch (s.kind) {
            case ColliderShape::Kind::Polygon: {
                std::vector<b2Vec2> pts;
                for (Vector2 p : s.points) pts.push_back(rel.Apply(p));
                b2PolygonShape poly;
                if (SafePolygon(pts, poly)) add(poly);  // else too small at this scale: no piece
                break;
            }
            case ColliderShape::Kind::Circle: {
                b2CircleShape circle;
                circle.m_p = rel.Apply(s.center);
                circle.m_radius = s.radius * rel.MaxScale();
                // A circle scaled down to almost nothing, or to a non-finite size, is left out.
                if (circle.m_p.IsValid() && std::isfinite(circle.m_radius) && circle.m_radius > 1e-6f) add(circle);
                break;
            }
            case ColliderShape::Kind::Edges: {
                // n points give n - 1 edges. Writing i + 1 < size also handles an empty list,
                // where size - 1 would wrap round.
                for (size_t i = 0; i + 1 < s.points.size(); ++i) {
                    b2Vec2 v1 = rel.Apply(s.points[i]), v2 = rel.Apply(s.points[i + 1]);
                    // Box2D cannot work with edges of nearly no length; with the default slop of
                    // 0.005, points 0.004 apart give no edge.
                    if (!v1.IsValid() || !v2.IsValid() || b2DistanceSquared(v1, v2) < b2_linearSlop * b2_linearSlop)
                        continue;
                    b2EdgeShape edge;
                    edge.SetTwoSided(v1, v2);
                    add(edge);
                }
                break;
            }
        }
    }
}

void PhysicsWorld::UpdateMass(PhysicsBodyRecord* r) {
    r->massDirty = false;
    b2Body* b = r->body;
    if (!r->rigidbody || b->GetType() != b2_dynamicBody) return;
    // Fixtures have density 1, so Box2D's mass is the shapes' area; scale it to the body's mass.
    float area = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData fm;
        f->GetShape()->ComputeMass(&fm, 1.0f);
        area += fm.mass;
    }
    float mass = r->rigidbody->mass_;
    b2MassData out;
    out.mass = mass;
    // Used as it stands when the shapes have no area, as with edges alone: the mass sits at the
    // body's origin and, with no inertia, contacts do not turn it.
    out.center = b2Vec2_zero;
    out.I = 0;
    if (area > 0) {
        // Brings back the mass from density; otherwise GetMassData would return the values already
        // scaled by an earlier call.
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        // Box2D gives inertia about the body's origin, so it is moved to the centre, scaled, and
        // moved back. With area 4, centre (1, 0), inertia 6 and a wanted mass of 2: 6 - 4 = 2,
        // halved to 1, then 1 + 2 = 3.
        float iCenter = (md.I - md.mass * b2Dot(md.center, md.center)) * (mass / md.mass);
        out.center = md.center;
        if (iCenter > 1e-9f) out.I = iCenter + mass * b2Dot(md.center, md.center);
    }
    b->SetMassData(&out);
}

// ---- syncing ----

void PhysicsWorld::MatchTransform(PhysicsBodyRecord* r) {
    Transform* t = r->owner->transform();
    uint64_t version = t->worldVersion();
    if (version == r->xfVersion) return;
    Vector3 p = t->position();
    float angle = AngleOf(t);
    // The version also changes for moves in z or of scale. The body then has nothing to do, and
    // SetTransform is avoided.
    if (p.x == r->xfPos.x && p.y == r->xfPos.y && angle == r->xfAngle) {
        r->xfVersion = version;
        return;
    }
    if (!Finite(p) || !std::isfinite(angle)) {
        Log::Once(LogLevel::Error, "physics-nan-" + std::to_string(r->owner->GetInstanceID()),
                  "\"" + t->HierarchyPath() + "\" was moved to a position that is not a number; its body stays");
        // The version is not stored, so the transform is checked again at the next full sync.
        return;
    }
    r->body->SetTransform(b2Vec2(p.x, p.y), angle);
    if (r->body->GetType() != b2_staticBody) r->body->SetAwake(true);
    r->xfPos = {p.x, p.y};
    r->xfAngle = angle;
    r->xfVersion = version;
    // Tells Sync to check where this body's colliders now lie relative to it.
    ++r->poseVersion;
    // Without this, WriteBack would take the move for one made by the simulation.
    r->bodyPos = r->body->GetPosition();
    r->bodyAngle = r->body->GetAngle();
}

void PhysicsWorld::Sync() {
    uint64_t gen = Transform::Generation();
    bool moved = gen != syncedGeneration_;
    if (!attachDirty_ && !shapesDirty_ && !moved) return;
    // A collider's body is the nearest one up its hierarchy: found again only when that can have changed.
    if (attachDirty_ || Transform::HierarchyGeneration() != syncedHierarchy_) {
        syncedHierarchy_ = Transform::HierarchyGeneration();
        auto list = colliders_;
        for (Collider* c : list) {
            PhysicsBodyRecord* target = FindBodyFor(c);
            if (target == c->body_) continue;
            // Takes the collider off its old body, which may destroy a static record, before it
            // joins the new one.
            Detach(c);
            Attach(c, target);
        }
        // Notes whether some Rigidbody hangs below another; WriteBack then may not skip the next
        // sync.
        nestedBodies_ = false;
        for (auto& [owner, rb] : bodyOwners_)
            for (Transform* t = owner->transform()->parent(); t && !nestedBodies_; t = t->parent())
                if (bodyOwners_.count(t->gameObject())) nestedBodies_ = true;
    }
    for (PhysicsBodyRecord* r : records_) {
        MatchTransform(r);
        for (Collider* c : r->colliders) {
            // Nothing to check when neither the collider's transform nor its body's pose changed.
            uint64_t version = c->transform()->worldVersion();
            if (!c->shapeDirty_ && version == c->syncedVersion_ && c->syncedBody_ == r &&
                c->syncedPoseVersion_ == r->poseVersion)
                continue;
            c->syncedVersion_ = version;
            c->syncedBody_ = r;
            c->syncedPoseVersion_ = r->poseVersion;
            const Matrix4x4& m = c->transform()->localToWorldMatrix();
            // Uses the transform's stored pose, not the body's, so that both sides of the
            // subtraction come from the same source.
            Affine2 rel = RelativeAffine(m, r->xfPos, r->xfAngle);
            // A collider carried along by its body keeps its relative placement, so its fixtures
            // stay, and with them Box2D's contacts.
            if (c->shapeDirty_ || !NearlySame(rel, c->rel_)) {
                const float v[6] = {rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty};
                std::copy(v, v + 6, c->rel_);
                BuildFixtures(c, r);
            }
            float z = m(2, 3);
            c->zCache_ = z;
            if (c->depth_ > 0 && std::isfinite(c->depth_)) {
                // The length of the matrix's z column is the scale in depth: a depth of 2 at scale
                // 3 and z = 10 gives half = 3 and the range 7 to 13.
                float sz = std::sqrt(m(0, 2) * m(0, 2) + m(1, 2) * m(1, 2) + m(2, 2) * m(2, 2));
                float half = 0.5f * c->depth_ * sz;
                c->depthCache_ = {z - half, z + half};
            } else {
                c->depthCache_ = DepthRange{};
            }
        }
        // Done after the collider loop, so the mass is worked out once, with all of the body's new
        // fixtures in place.
        if (r->massDirty) UpdateMass(r);
    }
    syncedGeneration_ = Transform::Generation();
    attachDirty_ = false;
    shapesDirty_ = false;
}

void PhysicsWorld::WriteBack() {
    std::vector<std::pair<int, PhysicsBodyRecord*>> moved;
    for (PhysicsBodyRecord* r : records_) {
        b2Body* b = r->body;
        // Static and sleeping bodies were not moved by the solver.
        if (!r->rigidbody || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        b2Vec2 p = b->GetPosition();
        if (p == r->bodyPos && b->GetAngle() == r->bodyAngle) continue;
        moved.emplace_back(HierarchyDepth(r->owner->transform()), r);
    }
    if (moved.empty()) return;
    // Read before the writes below raise the generation, to know whether other code had changed a
    // transform since the last sync.
    bool wasSynced = syncedGeneration_ == Transform::Generation();
    // Parents first, so a body on a child is placed after the parent moved it.
    std::stable_sort(moved.begin(), moved.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, r] : moved) {
        b2Body* b = r->body;
        Transform* t = r->owner->transform();
        b2Vec2 p = b->GetPosition();
        float angle = b->GetAngle();
        Quaternion rot = t->rotation();
        // Adds only the turn the solver made, about world z, so a tilt out of the plane is kept:
        // going from 0.1 to 0.3 radians turns the object by a further 0.2.
        if (angle != r->bodyAngle) rot = Quaternion::AngleAxis((angle - r->bodyAngle) * Mathf::Rad2Deg, Vector3::forward()) * rot;
        t->SetPositionAndRotation({p.x, p.y, t->position().z}, rot);
        r->bodyPos = p;
        r->bodyAngle = angle;
    }
    // A second pass, once every transform is written. Poses are read back as the transforms report
    // them, since going through a parent can round them; the next MatchTransform then finds no
    // difference and leaves the body alone.
    for (auto& [depth, r] : moved) {
        Transform* t = r->owner->transform();
        Vector3 p = t->position();
        r->xfPos = {p.x, p.y};
        r->xfAngle = AngleOf(t);
        r->xfVersion = t->worldVersion();
        ++r->poseVersion;
    }
    // Rigid moves of a body leave its colliders' shapes and depths as they were.
    if (wasSynced && !nestedBodies_) syncedGeneration_ = Transform::Generation();
}

// ---- stepping ----

void PhysicsWorld::Step(float dt) {
    // Callbacks run while this flag is set, so a handler that calls Physics::Simulate ends up
    // here.
    if (stepping_) {
        Log::Error("A physics step was asked for from inside a physics step; skipped");
        return;
    }
    if (!(dt > 0) || !std::isfinite(dt)) return;
    stepping_ = true;
    ++stepCount_;
    Sync();
    // Box2D can fix a body's rotation but not a single axis of its position. That speed is zeroed
    // before the step, and position and speed are put back after it.
    struct Frozen {
        b2Body* body;
        b2Vec2 pos;
        bool x, y;
    };
    std::vector<Frozen> frozen;
    for (PhysicsBodyRecord* r : records_) {
        if (!r->rigidbody || r->body->GetType() == b2_staticBody) continue;
        RigidbodyConstraints k = r->rigidbody->constraints_;
        bool fx = HasFlag(k, RigidbodyConstraints::FreezePositionX), fy = HasFlag(k, RigidbodyConstraints::FreezePositionY);
        if (!fx && !fy) continue;
        b2Vec2 v = r->body->GetLinearVelocity();
        r->body->SetLinearVelocity(b2Vec2(fx ? 0 : v.x, fy ? 0 : v.y));
        frozen.push_back({r->body, r->body->GetPosition(), fx, fy});
    }
    // Impact velocities count for one step only, and PreSolve keeps the first it finds.
    impactVelocity_.clear();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    for (Frozen& f : frozen) {
        b2Vec2 p = f.body->GetPosition(), v = f.body->GetLinearVelocity();
        if (f.x) p.x = f.pos.x, v.x = 0;
        if (f.y) p.y = f.pos.y, v.y = 0;
        // Only when the solver pushed the body off its frozen axis; the angle it reached is kept.
        if (p != f.body->GetPosition()) f.body->SetTransform(p, f.body->GetAngle());
        f.body->SetLinearVelocity(v);
    }
    // Before the callbacks, so that they see the objects where this step left them.
    WriteBack();

    std::map<PairKey, TriggerPair> triggers;
    std::map<PairKey, ContactPair> contacts;
    // Both searches finish before any callback runs, because a callback may destroy the colliders,
    // fixtures and contacts they walk through.
    FindTriggerPairs(triggers);
    FindContactPairs(contacts);
    DispatchTriggers(triggers);
    DispatchContacts(contacts);
    stepping_ = false;
}

// ---- settings ----

Vector2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::Error("Physics gravity must be finite numbers; it stays as it was");
        return;
    }
    world_.SetGravity(b2Vec2(g.x, g.y));
    // Sleeping bodies would not feel the new gravity; static ones are passed false.
    for (PhysicsBodyRecord* r : records_) r->body->SetAwake(r->body->GetType() != b2_staticBody);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("IgnoreLayerCollision: layers are 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (ignore) {
        // Both rows change, so the matrix stays symmetric: ignoring 3 and 5 clears bit 5 in row 3
        // and bit 3 in row 5.
        matrix_[a] &= ~static_cast<int>(1u << b);
        matrix_[b] &= ~static_cast<int>(1u << a);
    } else {
        matrix_[a] |= static_cast<int>(1u << b);
        matrix_[b] |= static_cast<int>(1u << a);
    }
    // Contacts of sleeping bodies are not updated, so something resting on a layer now ignored
    // would stay there until woken.
    for (PhysicsBodyRecord* r : records_)
        if (r->body->GetType() != b2_staticBody) r->body->SetAwake(true);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // A layer outside the matrix collides with everything, and is not used as an index or a shift.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (static_cast<unsigned>(matrix_[a]) & (1u << b)) != 0;
}

}  // namespace engine

// Box2D times every step, island and phase for its b2Profile, a clock read each time (about a fifth of a
// room's physics). Nothing here reads the profile, and the library calls its timer through its exported
// symbols, so these definitions stand in for them: the profile reads zero. They sit in this file so
// every program with a physics world links them.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
// Only the profile's figures depend on this; the simulation's time comes from the `dt` passed to
// Step.
float b2Timer::GetMilliseconds() const { return 0.0f; }
