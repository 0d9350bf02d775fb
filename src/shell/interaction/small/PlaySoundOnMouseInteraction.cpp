#include "src/shell/interaction/small/PlaySoundOnMouseInteraction.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(PlaySoundOnMouseInteraction)

using Quillforge::QFAudioManager;
using Type = PlaySoundOnMouseInteraction::MouseInteractionType;

void PlaySoundOnMouseInteraction::ProcessSound(InteractionState state) {
    switch (state) {
        case InteractionState::None:
            HitGround();
            break;
        case InteractionState::Moving:
            if (interactionType == Type::OnMouseDown) PointerDown();
            if (interactionType == Type::OnMouseHold) OnMouseHold(true);
            break;
        case InteractionState::Dropped:
            if (interactionType == Type::OnMouseUp) PointerUp();
            if (interactionType == Type::OnMouseClick) PointerClick();
            if (interactionType == Type::OnMouseHold) OnMouseHold(false);
            break;
    }
}

engine::AudioSource* PlaySoundOnMouseInteraction::PlayOnce(bool loop) {
    return QFAudioManager::Play(audioFileName, audioBankName, loop, 1.0f, kRepeatGuard);
}

void PlaySoundOnMouseInteraction::PointerDown() {
    if (!playForTime) {
        PlayOnce();
        return;
    }
    if (isPlaying) return;
    StartRoutine(PlayForTime());
}

engine::Routine PlaySoundOnMouseInteraction::PlayForTime() {
    isPlaying = true;
    PlayOnce();
    co_await engine::Seconds(timeToPlay);
    isPlaying = false;
}

void PlaySoundOnMouseInteraction::PointerUp() {
    if (interactionType == Type::OnMouseUp) PlayOnce();
}

void PlaySoundOnMouseInteraction::PointerClick() {
    if (interactionType == Type::OnMouseClick) PlayOnce();
}

void PlaySoundOnMouseInteraction::HitGround() {
    if (interactionType == Type::OnHitGround || interactionType == Type::OnAllCollision) PlayOnce();
}

void PlaySoundOnMouseInteraction::OnMouseHold(bool isMouseDown) {
    if (interactionType != Type::OnMouseHold) return;
    // A second hold (the object pulled out of a holder while carried sets Moving again) must not leave
    // the first loop playing with nobody to stop it.
    bool restarting = audioSourceUsed && audioSourceUsed->isPlaying();
    StopHoldSound();
    if (!isMouseDown) return;
    // A restart of our own loop is no double-up, so the repeat guard does not hold it back.
    audioSourceUsed = QFAudioManager::Play(audioFileName, audioBankName, true, 1.0f, restarting ? -1.0f : kRepeatGuard);
    if (audioSourceUsed) holdClip_ = audioSourceUsed->clip();
}

void PlaySoundOnMouseInteraction::StopHoldSound() {
    engine::AudioSource* source = audioSourceUsed.get();
    audioSourceUsed = nullptr;
    // Sources are pooled: after a stop-all the source may already carry someone else's sound.
    if (source && source->clip() == holdClip_ && source->isPlaying()) source->Stop();
    holdClip_.reset();
}

void PlaySoundOnMouseInteraction::OnDisable() {
    StopHoldSound();
    isPlaying = false;
}

}  // namespace nookery
