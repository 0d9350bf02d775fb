#pragma once
// The feeding game: foods go into the blender, the drink goes to Bunno. The rules live in the blender and
// the foods; this only holds the lock they share while Bunno reacts.
//   { "type": "FeedBunnoMinigame", "id": "FeedBunno", "roomSceneName": "Kitchen" }
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class FeedBunnoMinigame : public Minigame {
    ENGINE_OBJECT(FeedBunnoMinigame, Minigame)
public:
    bool lockInput = false;  // foods can be neither picked up nor dropped
    bool LockInput() const { return lockInput; }
    void SetLockInput(bool value) { lockInput = value; }
};

}  // namespace nookery
