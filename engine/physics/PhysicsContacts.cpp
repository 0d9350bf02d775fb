// Trigger overlaps and solid contacts of a step, and the callbacks they raise.
#include <exception>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// BuildFixtures stores the collider's address in each fixture's user data; this reads it back.
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

bool Pending(const Collider* c) { return c->IsPendingDestroy() || c->gameObject()->IsPendingDestroy(); }

// Puts the smaller instance ID first, so the pair (7, 3) and the pair (3, 7) share the key (3, 7)
// whichever side was found first.
std::pair<int, int> KeyOf(const Collider* a, const Collider* b) {
    int x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// Colliders and bodies have no handlers of their own.
bool IsPhysicsComponent(const Behaviour* b) {
    const TypeInfo& t = b->GetTypeInfo();
    return t.IsA(TypeOf<Collider>()) || t.IsA(TypeOf<Rigidbody>());
}

template <class F>
void Call(Behaviour* b, const char* what, F&& fn) {
    // An exception is logged and ends here, so one failing handler does not keep the remaining
    // receivers, or the rest of the step, from running.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + b->TypeName() + "." + what + " on \"" + b->gameObject()->name +
                   "\": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + b->TypeName() + "." + what);
    }
}

// Calls `fn` on each receiver of `self` while both colliders are alive and not pending destruction. The
// list belongs to the collider (a callback may destroy it, so it is checked first on every turn) and is
// not rebuilt during the pass: a behaviour added by a callback hears from the next pass.
template <class F>
void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const char* what, F&& fn) {
    Collider* s = self.get();
    if (!s || !other.get()) return;
    const std::vector<Ref<Behaviour>>& list = PhysicsWorld::Receivers(s);
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Collider* sc = self.get();
        Collider* oc = other.get();
        // A collider that is gone ends the whole pass, while a receiver that is gone or disabled
        // is only skipped below. Both are looked up again on every turn because the previous
        // callback may have destroyed them.
        if (!sc || !oc || Pending(sc) || Pending(oc)) return;
        Behaviour* b = list[i].get();
        if (!b || !b->isActiveAndEnabled() || b->IsPendingDestroy() || b->gameObject()->IsPendingDestroy()) continue;
        Call(b, what, [&] { fn(b, sc, oc); });
    }
}

bool Live(const Ref<Collider>& a, const Ref<Collider>& b) {
    return a.get() && b.get() && !Pending(a.get()) && !Pending(b.get());
}

// The same contact as the other side sees it.
Collision Mirror(const Collision& c) {
    // Roles swap and directions flip, while points and separations stay: a normal of (0, 1) for
    // one side is (0, -1) for the other.
    Collision m;
    m.collider = c.otherCollider;
    m.otherCollider = c.collider;
    m.rigidbody = c.otherRigidbody;
    m.otherRigidbody = c.rigidbody;
    m.relativeVelocity = -c.relativeVelocity;
    for (const ContactPoint& p : c.contacts) m.contacts.push_back({p.point, -p.normal, p.separation});
    return m;
}

}  // namespace

void PhysicsWorld::FindTriggerPairs(std::map<PairKey, TriggerPair>& now) {
    class Query : public b2QueryCallback {
    public:
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            // Returning true keeps the query going; false would end it at the first fixture.
            return true;
        }
    };
    // `trigger` against what overlaps its fixture `f`; `g` the other fixture.
    auto consider = [&](Collider* trigger, b2Fixture* f, Collider* o, b2Fixture* g) {
        // Colliders on the same body move as one and do not trigger each other.
        if (!o || o == trigger || o->body_ == trigger->body_) return;
        auto key = KeyOf(trigger, o);
        // The pair can come up again through another fixture or from the other listener's side; it
        // is dropped before the costly exact test.
        if (now.count(key)) return;
        if (!trigger->depthCache_.Overlaps(o->depthCache_) ||
            !LayersCollide(trigger->gameObject()->layer, o->gameObject()->layer))
            return;
        // The broad phase only compares bounding boxes, so the real shapes decide here.
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(), g->GetBody()->GetTransform()))
            return;
        // Same order as KeyOf, so `a` of a stored pair is the collider with the smaller ID.
        bool first = trigger->GetInstanceID() < o->GetInstanceID();
        now[key] = {first ? trigger : o, first ? o : trigger};
    };
    // A pair counts when some side listens, so the search starts from the listeners: a trigger nobody
    // hears (a long stroke's pieces) is only met by the listeners' queries, never queried itself.
    Query q;
    for (Collider* c : colliders_) {
        if (!c->body_ || !Listens(c)) continue;
        for (b2Fixture* f : c->fixtures_) {
            q.found.clear();
            world_.QueryAABB(&q, f->GetAABB(0));
            for (b2Fixture* g : q.found) {
                Collider* o = ColliderOf(g);
                // The trigger always goes first into `consider`, so a solid listener passes the
                // pair the other way round. With two triggers this branch handles it from either
                // side.
                if (c->isTrigger_)
                    consider(c, f, o, g);
                else if (o && o->isTrigger_)
                    consider(o, g, c, f);
            }
        }
    }
}

void PhysicsWorld::FindContactPairs(std::map<PairKey, ContactPair>& now) {
    for (b2Contact* ct = world_.GetContactList(); ct; ct = ct->GetNext()) {
        // PreSolve disables contacts it refuses, including those between a held item and its
        // holder, which are not tested again below.
        if (!ct->IsTouching() || !ct->IsEnabled()) continue;
        Collider* a = ColliderOf(ct->GetFixtureA());
        Collider* b = ColliderOf(ct->GetFixtureB());
        if (!a || !b || a->isTrigger_ || b->isTrigger_ || !(Listens(a) || Listens(b))) continue;
        // Box2D does not update contacts between sleeping bodies, so their enabled flag may be
        // old; depth and layers are read afresh.
        if (!a->depthCache_.Overlaps(b->depthCache_) || !LayersCollide(a->gameObject()->layer, b->gameObject()->layer))
            continue;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        int count = ct->GetManifold()->pointCount;
        // Box2D's normal points from fixture A to B; A's side is pushed the other way.
        bool swap = a->GetInstanceID() > b->GetInstanceID();
        // If A is a floor with ID 9 and B a ball with ID 4 above it, Box2D's normal is (0, 1). The
        // IDs swap, `first` is the ball, and the normal stays (0, 1), the way the ball is pushed.
        Collider* first = swap ? b : a;
        Collider* second = swap ? a : b;
        b2Vec2 towardsFirst = swap ? wm.normal : -wm.normal;
        auto key = KeyOf(a, b);
        auto it = now.find(key);
        // Colliders made of several fixtures can have several contacts. They share one entry: the
        // first fills in the colliders and velocity, and each one adds its points.
        if (it == now.end()) {
            ContactPair p{first, second, {}};
            Collision& c = p.forA;
            c.collider = second;
            c.otherCollider = first;
            c.rigidbody = second->body_ ? second->body_->rigidbody : nullptr;
            c.otherRigidbody = first->body_ ? first->body_->rigidbody : nullptr;
            auto v = impactVelocity_.find(ct);
            // Box2D can reuse a freed contact's address, so the fixtures must match as well. A
            // contact that had no PreSolve call in this step reports zero velocity.
            bool same = v != impactVelocity_.end() && v->second.a == ct->GetFixtureA() && v->second.b == ct->GetFixtureB();
            b2Vec2 rel = same ? v->second.velocity : b2Vec2_zero;
            // The stored velocity is B minus A, and the receiver expects the other minus itself.
            // For the ball above falling at (0, -5) onto a still floor, the swap gives (0, 5).
            if (swap) rel = -rel;
            c.relativeVelocity = {rel.x, rel.y};
            it = now.emplace(key, std::move(p)).first;
        }
        // Only the first `count` entries of the world manifold are filled in.
        for (int i = 0; i < count; ++i)
            it->second.forA.contacts.push_back(
                {{wm.points[i].x, wm.points[i].y}, {towardsFirst.x, towardsFirst.y}, wm.separations[i]});
    }
}

void PhysicsWorld::DispatchTriggers(std::map<PairKey, TriggerPair>& now) {
    std::map<PairKey, TriggerPair> old = std::move(triggers_);
    auto send = [](const TriggerPair& p, const char* what, void (Behaviour::*fn)(Collider*)) {
        if (!Live(p.a, p.b)) return;
        auto call = [fn](Behaviour* b, Collider*, Collider* other) { (b->*fn)(other); };
        Deliver(p.a, p.b, what, call);
        Deliver(p.b, p.a, what, call);
    };
    // Exits go out first, then enters, then stays, so a new pair gets Enter and Stay in the same
    // step. The maps are ordered by instance ID, which fixes the order within each group.
    for (auto& [key, p] : old)
        if (!now.count(key)) send(p, "OnTriggerExit", &Behaviour::OnTriggerExit);
    for (auto& [key, p] : now)
        if (!old.count(key)) send(p, "OnTriggerEnter", &Behaviour::OnTriggerEnter);
    for (auto& [key, p] : now) send(p, "OnTriggerStay", &Behaviour::OnTriggerStay);
    triggers_ = std::move(now);
}

void PhysicsWorld::DispatchContacts(std::map<PairKey, ContactPair>& now) {
    std::map<PairKey, ContactPair> old = std::move(contacts_);
    auto send = [](const ContactPair& p, const Collision& forA, const char* what,
                   void (Behaviour::*fn)(const Collision&)) {
        // Checked for each pair, as a callback for an earlier pair may have destroyed one of these
        // colliders.
        if (!Live(p.a, p.b)) return;
        Collision forB = Mirror(forA);
        Deliver(p.a, p.b, what, [&](Behaviour* b, Collider*, Collider*) { (b->*fn)(forA); });
        Deliver(p.b, p.a, what, [&](Behaviour* b, Collider*, Collider*) { (b->*fn)(forB); });
    };
    for (auto& [key, p] : old)
        if (!now.count(key)) {
            Collision ended = p.forA;
            // Nothing touches any more, so Exit carries the colliders and velocity of the last
            // contact but no points.
            ended.contacts.clear();
            send(p, ended, "OnCollisionExit", &Behaviour::OnCollisionExit);
        }
    for (auto& [key, p] : now)
        if (!old.count(key)) send(p, p.forA, "OnCollisionEnter", &Behaviour::OnCollisionEnter);
    for (auto& [key, p] : now) send(p, p.forA, "OnCollisionStay", &Behaviour::OnCollisionStay);
    contacts_ = std::move(now);
}

// Lists the behaviours on the collider's own object, then those on its body's object. The list is
// cached and rebuilt only when either object's component version or the body object itself
// changes.
const std::vector<Ref<Behaviour>>& PhysicsWorld::Receivers(Collider* c) {
    GameObject* own = c->gameObject();
    GameObject* body = c->body_ && c->body_->rigidbody ? c->body_->rigidbody->gameObject() : own;
    // With the Rigidbody on the collider's own object, collecting both would call each handler
    // twice.
    if (body == own) body = nullptr;
    uint64_t bodyVersion = body ? body->componentsVersion() : 0;
    if (c->receiversOwnVersion_ == own->componentsVersion() && c->receiversBodyObject_ == body &&
        c->receiversBodyVersion_ == bodyVersion)
        return c->receivers_;
    c->receivers_.clear();
    auto collect = [c](GameObject* g) {
        for (Behaviour* b : g->GetComponents<Behaviour>())
            if (!IsPhysicsComponent(b)) c->receivers_.emplace_back(b);
    };
    collect(own);
    if (body) collect(body);
    c->receiversOwnVersion_ = own->componentsVersion();
    c->receiversBodyObject_ = body;
    c->receiversBodyVersion_ = bodyVersion;
    return c->receivers_;
}

// Decides whether pairs are searched for at all, so it relies on the cached list to stay cheap for
// every collider in every step.
bool PhysicsWorld::Listens(Collider* c) { return !Receivers(c).empty(); }

}  // namespace engine
