// The system panels that take every touch while they show.
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/ui/panels/DebugPanel.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/shell/ui/panels/PrivacyPolicyAgreePanel.h"
#include "src/shell/ui/panels/SettingsPanel.h"

namespace nookery {

ENGINE_REGISTER(SettingsPanel)
ENGINE_REGISTER(ParentGatePanel)
ENGINE_REGISTER(PrivacyPolicyAgreePanel)
ENGINE_REGISTER(DebugPanel)

}  // namespace nookery
