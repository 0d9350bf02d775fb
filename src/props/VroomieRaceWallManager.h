#pragma once
// Vroomie's race wall: the road's texture scrolls, columns of obstacle icons travel towards the car, fade
// in on the way and out after passing her; two tap areas move her a lane up or down and a column with an
// icon in her lane makes her crash, a free lane makes her cheer. Every room copy holds a whole wall; the
// first made leads: it alone draws icons and plays sounds, and the others copy its icons at the end of the
// frame it drew them. Lane and mute presses reach every copy through static events.
//   { "type": "VroomieRaceWallManager", "changeLaneUp": "#15030/RaceWallLangeChanger",
//     "changeLaneDown": "#15031/RaceWallLangeChanger", "laneOffsetDistance": 0.9, "wallScrollSpeed": 0.25,
//     "wallRenderer": "#15002/MeshRenderer", "obstacleRoot": "#15010", "contactPS": "#15005/ParticleSystem",
//     "obstacles": ["#15011", ...], "obstacleScrollSpeed": -1.5, "obstacleHitSoundClipName": "Crash",
//     "fadeInPercent": 0.2, "fadeOutPercent": 0.3, "audioBankName": "RaceWall", "drivingSoundClipName": "Drive",
//     "animationController": "#15021/VroomieSpineRigAnimationController" }
// The wall's own box collider (a trigger) is the car's hit box.
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "src/characters/VroomieSpineRigAnimationController.h"
#include "src/props/PrimaryCopy.h"
#include "src/props/RaceWallLangeChanger.h"
#include "src/props/RaceWallObstacle.h"

namespace nookery {

class VroomieRaceWallManager : public engine::Behaviour {
    ENGINE_OBJECT(VroomieRaceWallManager, engine::Behaviour)
public:
    static constexpr int kLanes = 3;  // 0 the top lane, 2 the bottom one

    engine::Ref<RaceWallLangeChanger> changeLaneUp;
    engine::Ref<RaceWallLangeChanger> changeLaneDown;
    float laneOffsetDistance = 1;
    float wallScrollSpeed = 0.2f;
    engine::Ref<engine::Renderer> wallRenderer;
    engine::Ref<engine::Transform> obstacleRoot;
    engine::Ref<engine::ParticleSystem> contactPS;
    std::vector<engine::Ref<RaceWallObstacle>> obstacles;
    float obstacleScrollSpeed = -1;
    std::string obstacleHitSoundClipName;
    float fadeInPercent = 0.2f;
    float fadeOutPercent = 0.2f;
    std::string audioBankName;
    std::string drivingSoundClipName;
    bool muted = false;  // kept by a copy cloned later
    engine::Ref<VroomieSpineRigAnimationController> animationController;
    template <class V>
    void Fields(V& v) {
        v("changeLaneUp", changeLaneUp);
        v("changeLaneDown", changeLaneDown);
        v("laneOffsetDistance", laneOffsetDistance);
        v("wallScrollSpeed", wallScrollSpeed);
        v("wallRenderer", wallRenderer);
        v("obstacleRoot", obstacleRoot);
        v("contactPS", contactPS);
        v("obstacles", obstacles);
        v("obstacleScrollSpeed", obstacleScrollSpeed);
        v("obstacleHitSoundClipName", obstacleHitSoundClipName);
        v("fadeInPercent", fadeInPercent);
        v("fadeOutPercent", fadeOutPercent);
        v("audioBankName", audioBankName);
        v("drivingSoundClipName", drivingSoundClipName);
        v("muted", muted);
        v("animationController", animationController);
    }

    // Run-time state.
    engine::Material* wallMaterial = nullptr;
    float obstacleOffsetDistance = 0;  // from the obstacle root to the car, along x
    float obstacleOffset = 0;          // between neighbouring columns
    engine::RoutineHandle driveEffectCoroutine;
    engine::RoutineHandle driveToLaneCoroutine;
    engine::Ref<engine::BoxCollider> obstacleCollider;
    int lane = 1;

    static PrimaryCopy<VroomieRaceWallManager>& Copies();
    bool IsPrimaryManager() const { return Copies().IsPrimary(this); }

    // From the leading wall only, and not while muted: stops the other sounds first.
    void PlayAudio(const std::string& clipName, bool loop);
    engine::Routine PlayDriveEffect(float waitFor, bool withAudio);
    engine::Routine DriveToLane(bool up);
    engine::Routine DelayObstacleSync(RaceWallObstacle* obstacle);
    void OnRaceLangeChanged(bool up);
    void OnMuteChange(bool isMuted);

    void UpdateWallOffset();
    void UpdateObstaclePositions();
    void UpdateObstacleTransparencies();
    // 0 at the obstacle root, 1 at the car.
    float Progress(RaceWallObstacle* obstacle) const;
    // What a column's contact with the car's hit box does.
    void OnObstacleContact(RaceWallObstacle* obstacle);

    // The wall's content was unusable; it stays still.
    bool IsBroken() const { return broken_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool CheckContent();
    void CopyIconsOrDraw(RaceWallObstacle* obstacle);
    engine::Animator* CarAnimator() const;
    int laneToken_ = 0;
    int muteToken_ = 0;
    bool broken_ = false;
};

}  // namespace nookery
