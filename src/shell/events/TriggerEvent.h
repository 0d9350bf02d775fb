#pragma once
// One step of what a tap on a room object does, as a data asset (assets/data/<path>.json): a sound, a
// sprite swap, an animation, particles, a tween, switching an object on, spawning, pushing, moving,
// interacting, switching colliders off. A click event clones its step assets when it starts, so every
// object version has its own counters; running a step raises the clone's onTrigger, whose first listeners
// are the step's own effects (in the order of DoTriggerSubscriptions), then any added listeners.
//
//   assets/data/Steps/Kitchen/LampOn.json:
//   { "type": "TriggerEvent", "soundFileNames": ["Click"], "audioBankName": "SFX_Common",
//     "SpriteToSwapTo": "Kitchen_Lamp_On", "playTween": { "tweenDuration": 0.3, "shakeRotActive": true } }
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Math.h"
#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/tween/Tween.h"

namespace nookery {

class InteractiveObject;

// The tween part of a step.
struct PlayTween {
    float tweenDuration = 0;
    bool scaleActive = false;
    float endValue = 1;  // uniform scale
    bool shakePosActive = false;
    float positionStrength = 1;
    int positionVibrato = 10;
    float positionRandomness = 90;
    bool shakeRotActive = false;
    float rotateStrength = 90;
    int rotateVibrato = 10;
    float rotateRandomness = 90;
    template <class V>
    void Fields(V& v) {
        v("tweenDuration", tweenDuration);
        v("scaleActive", scaleActive);
        v("endValue", endValue);
        v("shakePosActive", shakePosActive);
        v("positionStrength", positionStrength);
        v("positionVibrato", positionVibrato);
        v("positionRandomness", positionRandomness);
        v("shakeRotActive", shakeRotActive);
        v("rotateStrength", rotateStrength);
        v("rotateVibrato", rotateVibrato);
        v("rotateRandomness", rotateRandomness);
    }

    // The running tweens (run time).
    engine::Tween scaleTween, shakePositionTween, shakeRotationTween;
};

class TriggerEvent : public engine::Asset {
    ENGINE_OBJECT(TriggerEvent, engine::Asset)
public:
    // Sounds
    std::vector<std::string> soundFileNames;
    bool switchOnAndOffOnClick = false;  // runs alternate between starting and stopping
    bool isRadioSounds = false;          // played as music, one station per room
    bool playRandomSound = false;
    std::string audioBankName = "AudioBank";
    // Sprites
    bool turnOffSprite = false;
    bool turnOffSprites = false;
    engine::Sprite* SpriteToSwapTo = nullptr;
    int singleNewLayerNumber = 0;
    bool ChangeSpriteLayer = false;
    bool SwapThroughMultipleSprites = false;
    std::vector<engine::Sprite*> MultipleSpriteToSwapTo;
    std::vector<int> NewLayerNumber;
    bool SwapShadowSprite = false;
    // Animation
    std::string animationTrigger;
    bool pauseMinigameForAnimation = false;
    std::string clipName;
    // Particles
    bool particles = false;
    bool multipleParticles = false;
    bool centerParticlesOnCursor = false;
    bool turnsOffParticles = false;
    // Colliders
    bool turnOffCollidersPermanently = false;
    // Tweening
    PlayTween playTween;
    // Switching an object on (the object's ObjectToTurnOn)
    int TimeToTurnOnFor = 0;
    bool AllowForInfiniteTime = false;
    bool canTurnOffAgain = false;
    // Spawning
    std::vector<engine::Ref<engine::GameObject>> ObjectToInstantiate;
    bool oneClickSpawnsAll = false;
    bool addForce = false;
    float forceSpeed = 0;
    bool doSetZ = false;
    int setZ = 0;
    int maxInstantiationCount = 25;
    // Pushing and moving
    bool addForceToObject = false;
    int forceMultiplier = 0;
    std::vector<engine::Vector3> locationsToMoveTo;
    template <class V>
    void Fields(V& v) {
        v("soundFileNames", soundFileNames);
        v("switchOnAndOffOnClick", switchOnAndOffOnClick);
        v("isRadioSounds", isRadioSounds);
        v("playRandomSound", playRandomSound);
        v("audioBankName", audioBankName);
        v("turnOffSprite", turnOffSprite);
        v("turnOffSprites", turnOffSprites);
        v("SpriteToSwapTo", SpriteToSwapTo);
        v("singleNewLayerNumber", singleNewLayerNumber);
        v("ChangeSpriteLayer", ChangeSpriteLayer);
        v("SwapThroughMultipleSprites", SwapThroughMultipleSprites);
        v("MultipleSpriteToSwapTo", MultipleSpriteToSwapTo);
        v("NewLayerNumber", NewLayerNumber);
        v("SwapShadowSprite", SwapShadowSprite);
        v("animationTrigger", animationTrigger);
        v("pauseMinigameForAnimation", pauseMinigameForAnimation);
        v("clipName", clipName);
        v("particles", particles);
        v("multipleParticles", multipleParticles);
        v("centerParticlesOnCursor", centerParticlesOnCursor);
        v("turnsOffParticles", turnsOffParticles);
        v("turnOffCollidersPermanently", turnOffCollidersPermanently);
        v("playTween", playTween);
        v("TimeToTurnOnFor", TimeToTurnOnFor);
        v("AllowForInfiniteTime", AllowForInfiniteTime);
        v("canTurnOffAgain", canTurnOffAgain);
        v("ObjectToInstantiate", ObjectToInstantiate);
        v("oneClickSpawnsAll", oneClickSpawnsAll);
        v("addForce", addForce);
        v("forceSpeed", forceSpeed);
        v("doSetZ", doSetZ);
        v("setZ", setZ);
        v("maxInstantiationCount", maxInstantiationCount);
        v("addForceToObject", addForceToObject);
        v("forceMultiplier", forceMultiplier);
        v("locationsToMoveTo", locationsToMoveTo);
    }

    // Run-time state, per clone (so per object version).
    bool soundOn = false;
    int clicks = 0;
    bool particleOn = false;
    bool turnedOn = false;
    int instantiationCount = 0;
    int InstantiationCount() const { return instantiationCount; }
    void SetInstantiationCount(int n) { instantiationCount = n; }

    // This step has become the next one to run.
    engine::Event<InteractiveObject*> onEnabledTrigger;
    // The step runs; carries the effect chain.
    engine::Event<InteractiveObject*> onTrigger;
    // Once per spawned object.
    engine::Event<InteractiveObject*, engine::GameObject*> onSpawnedTrigger;
    // The object and its sprite after the step.
    engine::Event<InteractiveObject*, engine::Sprite*> onSpriteChanged;
    // Raised by the dunk variant of the click event.
    engine::Event<InteractiveObject*> onObjectDunked;

    // Builds the effect chain: each effect removed from onTrigger and added again at its end.
    void DoTriggerSubscriptions();
    // Raises onTrigger with the object and counts a click (a step run without a tap).
    void TriggerTriggerEvent(InteractiveObject* obj);
    void TriggerOnEnabledTriggerEvent(InteractiveObject* obj);
    // The step's sound, once per tap (never part of the chain).
    void PlayAudio(InteractiveObject* obj);
    void PlayAudio(const std::string& soundFile, const std::string& audioBank, bool loop = false);
    bool HasInstantiatedMax() const { return instantiationCount >= maxInstantiationCount; }
    // The run-time state as a value, so another version's clone of the same step can take it over.
    struct RunState {
        bool soundOn = false, particleOn = false, turnedOn = false;
        int clicks = 0, instantiationCount = 0;
    };
    RunState GetRunState() const { return {soundOn, particleOn, turnedOn, clicks, instantiationCount}; }
    void SetRunState(const RunState& s);

    // The effects.
    void SwapSprite(InteractiveObject* obj);
    void PlayAnimation(InteractiveObject* obj);
    void PlayParticles(InteractiveObject* obj);
    void DoPlayTween(InteractiveObject* obj);
    void TurnGameObjectOnForTimeAllowed(InteractiveObject* obj);
    void InstantiateObjectCalled(InteractiveObject* obj);
    void InstantiateObject(InteractiveObject* obj, engine::GameObject* templateObject);
    void AddForce(InteractiveObject* obj);
    void MoveObject(InteractiveObject* obj);
    void InteractObject(InteractiveObject* obj);
    void TurnOffColliders(InteractiveObject* obj);
};

}  // namespace nookery
