#pragma once
// The running minigame's photo, big, with its room's paw and name and the room's photo count. The
// minigame holds time still while it shows and goes on when it hides.
//   { "type": "PolaroidPanel", "image": "#91/Image", "pawImage": "#92/Image", "characterName": "#93/Localize",
//     "number": "#94/Text" }
#include <string>

#include "engine/art/Sprite.h"
#include "engine/i18n/Localize.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class PolaroidPanel : public Panel {
    ENGINE_OBJECT(PolaroidPanel, Panel)
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Image> pawImage;
    engine::Ref<engine::Localize> characterName;
    engine::Ref<engine::ui::Text> number;
    template <class V>
    void Fields(V& v) {
        v("image", image);
        v("pawImage", pawImage);
        v("characterName", characterName);
        v("number", number);
    }

    void Show(engine::Sprite* photo, engine::Sprite* paw, const std::string& roomTerm, const std::string& count);
    using Panel::Show;
    void OnHide() override;
};

}  // namespace nookery
