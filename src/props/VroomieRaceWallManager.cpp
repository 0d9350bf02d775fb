/*
 * Runs one copy of a three-lane race wall and keeps it in step with the other copies listed in
 * Copies. Awake measures distances and joins that list, and Start subscribes to the presses and
 * checks the content. From then on Update scrolls, moves and fades, and LateUpdate sends passed
 * columns to the back of the row. Contacts from OnTriggerEnter are judged against lane, which
 * changes as soon as a press is accepted. Sounds are started through PlayAudio, which lets only
 * the leading copy be heard, and waits and gradual moves run as routines.
 */
#include "src/props/VroomieRaceWallManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"
#include "src/props/RaceWallMuter.h"

namespace nookery {
ENGINE_REGISTER(VroomieRaceWallManager)

using Quillforge::QFAudioManager;
using Quillforge::QFLog;

// A function-local static, so the list is built on first use and shared by every wall in the
// process.
PrimaryCopy<VroomieRaceWallManager>& VroomieRaceWallManager::Copies() {
    static PrimaryCopy<VroomieRaceWallManager> copies;
    return copies;
}

void VroomieRaceWallManager::Awake() {
    if (wallRenderer) wallMaterial = wallRenderer->material();
    if (animationController && obstacleRoot) {
        // The car's x is read from its parent when it has one, because the controller's own local
        // position is then relative to that mount.
        engine::Transform* carMount = animationController->transform()->parent();
        float carX = carMount ? carMount->localPosition().x : animationController->transform()->localPosition().x;
        obstacleOffsetDistance = std::abs(carX - obstacleRoot->localPosition().x);
    }
    if (obstacles.size() >= 2) {
        // -1 marks that no pair has been measured yet. If every pair has an unset column it stays
        // -1, and the max below turns it into a gap of 0.
        float smallest = -1;
        for (size_t i = 1; i < obstacles.size(); ++i) {
            if (!obstacles[i] || !obstacles[i - 1]) continue;
            float d = std::abs(obstacles[i]->transform()->localPosition().x -
                               obstacles[i - 1]->transform()->localPosition().x);
            // The smallest gap wins, so one wide space in the layout does not count: columns at 0,
            // 4 and 12 give 4.
            if (smallest < 0 || d < smallest) smallest = d;
        }
        obstacleOffset = std::max(smallest, 0.f);
    }
    obstacleCollider = gameObject()->GetComponent<engine::BoxCollider>();
    Copies().Created(this);
}

// Runs through all the checks instead of stopping at the first, so one start logs each problem
// found. It relies on Awake having set obstacleOffsetDistance and obstacleCollider.
bool VroomieRaceWallManager::CheckContent() {
    const std::string& me = gameObject()->name;
    bool ok = true;
    auto fail = [&](const std::string& what) {
        QFLog::LogError(me + ": " + what + "; the race wall stays still");
        ok = false;
    };
    if (!animationController) fail("animationController is not set");
    if (!obstacleRoot) fail("obstacleRoot is not set");
    if (obstacleOffsetDistance <= 0) fail("obstacleRoot and the car stand at the same x");
    if (!obstacleCollider) fail("the wall has no box collider for the car's hit box");
    if (obstacles.empty()) fail("obstacles is empty");
    for (size_t i = 0; i < obstacles.size(); ++i) {
        if (!obstacles[i]) {
            fail("obstacles[" + std::to_string(i) + "] is not set");
            continue;
        }
        size_t renderers = obstacles[i]->SpriteRenderers().size();
        // OnObstacleContact indexes the renderers by lane, so a column needs at least one for each
        // lane.
        if (renderers < static_cast<size_t>(kLanes))
            fail("obstacles[" + std::to_string(i) + "] (" + obstacles[i]->gameObject()->name + ") has " +
                 std::to_string(renderers) + " icon renderers for " + std::to_string(kLanes) + " lanes");
        else if (obstacles[i]->obstacleSprites.empty())
            fail("obstacles[" + std::to_string(i) + "] (" + obstacles[i]->gameObject()->name +
                 ") has an empty obstacleSprites");
        if (!obstacles[i]->Rigidbody())
            fail("obstacles[" + std::to_string(i) + "] (" + obstacles[i]->gameObject()->name + ") has no body");
    }
    // From here on the gaps are only logged: without a wall material or sounds the columns can
    // still run, so ok is left alone.
    if (!wallRenderer) QFLog::LogError(me + ": wallRenderer is not set; the road does not scroll");
    if (audioBankName.empty() || drivingSoundClipName.empty() || obstacleHitSoundClipName.empty())
        QFLog::LogError(me + ": audioBankName, drivingSoundClipName or obstacleHitSoundClipName is empty; "
                             "those sounds do not play");
    return ok;
}

void VroomieRaceWallManager::Start() {
    laneToken_ = RaceWallLangeChanger::OnLaneChange().AddOwned(this, [this](bool up) { OnRaceLangeChanged(up); });
    muteToken_ = RaceWallMuter::OnMuteChange().AddOwned(this, [this](bool m) { OnMuteChange(m); });
    broken_ = !CheckContent();
    if (broken_) return;
    // A wall made after the leader takes over the leader's current lane, so the next press starts
    // from the same lane in both. For the leader this assigns its own value.
    if (VroomieRaceWallManager* primary = Copies().Primary()) lane = primary->lane;
    for (auto& o : obstacles) CopyIconsOrDraw(o.get());
}

// Gives a column its icons: the leader draws new ones at once, another copy waits for the end of
// the frame, when the leader's are there to be copied. Used both at the start and each time a
// column is recycled.
void VroomieRaceWallManager::CopyIconsOrDraw(RaceWallObstacle* obstacle) {
    if (!obstacle) return;
    if (IsPrimaryManager())
        obstacle->SetObstacleIcons();
    else
        StartRoutine(DelayObstacleSync(obstacle));
}

void VroomieRaceWallManager::OnEnable() { driveEffectCoroutine = StartRoutine(PlayDriveEffect(0.1f, true)); }

void VroomieRaceWallManager::OnDisable() {
    if (IsPrimaryManager()) QFAudioManager::StopSounds(0);
}

void VroomieRaceWallManager::OnDestroy() {
    RaceWallLangeChanger::OnLaneChange().Remove(laneToken_);
    RaceWallMuter::OnMuteChange().Remove(muteToken_);
    if (driveEffectCoroutine) StopRoutine(driveEffectCoroutine);
    // This wall must leave the list before the next one plays, since PlayAudio does nothing on a
    // wall that is not the leader.
    VroomieRaceWallManager* next = Copies().Destroyed(this);
    // The new leader takes the driving sound over, unless it is going too (the room is unloading).
    if (next && next->isActiveAndEnabled() && !next->gameObject()->IsPendingDestroy())
        next->PlayAudio(next->drivingSoundClipName, true);
}

void VroomieRaceWallManager::Update() {
    if (broken_) return;
    UpdateWallOffset();
    UpdateObstaclePositions();
    UpdateObstacleTransparencies();
}

void VroomieRaceWallManager::LateUpdate() {
    if (broken_ || obstacles.empty()) return;
    for (size_t i = 0; i < obstacles.size(); ++i) {
        RaceWallObstacle* o = obstacles[i].get();
        if (!o) continue;
        // Columns travel towards negative x. With a distance of 10 and fadeOutPercent 0.2 a column
        // is recycled once its x is below -12, which is where its fade-out has reached zero, so
        // the jump is not seen.
        if (-o->transform()->localPosition().x <= obstacleOffsetDistance * (1 + fadeOutPercent)) continue;
        // The list must be in order of travel: the column before this one in the list, or the last
        // one for index 0, is taken as the one to queue behind. With three columns 4 apart, column
        // 0 at -12.1 follows column 2 at -4.1 and lands at -0.1.
        RaceWallObstacle* previous = obstacles[i == 0 ? obstacles.size() - 1 : i - 1].get();
        if (!previous) continue;
        engine::Vector3 at = previous->transform()->localPosition();
        at.x += obstacleOffset;
        o->transform()->SetLocalPosition(at);
        CopyIconsOrDraw(o);
    }
}

void VroomieRaceWallManager::UpdateWallOffset() {
    if (!wallMaterial) return;
    // fmod keeps the offset between -1 and 1 so it does not grow and lose precision. An offset of
    // -0.99 less a step of 0.02 gives -1.01, stored as -0.01, which looks the same on a repeating
    // texture.
    float x = std::fmod(wallMaterial->GetTextureOffset().x - wallScrollSpeed * engine::Time::deltaTime(), 1.f);
    wallMaterial->SetTextureOffset("_MainTex", {x, 0});
}

void VroomieRaceWallManager::UpdateObstaclePositions() {
    // Worked out in the columns' own space, so every copy (wherever it stands) rounds alike and recycles
    // a column in the same frame as the leader.
    float dx = obstacleScrollSpeed * engine::Time::deltaTime();
    for (auto& o : obstacles) {
        if (!o) continue;
        engine::Transform* t = o->transform();
        float scale = t->parent() ? t->parent()->lossyScale().x : 1.f;
        engine::Vector3 local = t->localPosition();
        // The speed is in world units, so the step is divided by the parent's scale: -0.1 under a
        // scale of 2 becomes -0.05 locally. A scale of 0 takes the step undivided to avoid
        // dividing by zero.
        local.x += scale != 0 ? dx / scale : dx;
        t->SetLocalPosition(local);
    }
}

// The sign is turned because columns move towards negative x: at a distance of 10, x of -5 gives
// 0.5. A column still waiting at positive x gets a negative value, which the fade treats as fully
// transparent.
float VroomieRaceWallManager::Progress(RaceWallObstacle* obstacle) const {
    if (!obstacle || obstacleOffsetDistance <= 0) return 0;
    return -obstacle->transform()->localPosition().x / obstacleOffsetDistance;
}

void VroomieRaceWallManager::UpdateObstacleTransparencies() {
    for (auto& o : obstacles) {
        if (!o) continue;
        float p = Progress(o.get());
        // The collider goes off once the column reaches the car, so a column that has passed
        // cannot touch her again.
        o->SetColliderState(p < 1);
        float a;
        if (p <= fadeInPercent)
            a = std::clamp(p / fadeInPercent, 0.f, 1.f);
        else if (p < 1)
            a = 1;
        else
            a = 1 - std::clamp(std::fmod(p, 1.f) / fadeOutPercent, 0.f, 1.f);
        for (engine::SpriteRenderer* r : o->SpriteRenderers())
            if (r->gameObject()->activeSelf()) r->color.a = a;
    }
}

engine::Animator* VroomieRaceWallManager::CarAnimator() const {
    return animationController ? animationController->animator.get() : nullptr;
}

void VroomieRaceWallManager::OnTriggerEnter(engine::Collider* other) {
    if (broken_ || !other) return;
    if (auto* obstacle = other->gameObject()->GetComponent<RaceWallObstacle>()) OnObstacleContact(obstacle);
}

// Lane is the one she is heading for, even if the car is still on its way there. A crash hides the
// icon that was hit, and the hit sound cuts off the driving sound, so PlayDriveEffect is started
// to bring the idle animation and the loop back after half a second.
void VroomieRaceWallManager::OnObstacleContact(RaceWallObstacle* obstacle) {
    bool crashed = obstacle->IsObstacleInLane(lane);
    engine::Animator* animator = CarAnimator();
    if (crashed) {
        if (animator) animator->SetTrigger(animationController->crashTrigger);
        engine::SpriteRenderer* icon = obstacle->SpriteRenderers()[lane];
        icon->gameObject()->SetActive(false);
        if (contactPS) {
            contactPS->transform()->SetPosition(icon->transform()->position());
            contactPS->Play();
        }
        PlayAudio(obstacleHitSoundClipName, false);
        driveEffectCoroutine = StartRoutine(PlayDriveEffect(0.5f, true));
    } else if (animator) {
        animator->SetTrigger(animationController->celebrateTrigger);
    }
}

engine::Routine VroomieRaceWallManager::PlayDriveEffect(float waitFor, bool withAudio) {
    co_await engine::Seconds(waitFor);
    if (engine::Animator* animator = CarAnimator()) animator->SetTrigger(animationController->MinigameIdleTrigger);
    if (withAudio && !muted) PlayAudio(drivingSoundClipName, true);
    // Clearing the handle marks the effect as finished, so OnDestroy has nothing to stop.
    driveEffectCoroutine = {};
}

void VroomieRaceWallManager::PlayAudio(const std::string& clipName, bool loop) {
    if (!IsPrimaryManager() || muted) return;
    // Stopping comes before the name check, so a missing clip name still silences what was
    // playing.
    QFAudioManager::StopSounds(0);
    if (clipName.empty() || audioBankName.empty()) return;
    QFAudioManager::Play(clipName, audioBankName, loop, 1, 0.1f);
}

void VroomieRaceWallManager::OnRaceLangeChanged(bool up) {
    // Presses during a move are dropped, not queued, because DriveToLane works out its target from
    // where the car stands when it starts.
    if (broken_ || driveToLaneCoroutine.IsRunning()) return;
    // The hidden area cannot be pressed, but a copy never drives off the road whatever it is told.
    int next = lane + (up ? -1 : 1);
    if (next < 0 || next >= kLanes) return;
    lane = next;
    // The area leading off the road is hidden at the outer lanes and shown again by a move the
    // other way: going up from lane 1 to 0 hides the upper one and shows the lower.
    if (changeLaneUp) changeLaneUp->gameObject()->SetActive(!(up && lane == 0));
    if (changeLaneDown) changeLaneDown->gameObject()->SetActive(!(!up && lane == kLanes - 1));
    driveToLaneCoroutine = StartRoutine(DriveToLane(up));
}

engine::Routine VroomieRaceWallManager::DriveToLane(bool up) {
    engine::Transform* car = animationController->transform();
    engine::Vector3 target = car->localPosition();
    target.y += up ? laneOffsetDistance : -laneOffsetDistance;
    for (;;) {
        engine::Vector3 from = car->localPosition();
        engine::Vector3 to = target - from;
        float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        // Moves at most 0.1 a frame, whatever the frame time, and lands exactly on the target when
        // that near: 0.25 takes steps of 0.1, 0.1 and 0.05. The snap also keeps a distance of 0
        // out of the division.
        engine::Vector3 next = distance <= 0.1f ? target : from + to * (0.1f / distance);
        car->SetLocalPosition(next);
        if (obstacleCollider) {
            engine::Vector2 offset = obstacleCollider->offset();
            // The hit box is shifted by the same step as the car, so contacts follow her between
            // lanes.
            offset.y += next.y - from.y;
            obstacleCollider->SetOffset(offset);
        }
        engine::Vector3 left = target - next;
        if (left.x * left.x + left.y * left.y + left.z * left.z < 1e-10f) break;
        co_await engine::EndOfFrame();
    }
    driveToLaneCoroutine = {};
}

// The flag is set first because PlayAudio reads it. Unmuting goes through PlayDriveEffect with no
// wait, which starts the loop again on the leader.
void VroomieRaceWallManager::OnMuteChange(bool isMuted) {
    muted = isMuted;
    if (muted)
        QFAudioManager::StopSounds(0);
    else
        driveEffectCoroutine = StartRoutine(PlayDriveEffect(0, true));
}

engine::Routine VroomieRaceWallManager::DelayObstacleSync(RaceWallObstacle* obstacle) {
    // Held as a Ref because the column may be gone when the wait ends.
    engine::Ref<RaceWallObstacle> keep(obstacle);
    co_await engine::EndOfFrame();
    if (!keep) co_return;
    // The leader is looked up after the wait, since leadership may have passed on meanwhile. If it
    // came to this wall, there is nothing to copy from.
    VroomieRaceWallManager* primary = Copies().Primary();
    if (!primary || primary == this) {
        QFLog::LogError(gameObject()->name + ": no leading race wall to copy obstacle icons from");
        co_return;
    }
    auto mine = std::find_if(obstacles.begin(), obstacles.end(), [&](auto& o) { return o.get() == keep.get(); });
    // Columns are paired by their index in the two lists, so all copies must list them in the same
    // order.
    size_t index = static_cast<size_t>(mine - obstacles.begin());
    if (mine == obstacles.end() || index >= primary->obstacles.size() || !primary->obstacles[index]) {
        QFLog::LogError(gameObject()->name + ": the leading race wall has no obstacle column " +
                        std::to_string(index));
        co_return;
    }
    keep->SetObstacleIcons(primary->obstacles[index]->SpriteRenderers());
    // Where the leader's column is, too: a copy cloned part-way through a frame, or one that recycled its
    // column a frame before the leader, falls back in step.
    keep->transform()->SetLocalPosition(primary->obstacles[index]->transform()->localPosition());
}

}  // namespace nookery
