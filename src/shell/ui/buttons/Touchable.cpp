#include "src/shell/ui/buttons/Touchable.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransformUtility.h"

namespace nookery {

ENGINE_REGISTER(Touchable)

// The canvas's ray caster clips every graphic by the masks above it before asking it, so both settings of
// testMasking answer by the rectangle alone here.
bool Touchable::Raycast(engine::Vector2 screenPoint, engine::Camera* eventCamera) const {
    return engine::ui::RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

void Touchable::BuildMesh(const engine::ui::UIMeshContext&, engine::ui::UIMesh& mesh) { mesh.Clear(); }

}  // namespace nookery
