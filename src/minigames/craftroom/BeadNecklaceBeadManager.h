#pragma once
// The bead-necklace minigame: lays out the tray of loose beads (one of them the bead the challenge asks
// for), replaces every bead threaded on, and reports each bead to the challenge.
//   { "type": "BeadNecklaceBeadManager", "id": "BeadNecklace", "roomSceneName": "Craftroom",
//     "numberOfGemsShown": 5, "Beads": ["#1/BeadNecklaceBead", ...], "beadSprites": ["Bead_Red", ...] }
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/object/Ref.h"
#include "src/minigames/craftroom/BeadNecklaceBead.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {

class BeadNecklaceBeadManager : public Minigame {
    ENGINE_OBJECT(BeadNecklaceBeadManager, Minigame)
public:
    int numberOfGemsShown = 5;
    std::vector<engine::Ref<BeadNecklaceBead>> Beads;
    std::vector<engine::Sprite*> beadSprites;
    template <class V>
    void Fields(V& v) {
        v("numberOfGemsShown", numberOfGemsShown);
        v("Beads", Beads);
        v("beadSprites", beadSprites);
    }

    std::vector<engine::Ref<BeadNecklaceBead>> BeadsNotInUse;
    std::vector<engine::Ref<BeadNecklaceBead>> BeadsInUse;

    void Start() override;
    void ResetGame() override;
    // A new bead in the tray for the one just threaded on.
    void ReplaceBead(BeadNecklaceBead* bead);
    void CheckBeadChallenge(engine::Sprite* sprite);

private:
    // The bead sprites the open steps ask for, in step order.
    std::vector<engine::Sprite*> ChallengeSprites();
    engine::Sprite* RandomBeadSprite();
    // A random free bead takes the sprite and joins the tray; false when none is free.
    bool UseFreeBead(engine::Sprite* sprite);
    void LayOut();
};

}  // namespace nookery
