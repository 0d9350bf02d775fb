/*
 * Copies a challenge's pictures and progress into the images and marks of a hint cell. No
 * challenge is remembered between calls, so Configure has to run again for new progress to show.
 * Unset references are skipped.
 */
#include "src/minigames/framework/HintCells.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(DefaultCell)
ENGINE_REGISTER(CompleteCell)
ENGINE_REGISTER(QuantityCell)

namespace {
// The two marks are always set to opposite states: done = true hides incomplete and shows
// complete.
void ShowDone(engine::GameObject* incomplete, engine::GameObject* complete, bool done) {
    if (incomplete) incomplete->SetActive(!done);
    if (complete) complete->SetActive(done);
}
}  // namespace

void DefaultCell::Configure(engine::Sprite* heroObject, ChallengeAsset::Challenge* challenge) {
    if (!challenge) return;
    if (leftHintObject) leftHintObject->sprite = heroObject;
    // A challenge without steps clears the picture, so one from an earlier Configure cannot stay.
    if (rightHintObject)
        rightHintObject->sprite = challenge->challengeSteps.empty() ? nullptr : challenge->challengeSteps[0].sprite;
    ShowDone(incompleteObject.get(), completeObject.get(), challenge->IsChallengeComplete());
}

void CompleteCell::Configure(engine::Sprite* sprite, ChallengeAsset::Challenge* challenge) {
    if (!challenge) return;
    if (hintObject) hintObject->sprite = sprite;
    ShowDone(incompleteObject.get(), completeObject.get(), challenge->IsChallengeComplete());
}

void QuantityCell::Configure(const ChallengeStep& step) {
    if (hintObject) hintObject->sprite = step.sprite;
    if (tickObject) tickObject->gameObject()->SetActive(step.complete);
}

}  // namespace nookery
