/*
 * Combines the groups that apply to an object by walking up its parents: alphas multiply (0.5
 * under 0.5 gives 0.25) and each flag holds only if every group agrees. A null object gets the
 * defaults.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICast.h"

namespace engine::ui {

ENGINE_REGISTER(CanvasGroup)

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* go) {
    Effect e;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        // Acted on after the inner loop, so the other groups on the same object still count.
        bool stop = false;
        for (Component* k : t->gameObject()->components()) {
            CanvasGroup* g = As<CanvasGroup>(k);
            if (!g || !g->isActiveAndEnabled()) continue;
            e.alpha *= Mathf::Clamp01(g->alpha);
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return e;
}

void CanvasGroup::Awake() { EnsureRectTransform(this); }

}  // namespace engine::ui
