#pragma once
// One round button of the roster: a character's portrait on its circle. A tap brings the character to the
// middle of the screen; a drag out of the roster brings it under the finger (the panel does that when the
// finger leaves it). While the character is in the room the portrait is tinted and the button refuses both.
// A button scrolled out of the roster's visible band takes no touches.
//   { "type": "CharacterTraversalButton", "characterIcon": "#7101/Image", "characterBackgroundCircle":
//     "#7100/Image", "pushButton": "#7100/PushButton", "InactiveButtonColor": "#FFFFFF66",
//     "CharacterReturnedToButtonParticles": "#7102/ParticleSystem" }
#include "engine/base/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "src/characters/CharacterData.h"
#include "src/characters/CharacterTypes.h"
#include "src/shell/ui/buttons/PushButton.h"

namespace nookery {

class CharacterTraversalPanel;

class CharacterTraversalButton : public engine::Behaviour,
                                 public engine::ui::IPointerDownHandler,
                                 public engine::ui::IPointerUpHandler,
                                 public engine::ui::IPointerClickHandler,
                                 public engine::ui::IBeginDragHandler,
                                 public engine::ui::IEndDragHandler {
    ENGINE_OBJECT(CharacterTraversalButton, engine::Behaviour)
public:
    engine::Ref<engine::ui::Image> characterIcon;
    engine::Ref<engine::ui::Image> characterBackgroundCircle;
    engine::Ref<PushButton> pushButton;
    engine::Color InactiveButtonColor{1, 1, 1, 0.4f};
    engine::Ref<engine::ParticleSystem> CharacterReturnedToButtonParticles;
    template <class V>
    void Fields(V& v) {
        v("characterIcon", characterIcon);
        v("characterBackgroundCircle", characterBackgroundCircle);
        v("pushButton", pushButton);
        v("InactiveButtonColor", InactiveButtonColor);
        v("CharacterReturnedToButtonParticles", CharacterReturnedToButtonParticles);
    }

    bool isButtonActive = false;  // the character is not in the room
    engine::Ref<CharacterData> characterData;
    engine::Color defaultCharacterIconColor = engine::Color::white();

    void Awake() override;
    // Takes a roster entry: at every show, so a reordered roster shows in its new order. A bad entry hides
    // the button.
    void InitializeButton(CharacterData* charactersData);
    void RefreshButtonActive(bool withParticles);
    // The button's centre lies inside the roster's visible band.
    bool ButtonWithinViewpointBounds() const;
    void RefreshButtonRaycastable();
    CharacterData* GetCharacterData() const { return characterData.get(); }
    HeroCharacterID GetCurrentCharacter() const;

    void CharacterTraversalButtonOnClick();
    void CaracterTraversalButtonOnPointerDown();
    void CharacterTraversalButtonOnBeginDrag();
    void CharacterTraversalButtonOnFinishDrag();
    void CharacterTraversalButtonOnPointerUp();

    void OnPointerDown(engine::ui::PointerEventData&) override { CaracterTraversalButtonOnPointerDown(); }
    void OnPointerUp(engine::ui::PointerEventData&) override { CharacterTraversalButtonOnPointerUp(); }
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData&) override { CharacterTraversalButtonOnBeginDrag(); }
    void OnEndDrag(engine::ui::PointerEventData&) override { CharacterTraversalButtonOnFinishDrag(); }

private:
    CharacterTraversalPanel* Panel() const;
    bool CharacterInRoom() const;
    bool dragged_ = false;  // this press became a drag, so its release is no tap
};

}  // namespace nookery
