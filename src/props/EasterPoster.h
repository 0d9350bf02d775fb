#pragma once
// The Easter poster of a bunny: the child sticks ears, eyes, mouth and tail on it. A sticker goes to the
// anchor of its part and hides that part's placeholder; two of one kind may be held. Pulling a sticker
// off lets go of that sticker on every version of the poster and shows the placeholder again.
//   { "type": "EasterPoster", "leftEarAnchor": 1601, ..., "tailAnchor": 1606, "onHoldSound": "Pop", ... }
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "src/props/EasterMoveableObject.h"
#include "src/shell/interaction/ObjectHolder.h"

namespace nookery {

class EasterPoster : public ObjectHolder {
    ENGINE_OBJECT(EasterPoster, ObjectHolder)
public:
    static constexpr int holdCountTotal = 6;

    engine::Ref<engine::Transform> leftEarAnchor, rightEarAnchor, leftEyeAnchor, rightEyeAnchor, mouthAnchor, tailAnchor;
    engine::Ref<engine::ParticleSystem> onHoldParticle, onCompleteParticle;
    std::string onHoldSoundBank, onHoldSound, onCompleteSound, onCompleteSoundBank;
    template <class V>
    void Fields(V& v) {
        v("leftEarAnchor", leftEarAnchor);
        v("rightEarAnchor", rightEarAnchor);
        v("leftEyeAnchor", leftEyeAnchor);
        v("rightEyeAnchor", rightEyeAnchor);
        v("mouthAnchor", mouthAnchor);
        v("tailAnchor", tailAnchor);
        v("onHoldParticle", onHoldParticle);
        v("onCompleteParticle", onCompleteParticle);
        v("onHoldSoundBank", onHoldSoundBank);
        v("onHoldSound", onHoldSound);
        v("onCompleteSound", onCompleteSound);
        v("onCompleteSoundBank", onCompleteSoundBank);
    }

    // The placeholders, taken from the anchors when the poster is created.
    engine::Ref<engine::SpriteRenderer> leftEarRenderer, rightEarRenderer, leftEyeRenderer, rightEyeRenderer,
        mouthRenderer, tailRenderer;
    std::vector<engine::Ref<EasterMoveableObject>> heldEasterObjects;

    void Awake() override;
    bool HoldObject(InteractiveObject* objectToHold) override;
    void DropObject(InteractiveObject* objectToDrop) override;
    void HoldEasterObject(EasterMoveableObject* sticker);
    void DropEasterObject(EasterMoveableObject* sticker);
    engine::Transform* AnchorFor(EasterPosterType type) const;
    engine::SpriteRenderer* PlaceholderFor(EasterPosterType type) const;
    void TakeOverCopyState(const InteractiveObject& source, const CopyMap& map) override;
};

}  // namespace nookery
