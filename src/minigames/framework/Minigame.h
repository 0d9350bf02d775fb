#pragma once
// The base of every minigame: the one component of a minigame scene (loaded additively over its room),
// reached as the current minigame through Minigame::Instance(). It starts the minigame (its camera, the
// started event, the tutorial hint, the play counters and timer, the entry counted by the room manager)
// and, when the room manager leaves it, books its time and raises the ended event.
//
// A minigame scene holds one (or a derived game), and a camera on an object tagged "MinigameCamera":
//   { "name": "Minigame", "components": [ { "type": "Minigame", "id": "FeedBunno", "roomSceneName": "Kitchen" } ] }
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "src/core/Singleton.h"
#include "src/core/Timer.h"
#include "src/minigames/framework/MinigameID.h"

namespace nookery {

class Minigame : public Singleton<Minigame> {
    ENGINE_OBJECT(Minigame, Singleton<Minigame>)
public:
    static constexpr const char* MinigamesPlayedKey = "MinigamesPlayed";

    MinigameID id = MinigameID::FeedBunno;
    engine::Ref<engine::Transform> objectParent;
    std::string roomSceneName;
    bool showResetButton = false;
    std::shared_ptr<engine::AudioClip> minigameClip;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("objectParent", objectParent);
        v("roomSceneName", roomSceneName);
        v("showResetButton", showResetButton);
        v("minigameClip", minigameClip);
    }

    // Run-time state.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::ui::PhysicsRaycaster> raycaster;  // the room's pointer events, off while the minigame runs
    engine::Ref<engine::Camera> minigameCamera;
    engine::Ref<Timer> minigameTimer;
    engine::Event<MinigameID> MinigameStart;
    engine::Event<MinigameID> MinigameEnd;

    MinigameID ID() const { return id; }
    const std::string& RoomSceneName() const { return roomSceneName; }
    engine::Camera* MinigameCamera() const { return minigameCamera.get(); }
    bool InputDisabled() const { return inputDisabled_; }

    // The start operation; derived games run it first.
    void Start() override;
    // The exit hook, called by the room manager when the minigame is left.
    virtual void ExitPressed();
    // Derived games ignore taps for `time` seconds.
    void DisableInput(float time);

private:
    engine::Routine DisableInputFor(float time);
    engine::Routine PlayWhenReady();
    void MinigameTimeEvent();

    bool inputDisabled_ = false;
};

}  // namespace nookery
