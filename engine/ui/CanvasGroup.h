#pragma once
// Settings for a whole subtree of the user interface: `alpha` multiplies into every graphic below (fading a
// panel), `interactable` false makes every selectable below non-interactable, `blocksRaycasts` false lets
// pointers pass through the graphics below. Groups combine with the groups above them unless
// `ignoreParentGroups` is set.
#include "engine/object/Behaviour.h"

namespace engine::ui {

class CanvasGroup : public Behaviour {
    ENGINE_OBJECT(CanvasGroup, Behaviour)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }

    // The combined effect of the enabled groups on an object and above it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* go);

    void Awake() override;
};

}  // namespace engine::ui
