#pragma once
// Shows a panel by its class name, for panels of other parts of the game that this part does not include
// (the challenge reset, the all-photos panel). Logs and returns null when there is no panel manager, no
// such class, or no such panel under the manager.
#include <string>

#include "src/shell/ui/panels/Panel.h"

namespace nookery {

Panel* ShowPanelNamed(const std::string& className);
// The loaded panel of that class name, or null.
Panel* FindPanelNamed(const std::string& className);

}  // namespace nookery
