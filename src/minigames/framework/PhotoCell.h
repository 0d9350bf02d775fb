#pragma once
// One photo place in the album: its colour and number, and the photo once it is earned. A tap on an earned
// photo opens it big.
//   { "type": "PhotoCell", "polaroid": 8521, "cellColourImage": "#8520/Image", "numberText": "#8522/Text",
//     "polaroidImage": "#8523/Image", "polaroidPopUpPanel": 8590 }
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/minigames/framework/MinigameID.h"

namespace nookery {

class PhotoCell : public engine::Behaviour {
    ENGINE_OBJECT(PhotoCell, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> polaroid;
    engine::Ref<engine::ui::Image> cellColourImage;
    engine::Ref<engine::ui::Text> numberText;
    engine::Ref<engine::ui::Image> polaroidImage;
    engine::Ref<engine::GameObject> polaroidPopUpPanel;
    MinigameID minigameID = MinigameID::FeedBunno;
    template <class V>
    void Fields(V& v) {
        v("polaroid", polaroid);
        v("cellColourImage", cellColourImage);
        v("numberText", numberText);
        v("polaroidImage", polaroidImage);
        v("polaroidPopUpPanel", polaroidPopUpPanel);
        v("minigameID", minigameID);
    }

    void Initialize(MinigameID id, engine::Color colour, engine::Material* material);
    // The tap: the earned photo, big.
    void PopUpPanel();
    // The photo of this cell's minigame is earned.
    bool Earned() const;
};

}  // namespace nookery
