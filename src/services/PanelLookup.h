#pragma once
// The panel of a type, for the subsystems that look their panels up: the first loaded object carrying it,
// inactive ones included (panels are shown and hidden, never made on demand).
#include "engine/object/World.h"

namespace nookery {

template <class T>
T* FindPanel() {
    return engine::FindObjectOfType<T>(true);
}

// Active in the hierarchy and enabled: the panel is showing.
template <class T>
bool PanelShowing() {
    T* p = FindPanel<T>();
    return p && p->isActiveAndEnabled();
}

}  // namespace nookery
