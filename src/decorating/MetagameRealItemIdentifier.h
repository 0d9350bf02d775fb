#pragma once
// The marker on every placed decor item's real version: the item's id (its asset's playerPrefID).
#include <string>

#include "engine/object/Behaviour.h"

namespace nookery {

class MetagameRealItemIdentifier : public engine::Behaviour {
    ENGINE_OBJECT(MetagameRealItemIdentifier, engine::Behaviour)
public:
    std::string PlayerPrefID;
    template <class V>
    void Fields(V& v) {
        v("PlayerPrefID", PlayerPrefID);
    }
};

}  // namespace nookery
