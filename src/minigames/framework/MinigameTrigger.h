#pragma once
// The way into a minigame from its room: a play badge on a prop. A tap zooms the camera to it, fades, and
// loads the minigame scene over the room. A ribbon shows until the minigame has been played once, a
// polaroid once its photo is earned; both are refreshed whenever a minigame has been left.
//   { "name": "Trigger_FeedBunno", "components": [ { "type": "BoxCollider", "size": [1.2, 1.2], "isTrigger": true },
//       { "type": "MinigameTrigger", "id": "FeedBunno", "sceneName": "FeedBunno", "zoomZ": -6,
//         "ribbonIcon": 8011, "polaroidIcon": 8012 } ] }
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "src/minigames/framework/MinigameID.h"

namespace nookery {

class UnlockAdvancedMinigameSubtaskObject;

class MinigameTrigger : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(MinigameTrigger, engine::Behaviour)
public:
    std::string sceneName;
    float zoomZ = -6.0f;
    float zoomTime = 2.0f;
    engine::Ref<engine::GameObject> polaroidIcon;
    engine::Ref<engine::GameObject> ribbonIcon;
    MinigameID id = MinigameID::FeedBunno;
    engine::Ref<UnlockAdvancedMinigameSubtaskObject> taskUnlockOnMiniGameTrigger;
    template <class V>
    void Fields(V& v) {
        v("sceneName", sceneName);
        v("zoomZ", zoomZ);
        v("zoomTime", zoomTime);
        v("polaroidIcon", polaroidIcon);
        v("ribbonIcon", ribbonIcon);
        v("id", id);
        v("taskUnlockOnMiniGameTrigger", taskUnlockOnMiniGameTrigger);
    }

    bool gamePlayed = false;

    MinigameID ID() const { return id; }
    // "<id> Played".
    std::string PlayedKey() const;

    void Start() override;
    // After a minigame has been left: the ribbon and polaroid again.
    void LoadRoom();
    void PlayButtonPressed();
    void SetPolaroids();
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

}  // namespace nookery
