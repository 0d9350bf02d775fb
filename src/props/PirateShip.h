#pragma once
// A toy ship that sails its path once when tapped, with a toot; a tap during a trip does nothing. The tap
// comes from the camera's pointer events, so only the tapped copy sails. Without a sound it logs and stays.
//   { "type": "PirateShip", "walker": "#70/SplineWalker", "sound": "ShipHorn", "audioBankName": "Toys_SFX" }
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "src/props/SplineWalker.h"

namespace nookery {

class PirateShip : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(PirateShip, engine::Behaviour)
public:
    engine::Ref<SplineWalker> walker;  // the one on this object when unset
    std::string sound;
    std::string audioBankName;
    template <class V>
    void Fields(V& v) {
        v("walker", walker);
        v("sound", sound);
        v("audioBankName", audioBankName);
    }

    void Awake() override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    // Starts a trip with its sound unless one is under way.
    void Sail();

private:
    bool warned_ = false;
};

}  // namespace nookery
