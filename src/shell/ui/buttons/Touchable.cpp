#include "src/shell/ui/buttons/Touchable.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace nookery {

ENGINE_REGISTER(Touchable)

// The ray caster has found the point inside the rectangle. Without testMasking the masks above are passed
// over; canvas groups that stop ray casts still stop it (a hidden panel's touch areas take no taps).
bool Touchable::Raycast(engine::Vector2 screenPoint, engine::Camera* eventCamera) const {
    if (testMasking) return Graphic::Raycast(screenPoint, eventCamera);
    bool ignoreGroups = false;
    for (engine::Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (engine::Component* c : t->gameObject()->components()) {
            if (auto* canvas = dynamic_cast<engine::ui::Canvas*>(c)) {
                if (canvas->isActiveAndEnabled() && canvas->overrideSorting) stop = true;
            } else if (auto* g = dynamic_cast<engine::ui::CanvasGroup*>(c)) {
                if (!g->isActiveAndEnabled() || ignoreGroups) continue;
                if (!g->blocksRaycasts) return false;
                if (g->ignoreParentGroups) ignoreGroups = true;
            }
        }
        if (stop) break;
    }
    return true;
}

void Touchable::BuildMesh(const engine::ui::UIMeshContext&, engine::ui::UIMesh& mesh) { mesh.Clear(); }

}  // namespace nookery
