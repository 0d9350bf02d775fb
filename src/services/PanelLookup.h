#pragma once
// The panel of a type for the subsystems that look their panels up: the panel manager's, or, while there
// is no panel manager (scenes without the interface canvas), the first loaded object carrying it, inactive
// ones included.
#include "engine/object/World.h"
#include "src/shell/ui/panels/PanelManager.h"

namespace nookery {

template <class T>
T* FindPanel() {
    if (PanelManager::Available()) return PanelManager::Instance()->GetPanel<T>();
    return engine::FindObjectOfType<T>(true);
}

// Active in the hierarchy and enabled: the panel is showing.
template <class T>
bool PanelShowing() {
    T* p = FindPanel<T>();
    return p && p->isActiveAndEnabled();
}

}  // namespace nookery
