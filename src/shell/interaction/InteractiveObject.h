#pragma once
// The base of everything in a room that can be tapped, held, dragged, worn, eaten or carried: its renderers
// and their sorting, its interaction state, the click events the touch dispatcher fires on it, the held /
// picked-up / dropped events, and the contact rules by which a dropped object is worn, held or eaten.
//
// In a scene, put it (or a subclass) on the object with its renderers listed; the first renderer is the
// reference for sprite, sorting and visibility. Click events on the same object fill the tap slots by
// themselves (see ClickEvent); a long-tap event is named here.
//   { "type": "InteractiveObject", "objectRenderers": ["#7/SpriteRenderer"], "longTapEvent": "#7/ClickEvent:1",
//     "wearable": false, "canBeHeld": true }
#include <unordered_map>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "src/characters/CharacterTypes.h"
#include "src/core/DateTime.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/interaction/DropShadow.h"
#include "src/shell/interaction/InteractionState.h"
#include "src/shell/interaction/SceneObject.h"

namespace nookery {

class ClickEvent;
class DropShadow;
class Room;
class SpineRig;

class InteractiveObject : public SceneObject {
    ENGINE_OBJECT(InteractiveObject, SceneObject)
public:
    // Sorting values of the interaction code.
    static constexpr int kCarriedOrder = 100;
    static constexpr int kRestOrder = 5;
    static constexpr int kNoForcedOrder = -999;
    static constexpr int kNoRendererLayer = -99;

    bool wearable = false;
    ObjID wearID = ObjID::None;
    bool canBeHeld = true;
    engine::Ref<ClickEvent> longTapEvent;
    engine::Ref<ClickEvent> clickEvent;
    engine::Ref<ClickEvent> clickReleaseEvent;
    engine::Ref<ClickEvent> doubleClickEvent;
    engine::Ref<engine::GameObject> ObjectToTurnOn;
    engine::Ref<DropShadow> dropShadow;
    float lastInteractionBufferTime = 5.0f;
    std::vector<engine::Ref<engine::Renderer>> objectRenderers;
    template <class V>
    void Fields(V& v) {
        v("wearable", wearable);
        v("wearID", wearID);
        v("canBeHeld", canBeHeld);
        v("longTapEvent", longTapEvent);
        v("clickEvent", clickEvent);
        v("clickReleaseEvent", clickReleaseEvent);
        v("doubleClickEvent", doubleClickEvent);
        v("ObjectToTurnOn", ObjectToTurnOn);
        v("dropShadow", dropShadow);
        v("lastInteractionBufferTime", lastInteractionBufferTime);
        v("objectRenderers", objectRenderers);
    }

    // Run-time state.
    engine::Vector3 initialPosition;                // local position at start
    engine::Ref<engine::Transform> originalParent;  // parent at start
    engine::Vector3 Offset;                         // this version's offset from the carried version
    DateTime lastInteractionTime;                   // last interaction stamp (the minimum date at start)

    // Events: held (the object and the character holding it, or null for a holder), picked up by the
    // player, dropped by the player (the dropped version).
    engine::Event<InteractiveObject*, SpineRig*> OnHoldEvent;
    engine::Event<> OnPlayerPickUpThisEvent;
    engine::Event<InteractiveObject*> OnPlayerDropThisEvent;

    // Properties.
    bool Wearable() const { return wearable; }
    bool CanBeHeld() const { return canBeHeld; }
    ClickEvent* LongTapEvent() const { return longTapEvent.get(); }
    ClickEvent* GetClickEvent() const { return clickEvent.get(); }
    ClickEvent* ClickReleaseEvent() const { return clickReleaseEvent.get(); }
    ClickEvent* DoubleClickEvent() const { return doubleClickEvent.get(); }
    bool IsBeingHeld() const { return isBeingHeld_; }
    void SetIsBeingHeld(bool held) { isBeingHeld_ = held; }
    InteractionState State() const { return state_; }
    Room* activeRoom() const;

    // Virtual operations.
    virtual void SetState(InteractionState targetState);
    virtual void SetSortingOrder(int newOrder);
    virtual void SetSortingLayer(const std::string& layerName);
    void Start() override;  // the start hook; subclasses run this first
    // The safety net under the room's floor: a loose object (toy or character) that has got below it is
    // put back on it; every copy's version catches itself.
    void FixedUpdate() override;
    virtual void Interact() {}
    virtual void EndInteract() {}
    virtual void OnMove() {}
    virtual bool HoldObject(InteractiveObject* objectToHold);
    virtual void ResetParent();
    virtual void SendAnalytics();
    virtual void OnPickUpObject();
    virtual void UpdateSortingOrder(int forceLayer = kNoForcedOrder);

    void ForceInteract() { Interact(); }
    void ForceEndInteract() { EndInteract(); }

    // Renderers and sprite.
    std::vector<engine::Renderer*> GetObjectRenderers();
    void AddRenderersToList(const std::vector<engine::Renderer*>& renderers);
    void RemoveRenderersFromList(const std::vector<engine::Renderer*>& renderers);
    engine::Sprite* GetSprite();
    void SetSprite(engine::Sprite* newSprite);
    void DisableSpriteRChildren();
    engine::Rigidbody* GetRigidbody();
    int GetSortingOrder();
    int GetSortingLayer();

    // The versions of this object in the active room (one per copy), this one among them.
    std::vector<InteractiveObject*> GetNearestInstancesOfThisObject();
    // Re-reads the tap slots from the object's own click-event components.
    void SwapInAvailableClickEvent();
    void StartTurnOnGameobjectForLimitedTimeCoroutine(float time);
    // Back to the start position (local), active, state None.
    void ResetObject();

    // A new room copy's version takes over the run-time state of the version it was cloned from; `map`
    // sends objects of the source copy to their clones. Subclasses add their own state.
    using CopyMap = std::unordered_map<const engine::Object*, engine::Object*>;
    virtual void TakeOverCopyState(const InteractiveObject& source, const CopyMap& map);
    bool TookOverCopyState() const { return tookOverCopyState_; }

    // Contact rules for a dropped movable object touching `other` (wear, then hold, then eat).
    bool CheckWear(engine::Collider* other);
    bool CheckHold(engine::Collider* other);
    void CheckEat(engine::Collider* other);

protected:
    engine::Renderer* FirstRenderer();

private:
    engine::Routine TurnOnForLimitedTime(float time);
    void AssignClickEvents(bool resetIndices);

    bool isBeingHeld_ = false;
    InteractionState state_ = InteractionState::None;
    engine::Sprite* sprite_ = nullptr;
    engine::Ref<engine::Rigidbody> rigidBody_;
    bool rigidBodyLooked_ = false;
    bool tookOverCopyState_ = false;
};

}  // namespace nookery
