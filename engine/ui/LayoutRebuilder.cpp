/*
 * Lays out a subtree in four walks: width inputs, widths, height inputs, heights. Input walks go
 * bottom up, so a parent measures itself from children already measured; control walks go top
 * down, so a child is arranged inside the size its parent has just given it. Inactive objects end
 * a walk with everything below them, and disabled behaviours are passed over.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/object/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICast.h"

namespace engine::ui {
namespace {

// A component that is not a Behaviour has no enabled state to check, so it counts as usable.
bool Usable(Component* c) {
    auto* b = As<Behaviour>(c);
    return !b || b->isActiveAndEnabled();
}

// Children before parents.
void InputPass(Transform* t, bool horizontal) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (Transform* c : t->children()) InputPass(c, horizontal);
    for (Component* c : t->gameObject()->components()) {
        auto* e = InterfaceOf<ILayoutElement>(c);
        if (!e || !Usable(c)) continue;
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Parents before children; on one object, self controllers before groups.
void ControlPass(Transform* t, bool horizontal) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (As<RectTransform>(t)) {
        auto comps = t->gameObject()->components();
        for (int selfPass = 1; selfPass >= 0; --selfPass)
            for (Component* c : comps) {
                auto* ctl = InterfaceOf<ILayoutController>(c);
                if (!ctl || !Usable(c)) continue;
                // Lets self controllers through while selfPass is 1 and the others while it is 0,
                // so a group arranges its children after a fitter on the same object has set the
                // rectangle.
                if ((InterfaceOf<ILayoutSelfController>(c) != nullptr) != (selfPass == 1)) continue;
                if (horizontal)
                    ctl->SetLayoutHorizontal();
                else
                    ctl->SetLayoutVertical();
            }
    }
    for (Transform* c : t->children()) ControlPass(c, horizontal);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    root->ForceUpdateRectTransforms();
    InputPass(root, true);
    ControlPass(root, true);
    InputPass(root, false);
    ControlPass(root, false);
}

}  // namespace engine::ui
