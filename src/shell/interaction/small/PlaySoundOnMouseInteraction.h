#pragma once
// A sound that follows a movable object's handling by the player. The MoveableObject on the same object
// collects these at start and hands each one every state it takes (ProcessSound):
//   picked up (Moving)  -> OnMouseDown plays once; OnMouseHold starts a looping clip
//   released (Dropped)  -> OnMouseUp / OnMouseClick play once; OnMouseHold stops its loop
//   came to rest (None) -> OnHitGround / OnAllCollision play once
// ClickEvent and OnBinThrowAway play nothing here. With playForTime, a press sound cannot restart
// within timeToPlay seconds. Clips are played from (audioFileName, audioBankName), volume 1.
//
// In a scene, next to the object's MoveableObject (one component per sound):
//   { "type": "PlaySoundOnMouseInteraction", "interactionType": "OnMouseHold",
//     "audioFileName": "Rattle", "audioBankName": "GenMoveable AudioBank" },
//   { "type": "PlaySoundOnMouseInteraction", "interactionType": "OnHitGround",
//     "audioFileName": "Thud", "audioBankName": "GenMoveable AudioBank" }
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/Enum.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "src/shell/interaction/InteractionState.h"

namespace nookery {

class PlaySoundOnMouseInteraction : public engine::Behaviour {
    ENGINE_OBJECT(PlaySoundOnMouseInteraction, engine::Behaviour)
public:
    enum class MouseInteractionType {
        OnMouseDown = 0,
        OnMouseUp = 1,
        OnMouseClick = 2,
        OnMouseHold = 3,
        ClickEvent = 4,
        OnHitGround = 5,
        OnBinThrowAway = 6,
        OnAllCollision = 7
    };
    ENGINE_NESTED_ENUM(MouseInteractionType, OnMouseDown, OnMouseUp, OnMouseClick, OnMouseHold, ClickEvent,
                       OnHitGround, OnBinThrowAway, OnAllCollision)

    static constexpr float kRepeatGuard = 0.1f;

    std::string audioFileName;
    std::string audioBankName;
    bool playForTime = false;
    float timeToPlay = 0;
    MouseInteractionType interactionType = MouseInteractionType::OnMouseDown;
    template <class V>
    void Fields(V& v) {
        v("audioFileName", audioFileName);
        v("audioBankName", audioBankName);
        v("playForTime", playForTime);
        v("timeToPlay", timeToPlay);
        v("interactionType", interactionType);
    }

    // Run-time state.
    bool isPlaying = false;                           // the timed press guard is closed
    engine::Ref<engine::AudioSource> audioSourceUsed;  // the looping hold sound, while it plays

    // Called by the movable object whenever its state is set.
    void ProcessSound(InteractionState state);
    void PointerDown();
    void PointerUp();
    void PointerClick();
    void HitGround();
    // true: start the looping hold sound (stopping one still running); false: stop it.
    void OnMouseHold(bool isMouseDown);

    // A hidden or removed object keeps no loop running and no press guard closed.
    void OnDisable() override;

private:
    engine::AudioSource* PlayOnce(bool loop = false);
    engine::Routine PlayForTime();
    void StopHoldSound();

    std::shared_ptr<engine::AudioClip> holdClip_;  // what audioSourceUsed was given
};

}  // namespace nookery
