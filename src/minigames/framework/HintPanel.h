#pragma once
// The whole challenge of the running minigame in pictures, in the layout the challenge asks for (default,
// quantity, complete; a custom challenge is shown by its game). Opened by the hint button and the hint
// bubble; closing it returns to the minigame's panel.
//   { "type": "HintPanel", "defaultShowObject": "#81/DefaultCell", "completeShowObject": "#82/CompleteCell",
//     "quantityShowObject": 83, "quantityCellPrefab": "#85/QuantityCell", "quantityLayoutParent": "#84/Transform" }
#include "engine/object/Ref.h"
#include "src/minigames/framework/ChallengeAsset.h"
#include "src/minigames/framework/HintCells.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class HintPanel : public Panel {
    ENGINE_OBJECT(HintPanel, Panel)
public:
    engine::Ref<DefaultCell> defaultShowObject;
    engine::Ref<CompleteCell> completeShowObject;
    engine::Ref<engine::GameObject> quantityShowObject;
    engine::Ref<QuantityCell> quantityCellPrefab;
    engine::Ref<engine::Transform> quantityLayoutParent;
    template <class V>
    void Fields(V& v) {
        v("defaultShowObject", defaultShowObject);
        v("completeShowObject", completeShowObject);
        v("quantityShowObject", quantityShowObject);
        v("quantityCellPrefab", quantityCellPrefab);
        v("quantityLayoutParent", quantityLayoutParent);
    }

    void Configure(ChallengeAsset::Challenge* challenge);
    void OnHide() override;  // back to the minigame's panel
};

}  // namespace nookery
