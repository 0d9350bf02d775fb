#include "src/shell/ui/panels/PanelInputLock.h"

namespace nookery {

void LockRoomCamera(bool) {}

}  // namespace nookery
