#pragma once
// The delivery of a collected photo: a door opens on a box in the room's colours, the box opens on the
// photo, and the photo flies to the album. The minigame is paused meanwhile, so the panel's animator and the
// flight run on unscaled time, and so does the wait for the tap hint over the door. While it shows, touches
// belong to it, not to the room or the minigame's pieces.
//   { "type": "BoxDeliveryPanel", "polaroidImage": "#8402/Image", "albumButton": "#8410/RectTransform", ... }
// Its animation raises SetCanOpenDoor, SetCanOpenBox and SetCanClosePolaroid; its triggers are "Door",
// "Open" and "Close" (the hide).
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/art/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/i18n/Localize.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class BoxDeliveryPanel : public Panel {
    ENGINE_OBJECT(BoxDeliveryPanel, Panel)
public:
    static constexpr const char* kPickupBank = "CharacterInteraction_AudioBank";

    engine::Ref<engine::ui::Image> boxLidImage, boxImage, boxLidImage2, boxImage2;
    engine::Ref<engine::ui::Image> polaroidImage, pawPrintImage;
    engine::Ref<engine::ui::Text> countText;
    engine::Ref<engine::Localize> nameText;
    engine::Ref<engine::Transform> handPosition;
    float handDelay = 2.0f;
    engine::Ref<engine::ui::RectTransform> albumButton;
    std::shared_ptr<engine::AudioClip> deliverySound;
    template <class V>
    void Fields(V& v) {
        v("boxLidImage", boxLidImage);
        v("boxImage", boxImage);
        v("boxLidImage2", boxLidImage2);
        v("boxImage2", boxImage2);
        v("polaroidImage", polaroidImage);
        v("pawPrintImage", pawPrintImage);
        v("countText", countText);
        v("nameText", nameText);
        v("handPosition", handPosition);
        v("handDelay", handDelay);
        v("albumButton", albumButton);
        v("deliverySound", deliverySound);
    }

    // Run time.
    engine::Ref<engine::Animator> animator;
    float time = 0;
    bool canOpenDoor = false, canOpenBox = false, closePolaroid = false, shownHand = false;
    bool exitAfterShow = false, collectedAllPolaroids = false;

    void Show(bool exiting, engine::Sprite* photo);
    using Panel::Show;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

    // Animation events.
    void SetCanOpenDoor();
    void SetCanOpenBox();
    void SetCanClosePolaroid();
    // Taps.
    void OpenDoor();
    void OpenBox();
    void ClosePolaroid();

    // The pick-up sound of a room's character, or "" for none.
    static const char* PickupSound(int room);
};

}  // namespace nookery
