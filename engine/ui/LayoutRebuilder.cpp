#include "engine/ui/LayoutRebuilder.h"

#include "engine/object/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

bool Usable(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

// Children before parents.
void InputPass(Transform* t, bool horizontal) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (Transform* c : t->children()) InputPass(c, horizontal);
    for (Component* c : t->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c);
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
    if (dynamic_cast<RectTransform*>(t)) {
        auto comps = t->gameObject()->components();
        for (int selfPass = 1; selfPass >= 0; --selfPass)
            for (Component* c : comps) {
                auto* ctl = dynamic_cast<ILayoutController*>(c);
                if (!ctl || !Usable(c)) continue;
                if ((dynamic_cast<ILayoutSelfController*>(c) != nullptr) != (selfPass == 1)) continue;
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
