#pragma once
// An invisible graphic that makes its rectangle hit by every pointer ray cast (a button's touch area); with
// testMasking it answers as an ordinary graphic, so masks above it apply. It draws nothing.
//   { "type": "Touchable" }
#include "engine/ui/Graphic.h"

namespace nookery {

class Touchable : public engine::ui::Graphic {
    ENGINE_OBJECT(Touchable, engine::ui::Graphic)
public:
    bool testMasking = false;
    template <class V>
    void Fields(V& v) {
        v("testMasking", testMasking);
    }

    bool Raycast(engine::Vector2 screenPoint, engine::Camera* eventCamera) const override;
    void BuildMesh(const engine::ui::UIMeshContext& ctx, engine::ui::UIMesh& mesh) override;
};

}  // namespace nookery
