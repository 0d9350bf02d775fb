#pragma once
// The full-screen fade of scene transitions: the room manager presents it and tweens the image's alpha to 1,
// back to 0 over 1 s, then hides it. While it is active a pending long tap is cancelled.
//   { "type": "FadePanel", "image": "#31/Image", "panelShowType": "Modal" }
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class FadePanel : public Panel {
    ENGINE_OBJECT(FadePanel, Panel)
public:
    engine::Ref<engine::ui::Image> image;
    template <class V>
    void Fields(V& v) {
        v("image", image);
    }

    void Awake() override;  // the image on the panel's own object when unset
};

}  // namespace nookery
