#pragma once
// A panel with one text (the first-time message of the splash); the text shows exactly as written.
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class FirstTimeShowPanel : public Panel {
    ENGINE_OBJECT(FirstTimeShowPanel, Panel)
public:
    engine::Ref<engine::ui::Text> text;
    template <class V>
    void Fields(V& v) {
        v("text", text);
    }

    void Start() override;  // rich text off
};

}  // namespace nookery
