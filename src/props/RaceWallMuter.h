#pragma once
// The race wall's mute toggle: a press flips it in every room copy (each shows its off icon) and tells the
// wall managers. While the finger is over it the touch dispatcher offers no long tap.
//   { "type": "RaceWallMuter", "offIcon": 15040 }   (beside a collider)
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace nookery {

class RaceWallMuter : public engine::Behaviour,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler {
    ENGINE_OBJECT(RaceWallMuter, engine::Behaviour)
public:
    bool muted = false;
    engine::Ref<engine::GameObject> offIcon;
    template <class V>
    void Fields(V& v) {
        v("muted", muted);
        v("offIcon", offIcon);
    }

    bool mouseEnteredObject = false;

    // For the wall managers, with the new value.
    static engine::Event<bool>& OnMuteChange();
    // For the other toggles, with the new value and the toggle that was pressed.
    static engine::Event<bool, RaceWallMuter*>& OnMuteChangeInternal();

    void MuteChangedInternal(bool isMuted, RaceWallMuter* caller);

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowOffIcon();
    int token_ = 0;
};

}  // namespace nookery
