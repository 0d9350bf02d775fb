#pragma once
// The subtask component on a room's minigame trigger: met when its minigame is finished. From each enable
// it listens to the offer refreshes, on which it hooks itself to the minigame's end while that minigame
// runs; the trigger's play button tells it which minigame was chosen.
//
//   { "type": "UnlockAdvancedMinigameSubtaskObject", "Subtask": "MatchDuckMiniGame01", "relatedMinigame": "RubberDucks"
//   }
#include "src/minigames/framework/MinigameID.h"
#include "src/progression/UnlockSubTaskObject.h"

namespace nookery {

class UnlockAdvancedMinigameSubtaskObject : public UnlockSubTaskObject {
    ENGINE_OBJECT(UnlockAdvancedMinigameSubtaskObject, UnlockSubTaskObject)
public:
    MinigameID relatedMinigame = MinigameID::FeedBunno;
    template <class V>
    void Fields(V& v) {
        v("relatedMinigame", relatedMinigame);
    }

    void OnEnable() override;
    // Handler of the offer refreshes: while the related minigame runs, listen to its end.
    void ConfigureMinigame();
    // The minigame chosen at the trigger: for the related one, stop listening to the refreshes (the most
    // recent subscription) at the end of the frame.
    void CorrectMinigameSelectedCheck(MinigameID id);

    int RefreshSubscriptions() const { return subscriptions_; }

private:
    engine::Routine StopListeningAtEndOfFrame();
    int subscriptions_ = 0;
};

}  // namespace nookery
