/*
 * Resolves a class name through the type registry and asks the running panel manager for the
 * panel. Finding gives null silently; showing logs a missing manager or class, and the manager
 * logs a missing panel.
 */
#include "src/shell/ui/panels/PanelByName.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/panels/PanelManager.h"

namespace nookery {

Panel* FindPanelNamed(const std::string& className) {
    PanelManager* pm = PanelManager::IfAvailable();
    const engine::TypeInfo* type = engine::TypeRegistry::Find(className);
    if (!pm || !type) return nullptr;
    // The manager may return a component that merely sits beside a panel; the cast makes that
    // null.
    return dynamic_cast<Panel*>(pm->GetPanel(*type));
}

Panel* ShowPanelNamed(const std::string& className) {
    PanelManager* pm = PanelManager::IfAvailable();
    if (!pm) {
        engine::Log::Error("Panels: no panel manager to show {}", className);
        return nullptr;
    }
    const engine::TypeInfo* type = engine::TypeRegistry::Find(className);
    if (!type) {
        engine::Log::Error("Panels: there is no panel class {}", className);
        return nullptr;
    }
    return pm->ShowPanel(*type);
}

}  // namespace nookery
