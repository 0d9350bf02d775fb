#pragma once
// The three layouts of the hint panel. Each only mirrors the challenge it is given.
//   DefaultCell:  the character's picture beside the first step's picture, an open or a done mark;
//   CompleteCell: one big picture, an open or a done mark;
//   QuantityCell: one step's picture with a tick once it is done (one cell per step).
#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "src/minigames/framework/ChallengeAsset.h"

namespace nookery {

class DefaultCell : public engine::Behaviour {
    ENGINE_OBJECT(DefaultCell, engine::Behaviour)
public:
    engine::Ref<engine::ui::Image> leftHintObject, rightHintObject;
    engine::Ref<engine::GameObject> incompleteObject, completeObject;
    template <class V>
    void Fields(V& v) {
        v("leftHintObject", leftHintObject);
        v("rightHintObject", rightHintObject);
        v("incompleteObject", incompleteObject);
        v("completeObject", completeObject);
    }
    void Configure(engine::Sprite* heroObject, ChallengeAsset::Challenge* challenge);
};

class CompleteCell : public engine::Behaviour {
    ENGINE_OBJECT(CompleteCell, engine::Behaviour)
public:
    engine::Ref<engine::ui::Image> hintObject;
    engine::Ref<engine::GameObject> incompleteObject, completeObject;
    template <class V>
    void Fields(V& v) {
        v("hintObject", hintObject);
        v("incompleteObject", incompleteObject);
        v("completeObject", completeObject);
    }
    void Configure(engine::Sprite* sprite, ChallengeAsset::Challenge* challenge);
};

class QuantityCell : public engine::Behaviour {
    ENGINE_OBJECT(QuantityCell, engine::Behaviour)
public:
    engine::Ref<engine::ui::Image> hintObject, tickObject;
    template <class V>
    void Fields(V& v) {
        v("hintObject", hintObject);
        v("tickObject", tickObject);
    }
    void Configure(const ChallengeStep& step);
};

}  // namespace nookery
