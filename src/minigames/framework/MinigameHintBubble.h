#pragma once
// The hint bubble of a minigame scene, on the object tagged "ChallengeHint" (or a parent of it): the
// picture of the next thing to do, the complete mark once everything is done (a tap then unboxes the
// photo), and hidden once the photo is taken, when the minigame's panel shows its complete ribbon instead.
//   { "type": "MinigameHintBubble", "spriteRenderer": "#12/SpriteRenderer", "cloudBigTransform": "#11/Transform",
//     "completeGO": 13 }
#include "src/progression/HintBubble.h"

namespace nookery {

class MinigameHintBubble : public HintBubble {
    ENGINE_OBJECT(MinigameHintBubble, HintBubble)
public:
    template <class V>
    void Fields(V&) {}

    void Awake() override;      // no offset, nothing followed
    void Configure() override;  // mirrors the running minigame's challenge
    using HintBubble::Configure;
};

}  // namespace nookery
