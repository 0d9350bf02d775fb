#pragma once
// The privacy-consent screen. While its object is active, touches belong to it, not to the room.
//   { "type": "PrivacyPolicyAgreePanel" }
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class PrivacyPolicyAgreePanel : public Panel {
    ENGINE_OBJECT(PrivacyPolicyAgreePanel, Panel)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace nookery
