/*
 * Turns a step's fields into effects on the object passed in. DoTriggerSubscriptions hangs the
 * effects on onTrigger, and TriggerTriggerEvent raises that event and then counts the run. Sound
 * is not in this chain, so PlayAudio needs its own call. The effects share clicks, which picks the
 * sprite, sorting order and location, while soundOn, particleOn and turnedOn let successive runs
 * alternate between starting and stopping.
 */
#include "src/shell/events/TriggerEvent.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/SpineRig.h"
#include "src/core/PlayMode.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(TriggerEvent)

using Quillforge::QFAudioManager;

namespace {
// A rig's own animator wins, then one on the object itself, then the first found among its
// children. The result may be null, and obj must not be.
engine::Animator* AnimatorOf(InteractiveObject* obj) {
    if (auto* rig = dynamic_cast<SpineRig*>(obj))
        if (rig->animator) return rig->animator.get();
    if (auto* a = obj->GetComponent<engine::Animator>()) return a;
    return obj->GetComponentInChildren<engine::Animator>();
}

bool InMinigame() { return PlayMode::InMinigame(); }
}  // namespace

// Counterpart of GetRunState. Call it after DoTriggerSubscriptions, which clears soundOn and would
// lose a sound carried over as playing.
void TriggerEvent::SetRunState(const RunState& s) {
    soundOn = s.soundOn;
    particleOn = s.particleOn;
    turnedOn = s.turnedOn;
    clicks = s.clicks;
    instantiationCount = s.instantiationCount;
}

void TriggerEvent::DoTriggerSubscriptions() {
    soundOn = false;
    // Removing before adding keeps a second call from doubling an effect, but it also moves the
    // effects behind listeners added earlier. Listeners that must see the finished effects have to
    // be added after this call.
    auto chain = [this](void (TriggerEvent::*effect)(InteractiveObject*)) {
        onTrigger.Remove(this, effect);
        onTrigger.Add(this, effect);
    };
    chain(&TriggerEvent::SwapSprite);
    chain(&TriggerEvent::PlayAnimation);
    chain(&TriggerEvent::PlayParticles);
    chain(&TriggerEvent::DoPlayTween);
    chain(&TriggerEvent::TurnGameObjectOnForTimeAllowed);
    chain(&TriggerEvent::InstantiateObjectCalled);
    chain(&TriggerEvent::AddForce);
    chain(&TriggerEvent::MoveObject);
    chain(&TriggerEvent::InteractObject);
    chain(&TriggerEvent::TurnOffColliders);
}

void TriggerEvent::TriggerTriggerEvent(InteractiveObject* obj) {
    onTrigger.Invoke(obj);
    // Counted after the listeners, so effects see the number of earlier runs: 0 on the first run,
    // which selects the first list entry.
    ++clicks;
}

void TriggerEvent::TriggerOnEnabledTriggerEvent(InteractiveObject* obj) { onEnabledTrigger.Invoke(obj); }

// ---- Sound ----

void TriggerEvent::PlayAudio(InteractiveObject*) {
    if (soundFileNames.empty()) return;
    int count = static_cast<int>(soundFileNames.size());
    int index = 0;
    if (isRadioSounds) {
        RoomManager* rm = RoomManager::IfAvailable();
        // For radio sounds the room number is the list index, so the order of soundFileNames must
        // follow the room numbers.
        index = rm ? static_cast<int>(rm->GetRoom()) : 0;
    } else {
        index = engine::Random::Range(0, count);
    }
    bool indexed = playRandomSound || switchOnAndOffOnClick;
    // A room number can lie past the list, such as room 5 with three stations. A switched sound
    // that is already on gets through, because stopping it needs no index.
    if (indexed && (index < 0 || index >= count) && !(switchOnAndOffOnClick && soundOn)) {
        engine::Log::Warning("Step \"{}\" has {} radio sounds, none for room {}; nothing plays", name, count, index);
        return;
    }
    if (!switchOnAndOffOnClick) {
        if (playRandomSound) {
            PlayAudio(soundFileNames[static_cast<size_t>(index)], audioBankName);
        } else {
            // Without playRandomSound the index is unused and every listed sound starts together.
            for (auto& s : soundFileNames) PlayAudio(s, audioBankName);
        }
        return;
    }
    if (soundOn) {
        if (isRadioSounds)
            QFAudioManager::StopMusic(0);
        else
            QFAudioManager::StopSounds(0);
        soundOn = false;
    } else {
        // Looped, so that it lasts until the next run finds soundOn set and stops it.
        PlayAudio(soundFileNames[static_cast<size_t>(index)], audioBankName, true);
        soundOn = true;
    }
}

// The loop argument affects only the sound branch; the music branch passes fixed settings.
void TriggerEvent::PlayAudio(const std::string& soundFile, const std::string& audioBank, bool loop) {
    if (isRadioSounds)
        QFAudioManager::PlayMusic(soundFile, audioBank, 0.0f, 1.0f, true, QFAudioManager::FadeTypes::FadeOutFadeIn,
                                  true);
    else
        QFAudioManager::Play(soundFile, audioBank, loop, 1.0f, 0.1f);
}

// ---- Effects ----

void TriggerEvent::SwapSprite(InteractiveObject* obj) {
    if (!obj) return;
    // The two switch-off flags come before any swap and return early, so the shadow, the sorting
    // order and onSpriteChanged are left alone.
    if (turnOffSprite) {
        obj->SetSprite(nullptr);
        return;
    }
    if (turnOffSprites) {
        obj->DisableSpriteRChildren();
        return;
    }
    if (SwapThroughMultipleSprites && !MultipleSpriteToSwapTo.empty()) {
        // Wraps around: with three sprites, runs at clicks 0, 1, 2, 3 show entries 0, 1, 2, 0.
        obj->SetSprite(MultipleSpriteToSwapTo[static_cast<size_t>(clicks) % MultipleSpriteToSwapTo.size()]);
        if (ChangeSpriteLayer) {
            // An empty list would make the modulo below divide by zero. The list wraps by its own
            // length, so with three sprites and two orders, clicks 3 gives sprite 0 with order 1.
            if (NewLayerNumber.empty())
                engine::Log::Warning("Step \"{}\" changes the sorting order but NewLayerNumber is empty; the order stays",
                                     name);
            else
                obj->SetSortingOrder(NewLayerNumber[static_cast<size_t>(clicks) % NewLayerNumber.size()]);
        }
    } else if (SpriteToSwapTo) {
        obj->SetSprite(SpriteToSwapTo);
        if (ChangeSpriteLayer) obj->SetSortingOrder(singleNewLayerNumber);
    } else if (ChangeSpriteLayer) {
        obj->SetSortingOrder(singleNewLayerNumber);
    }
    // Done after the swap, so the shadow copies the new sprite. An object without a "Shadow" child
    // or a renderer on it is left as it is.
    if (SwapShadowSprite)
        if (engine::Transform* shadow = obj->transform()->Find("Shadow"))
            if (auto* sr = shadow->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->sprite = obj->GetSprite();
    // Also raised when no sprite was configured; listeners then get the current one.
    onSpriteChanged.Invoke(obj, obj->GetSprite());
}

void TriggerEvent::PlayAnimation(InteractiveObject* obj) {
    if (!obj || animationTrigger.empty()) return;
    engine::Animator* animator = AnimatorOf(obj);
    if (!animator || !animator->HasController()) return;
    animator->SetTrigger(animationTrigger);
    std::optional<float> length = animator->GetClipLength(clipName);
    // The trigger has fired by now; an unknown clip only means there is no duration for the
    // blocking below.
    if (!length) return;
    if (!InMinigame()) {
        // Outside minigames a rig lets go of its items and its arms refuse new ones for the clip's
        // length. In a minigame the input pauses for that time instead, if the step asks for it.
        if (auto* rig = dynamic_cast<SpineRig*>(obj)) {
            rig->DropAllItems();
            rig->ForceBothArmsToRejectItemsForTime(*length);
        }
    } else if (pauseMinigameForAnimation) {
        PlayMode::DisableMinigameInput(*length);
    }
}

void TriggerEvent::PlayParticles(InteractiveObject* obj) {
    if (!obj) return;
    if (particles) {
        std::vector<engine::ParticleSystem*> systems = obj->GetComponentsInChildren<engine::ParticleSystem>();
        if (centerParticlesOnCursor) {
            RoomManager* rm = RoomManager::IfAvailable();
            Room* room = rm ? rm->ActiveRoom() : nullptr;
            engine::Camera* cam = engine::Camera::main();
            if (room && cam) {
                // The mouse has no depth of its own, so the room's distance from the camera is
                // used. The particles then appear under the cursor at the room's depth.
                float depth = cam->WorldToScreenPoint(room->transform()->position()).z;
                engine::Vector2 m = engine::Input::mousePosition();
                engine::Vector3 at = cam->ScreenToWorldPoint({m.x, m.y, depth});
                for (auto* ps : systems) ps->transform()->SetPosition(at);
            }
        }
        // Either all systems or just the first; the minimum gives 0 for an empty list, so
        // systems[0] is never read then.
        size_t count = multipleParticles ? systems.size() : std::min<size_t>(1, systems.size());
        if (!switchOnAndOffOnClick) {
            for (size_t i = 0; i < count; ++i) systems[i]->Restart(false);
        } else if (particleOn) {
            // Stops all systems found, even when only the first was started.
            for (auto* ps : systems) ps->Stop(false);
            particleOn = false;
        } else {
            for (size_t i = 0; i < count; ++i) systems[i]->Play(false);
            particleOn = true;
        }
    }
    // Independent of the particles flag, so a step can be made purely to stop effects.
    if (turnsOffParticles)
        for (auto* ps : obj->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false);
}

void TriggerEvent::DoPlayTween(InteractiveObject* obj) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    // A reference, because the running tweens must be kept for the next run.
    PlayTween& p = playTween;
    if (p.scaleActive) {
        // A tween still running is finished before its successor starts. Otherwise quick taps
        // would leave two tweens working on the same transform, and a shake could start from a
        // displaced pose.
        if (p.scaleTween.IsActive()) p.scaleTween.Complete();
        p.scaleTween = engine::Tween::Scale(t, p.endValue, p.tweenDuration);
    }
    if (p.shakePosActive) {
        if (p.shakePositionTween.IsActive()) p.shakePositionTween.Complete();
        p.shakePositionTween = engine::Tween::ShakePosition(t, p.tweenDuration, p.positionStrength, p.positionVibrato,
                                                            p.positionRandomness, false, true);
    }
    if (p.shakeRotActive) {
        if (p.shakeRotationTween.IsActive()) p.shakeRotationTween.Complete();
        p.shakeRotationTween = engine::Tween::ShakeRotation(t, p.tweenDuration, p.rotateStrength, p.rotateVibrato,
                                                            p.rotateRandomness, true);
    }
}

void TriggerEvent::TurnGameObjectOnForTimeAllowed(InteractiveObject* obj) {
    if (!obj || !obj->ObjectToTurnOn) return;
    // With both flags set, runs alternate: on, off, on. With neither, each run starts the timed
    // switch-on.
    if (AllowForInfiniteTime && !turnedOn) {
        obj->ObjectToTurnOn->SetActive(true);
        turnedOn = true;
    } else if (canTurnOffAgain && turnedOn) {
        obj->ObjectToTurnOn->SetActive(false);
        turnedOn = false;
    } else {
        obj->StartTurnOnGameobjectForLimitedTimeCoroutine(static_cast<float>(TimeToTurnOnFor));
    }
}

void TriggerEvent::InstantiateObjectCalled(InteractiveObject* obj) {
    // The limit is tested once per run, not per clone: starting at 24 of 25 with three templates,
    // oneClickSpawnsAll still spawns three.
    if (!obj || HasInstantiatedMax() || ObjectToInstantiate.empty()) return;
    if (oneClickSpawnsAll) {
        // Iterates over a copy, so an onSpawnedTrigger listener may change ObjectToInstantiate
        // without breaking the loop.
        std::vector<engine::Ref<engine::GameObject>> templates = ObjectToInstantiate;
        for (auto& t : templates) InstantiateObject(obj, t.get());
    } else {
        InstantiateObject(obj, Quillforge::QFExtensions::RandomItem(ObjectToInstantiate).get());
    }
}

void TriggerEvent::InstantiateObject(InteractiveObject* obj, engine::GameObject* templateObject) {
    if (!templateObject) {
        engine::Log::Warning("Step \"{}\": a template in ObjectToInstantiate is missing; nothing spawned", name);
        return;
    }
    // The clone becomes a sibling of the object, under the same parent, and is then moved to the
    // object's world position.
    engine::GameObject* clone = engine::Instantiate(templateObject, obj->transform()->parent());
    if (!clone) return;
    clone->transform()->SetPosition(obj->transform()->position());
    // Sideways force can go either way, while the vertical part is not negative for a positive
    // forceSpeed, so clones fly up or sideways.
    if (addForce)
        if (auto* body = clone->GetComponent<engine::Rigidbody>())
            body->AddForce({forceSpeed * static_cast<float>(engine::Random::Range(-360, 360)),
                            forceSpeed * static_cast<float>(engine::Random::Range(0, 360))});
    if (doSetZ) {
        engine::Vector3 p = clone->transform()->position();
        // The depth is setZ less 6, in world space: setZ 4 gives z -2.
        clone->transform()->SetPosition({p.x, p.y, static_cast<float>(setZ - 6)});
    }
    // Listeners run before the clone is counted and see it already placed. The sorting order is
    // refreshed last, after any changes they make.
    onSpawnedTrigger.Invoke(obj, clone);
    ++instantiationCount;
    if (auto* io = clone->GetComponentInChildren<InteractiveObject>()) io->UpdateSortingOrder();
}

void TriggerEvent::AddForce(InteractiveObject* obj) {
    if (!obj || !addForceToObject) return;
    engine::Vector3 up = obj->transform()->up();
    for (auto* body : obj->GetComponentsInChildren<engine::Rigidbody>()) {
        // Drawn anew for each body, so the parts scatter. With x 90, an upright object and
        // forceMultiplier 2, the force is (180, 2).
        float x = static_cast<float>(engine::Random::Range(-180, 180));
        body->AddForce(engine::Vector2{x, up.y} * static_cast<float>(forceMultiplier));
    }
}

void TriggerEvent::MoveObject(InteractiveObject* obj) {
    if (!obj || locationsToMoveTo.empty()) return;
    // Local to the parent, and wrapped by clicks like the sprite list.
    obj->transform()->SetLocalPosition(locationsToMoveTo[static_cast<size_t>(clicks) % locationsToMoveTo.size()]);
}

void TriggerEvent::InteractObject(InteractiveObject* obj) {
    // Needs no flag: each run of the chain forces an interaction.
    if (obj) obj->ForceInteract();
}

void TriggerEvent::TurnOffColliders(InteractiveObject* obj) {
    if (!obj || !turnOffCollidersPermanently) return;
    // Nothing in this class enables them again.
    for (auto* c : obj->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
}

}  // namespace nookery
