#pragma once
// Frames a scene's camera so that an area of the world (all the doors of the house, say) is whole on any
// screen shape: the camera comes as close as it can while the area still fits both ways, centred across
// and placed by `verticalAlign` in the height left over (0 at the bottom, 1 at the top). A perspective
// camera moves along z (the area lies at `planeZ`); an orthographic one changes its size. Re-fits when
// the screen size changes. The scenery around the area must fill what else shows.
//   { "type": "CameraFitArea", "fitArea": [-9, -5.77, 18, 11.55], "verticalAlign": 0.3 }
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldRange.h"

namespace engine {
class Camera;
}

namespace nookery {

class CameraFitArea : public engine::Behaviour {
    ENGINE_OBJECT(CameraFitArea, engine::Behaviour)
public:
    engine::Rect fitArea{-9, -5.77f, 18, 11.55f};  // world x, y, width, height
    float verticalAlign = 0.5f;
    float planeZ = 0;
    template <class V>
    void Fields(V& v) {
        v("fitArea", fitArea, engine::FieldRange::Between(-engine::FieldRange::kWorldUnits,
                                                          engine::FieldRange::kWorldUnits));
        v("verticalAlign", verticalAlign, engine::FieldRange::Between(0, 1));
        v("planeZ", planeZ, engine::FieldRange::Between(-engine::FieldRange::kWorldUnits,
                                                        engine::FieldRange::kWorldUnits));
    }

    // Places the camera for the current screen.
    void Fit();

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Camera* camera_ = nullptr;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace nookery
