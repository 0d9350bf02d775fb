// Ray casts and overlap queries of the physics world.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Rays without an end stop this far away (the broad phase needs a finite box).
constexpr float kFarAway = 100000.0f;

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

class Collect : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

}  // namespace

void PhysicsWorld::SortByDepth(std::vector<Collider*>& list) const {
    // A collider without a finite depth range is sorted by its object's z instead.
    auto z = [](const Collider* c) { return std::isfinite(c->depthCache_.min) ? c->depthCache_.min : c->zCache_; };
    std::sort(list.begin(), list.end(), [&](const Collider* a, const Collider* b) {
        if (z(a) != z(b)) return z(a) < z(b);
        // The instance ID breaks ties; std::sort alone would leave equal depths in no fixed order.
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

bool PhysicsWorld::Accepts(const Collider* c, int layerMask) const {
    if (!c || !c->registered_) return false;
    if (c->isTrigger_ && !queriesHitTriggers) return false;
    int layer = c->gameObject()->layer;
    // The range check comes first because shifting by 32 or more is undefined. Layer 2 tests bit
    // value 4, which DefaultRaycastLayers leaves out.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

std::vector<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                              const DepthRange* plane) {
    // The ray is cut to the stretch t0 to t1 that lies inside a collider's depth range, and that
    // stretch is then cast against the flat shape.
    std::vector<RaycastHit> hits;
    float len = direction.magnitude();
    // The negated comparisons also refuse NaN. An infinite maxDistance passes and is cut to
    // kFarAway below, except for rays along depth only.
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance >= 0) || std::isnan(origin.x) ||
        std::isnan(origin.y) || std::isnan(origin.z) || !std::isfinite(origin.x + origin.y + origin.z))
        return hits;
    Sync();
    Vector3 d = direction / len;
    bool flat = std::fabs(d.x) < 1e-9f && std::fabs(d.y) < 1e-9f;
    float far = std::min(maxDistance, kFarAway);
    if (flat) far = maxDistance;  // along depth only: the plane point never moves
    Vector2 a{origin.x, origin.y};
    Vector2 b = flat ? a : Vector2{origin.x + d.x * far, origin.y + d.y * far};
    b2AABB box;
    // The margin gives the box some width even when the ray runs along an axis or along depth
    // only.
    box.lowerBound.Set(std::min(a.x, b.x) - 1e-4f, std::min(a.y, b.y) - 1e-4f);
    box.upperBound.Set(std::max(a.x, b.x) + 1e-4f, std::max(a.y, b.y) + 1e-4f);
    Collect q;
    world_.QueryAABB(&q, box);

    std::unordered_map<Collider*, size_t> index;
    for (b2Fixture* f : q.found) {
        Collider* c = ColliderOf(f);
        if (!Accepts(c, layerMask)) continue;
        const DepthRange& range = c->depthCache_;
        float t0 = 0, t1 = far;
        bool throughFace = false;
        if (plane) {
            if (!range.Overlaps(*plane)) continue;
        } else if (std::fabs(d.z) < 1e-9f) {
            if (!range.Contains(origin.z)) continue;
        } else {
            // Distances at which the ray crosses the two depth faces: from z = -10 with d.z = 0.5,
            // a range of 2 to 4 gives 24 and 28.
            float ta = (range.min - origin.z) / d.z, tb = (range.max - origin.z) / d.z;
            if (ta > tb) std::swap(ta, tb);
            // When the origin is already inside the range, `ta` is not ahead of it, so the stretch
            // starts at 0 and no face is crossed.
            if (ta > t0) {
                t0 = ta;
                throughFace = true;
            }
            t1 = std::min(t1, tb);
            // Also drops colliders wholly behind the origin, where `tb` is negative.
            if (t0 > t1) continue;
        }
        Vector2 p0 = flat ? a : Vector2{origin.x + d.x * t0, origin.y + d.y * t0};
        Vector2 p1 = flat ? a : Vector2{origin.x + d.x * t1, origin.y + d.y * t1};
        float t;
        Vector3 normal;
        // The ray is inside the outline as the stretch begins: it either came in through a depth
        // face, whose normal points back at it, or started inside and gets a hit at distance 0.
        if (f->TestPoint(b2Vec2(p0.x, p0.y))) {
            t = t0;
            normal = throughFace ? Vector3{0, 0, d.z > 0 ? -1.0f : 1.0f} : -d;
        } else if ((p1 - p0).sqrMagnitude() > 1e-12f) {
            b2RayCastInput in;
            in.p1.Set(p0.x, p0.y);
            in.p2.Set(p1.x, p1.y);
            in.maxFraction = 1.0f;
            b2RayCastOutput out;
            if (!f->RayCast(&out, in, 0)) continue;
            // The fraction runs over the cut stretch, not the whole ray: from 24 to 28, a fraction
            // of 0.5 means distance 26.
            t = t0 + out.fraction * (t1 - t0);
            normal = {out.normal.x, out.normal.y, 0};
        } else {
            continue;
        }
        RaycastHit h;
        h.collider = c;
        h.distance = t;
        h.point = origin + d * t;
        h.normal = normal;
        // A collider may have several fixtures but gives one hit, its nearest.
        auto it = index.find(c);
        if (it == index.end()) {
            index[c] = hits.size();
            hits.push_back(h);
        } else if (t < hits[it->second].distance) {
            hits[it->second] = h;
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        if (x.collider->zCache_ != y.collider->zCache_) return x.collider->zCache_ < y.collider->zCache_;
        return x.collider->GetInstanceID() < y.collider->GetInstanceID();
    });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapShape(const b2Shape& shape, const b2Transform& xf, int layerMask,
                                                  DepthRange range) {
    Sync();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    Collect q;
    world_.QueryAABB(&q, box);
    std::vector<Collider*> out;
    for (b2Fixture* f : q.found) {
        Collider* c = ColliderOf(f);
        if (!Accepts(c, layerMask) || !c->depthCache_.Overlaps(range)) continue;
        // Lists a collider once however many of its fixtures meet the shape.
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) out.push_back(c);
    }
    SortByDepth(out);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vector2 p, int layerMask, DepthRange range) {
    std::vector<Collider*> out;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return out;
    Sync();
    b2AABB box;
    // The margin only widens the search; TestPoint below uses the exact point.
    box.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
    Collect q;
    world_.QueryAABB(&q, box);
    for (b2Fixture* f : q.found) {
        Collider* c = ColliderOf(f);
        if (!Accepts(c, layerMask) || !c->depthCache_.Overlaps(range)) continue;
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        // Box2D's edges contain no point, so edge colliders are never found here.
        if (f->TestPoint(b2Vec2(p.x, p.y))) out.push_back(c);
    }
    SortByDepth(out);
    return out;
}

Bounds PhysicsWorld::BoundsOf(Collider* c) {
    Sync();
    // A collider with no body or no usable shape gets default bounds.
    if (!c->body_ || c->fixtures_.empty()) return Bounds{};
    b2AABB box;
    bool first = true;
    for (b2Fixture* f : c->fixtures_) {
        b2AABB fb;
        // Measured from the shape at the body's present pose, as the broad phase keeps looser
        // boxes.
        f->GetShape()->ComputeAABB(&fb, c->body_->body->GetTransform(), 0);
        if (first)
            box = fb;
        else
            box.Combine(fb);
        first = false;
    }
    float zmin = c->depthCache_.min, zmax = c->depthCache_.max;
    // Without a finite depth range the bounds are flat at the object's z.
    if (!std::isfinite(zmin) || !std::isfinite(zmax)) zmin = zmax = c->zCache_;
    Bounds b;
    b.SetMinMax({box.lowerBound.x, box.lowerBound.y, zmin}, {box.upperBound.x, box.upperBound.y, zmax});
    return b;
}

}  // namespace engine
