/*
 * Fills a row of lanes with random obstacle icons, or copies the icons of another obstacle so that
 * both match. The sprite in a lane is the only record that it is blocked: both SetObstacleIcons
 * versions write it and IsObstacleInLane reads it. Lane numbers follow the order in which the
 * renderers are found under the children.
 */
#include "src/props/RaceWallObstacle.h"

#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(RaceWallObstacle)

void RaceWallObstacle::Awake() {
    colliders_.clear();
    for (auto* box : gameObject()->GetComponents<engine::BoxCollider>()) colliders_.emplace_back(box);
}

engine::Rigidbody* RaceWallObstacle::Rigidbody() {
    if (!rb_) rb_ = gameObject()->GetComponent<engine::Rigidbody>();
    return rb_.get();
}

const std::vector<engine::SpriteRenderer*>& RaceWallObstacle::SpriteRenderers() {
    if (!rendFound_) {
        // Set before the search, so an obstacle without renderers is not searched again on each
        // call.
        rendFound_ = true;
        for (engine::Transform* child : transform()->children())
            for (auto* r : child->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
                rendRefs_.emplace_back(r);
    }
    // Refilled on each call to leave out renderers that have since died; the returned reference is
    // to this same member.
    rend_.clear();
    for (auto& r : rendRefs_)
        if (r) rend_.push_back(r.get());
    return rend_;
}

void RaceWallObstacle::SetObstacleIcons() {
    const auto& lanes = SpriteRenderers();
    const size_t n = lanes.size();
    if (n == 0) return;
    std::vector<bool> blocked(n, false);
    bool anyBlocked = false;
    for (size_t i = 0; i + 1 < n; ++i) {
        blocked[i] = engine::Random::Range(0, 2) == 0;
        anyBlocked = anyBlocked || blocked[i];
    }
    // The last lane may only close the road when nothing before it did, and then only on a second draw.
    bool lastDraw = engine::Random::Range(0, 2) == 0;
    // With two or more lanes this keeps one open, as the last can close only if all before it are
    // open. With three lanes, the first two are both open 1 time in 4, so the last closes here 1
    // time in 16.
    if (!anyBlocked && !lastDraw) blocked[n - 1] = engine::Random::Range(0, 2) == 0;
    anyBlocked = anyBlocked || blocked[n - 1];
    // Guarantees at least one blocked lane; here the last lane is as likely as the others.
    if (!anyBlocked) blocked[engine::Random::Range(0, static_cast<int>(n))] = true;
    for (size_t i = 0; i < n; ++i) {
        lanes[i]->gameObject()->SetActive(true);
        engine::Sprite* icon = nullptr;
        if (blocked[i] && !obstacleSprites.empty())
            icon = obstacleSprites[engine::Random::Range(0, static_cast<int>(obstacleSprites.size()))];
        lanes[i]->sprite = icon;
    }
}

void RaceWallObstacle::SetObstacleIcons(const std::vector<engine::SpriteRenderer*>& primaryObstacleReference) {
    const auto& lanes = SpriteRenderers();
    // Stops at the shorter list, so lanes without a counterpart keep their icon.
    for (size_t i = 0; i < lanes.size() && i < primaryObstacleReference.size(); ++i) {
        if (!primaryObstacleReference[i]) continue;
        lanes[i]->sprite = primaryObstacleReference[i]->sprite;
        lanes[i]->gameObject()->SetActive(true);
    }
}

bool RaceWallObstacle::IsObstacleInLane(int lane) {
    const auto& lanes = SpriteRenderers();
    // A lane number out of range counts as free.
    return lane >= 0 && lane < static_cast<int>(lanes.size()) && lanes[lane]->sprite != nullptr;
}

void RaceWallObstacle::SetColliderState(bool on) {
    for (auto& c : colliders_)
        if (c && c->enabled() != on) c->SetEnabled(on);
}

}  // namespace nookery
