/*
 * Connects touches on a roster entry to the traversal manager and the panel. InitializeButton
 * binds an entry and sets its look; after that CharacterInRoom and ButtonWithinViewpointBounds
 * decide whether a tap or a drag is accepted. A tap spawns through the manager and hides the
 * panel, while a drag just asks the panel to track this button. The pointer events share dragged_:
 * pointer down clears it, begin drag sets it and the click handler reads it.
 */
#include "src/characters/CharacterTraversalButton.h"

#include "engine/art/Sprite.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "src/characters/CharacterTraversalManager.h"
#include "src/characters/CharacterTraversalPanel.h"
#include "src/shell/ui/buttons/Touchable.h"
#include "src/shell/ui/panels/PanelManager.h"

namespace nookery {
ENGINE_REGISTER(CharacterTraversalButton)
ENGINE_METHOD(CharacterTraversalButton, CharacterTraversalButtonOnClick)
ENGINE_METHOD(CharacterTraversalButton, CaracterTraversalButtonOnPointerDown)
ENGINE_METHOD(CharacterTraversalButton, CharacterTraversalButtonOnBeginDrag)
ENGINE_METHOD(CharacterTraversalButton, CharacterTraversalButtonOnFinishDrag)
ENGINE_METHOD(CharacterTraversalButton, CharacterTraversalButtonOnPointerUp)

void CharacterTraversalButton::Awake() {
    // Keeps the untinted colour, which RefreshButtonActive puts back once the character is out of
    // the room.
    if (characterIcon) defaultCharacterIconColor = characterIcon->color;
}

CharacterTraversalPanel* CharacterTraversalButton::Panel() const {
    return GetComponentInParent<CharacterTraversalPanel>(true);
}

// True makes the button refuse taps and drags. Without a manager the answer is false, so the click
// handler has to test Available itself.
bool CharacterTraversalButton::CharacterInRoom() const {
    if (!characterData) return true;  // no entry: nothing to bring in
    return CharacterTraversalManager::Available() &&
           CharacterTraversalManager::Instance()->IsCharacterAlreadyInRoom(characterData->CharacterName);
}

HeroCharacterID CharacterTraversalButton::GetCurrentCharacter() const {
    // Bunno is also the answer for a button without an entry; check GetCharacterData first where
    // the difference matters.
    return characterData ? characterData->CharacterName : HeroCharacterID::Bunno;
}

void CharacterTraversalButton::InitializeButton(CharacterData* charactersData) {
    if (!charactersData || !charactersData->IsValid()) {
        // Forgets the previous entry too, so a hidden button no longer matches a search by
        // character.
        characterData = nullptr;
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    characterData = charactersData;
    // The catalogue has every sprite at hand, so the portrait is there at once.
    if (characterIcon) characterIcon->sprite = engine::Sprite::Find(charactersData->CharacterUIImage_AssetReference.key);
    if (characterBackgroundCircle) {
        const std::string& circle = charactersData->CharacterUIBackgroundCircle_AssetReference.key;
        characterBackgroundCircle->sprite = circle.empty() ? nullptr : engine::Sprite::Find(circle);
    }
    // No particles on binding: isButtonActive still describes whatever entry the button held
    // before.
    RefreshButtonActive(false);
}

bool CharacterTraversalButton::ButtonWithinViewpointBounds() const {
    CharacterTraversalPanel* panel = Panel();
    engine::ui::ScrollRect* scroll = panel ? panel->ScrollRect() : nullptr;
    if (!scroll) return false;
    auto* view = scroll->GetComponent<engine::ui::RectTransform>();
    auto* own = GetComponent<engine::ui::RectTransform>();
    if (!view || !own) return false;
    engine::Rect band = engine::ui::RectTransformUtility::ScreenRect(view, nullptr);
    engine::Rect me = engine::ui::RectTransformUtility::ScreenRect(own, nullptr);
    float y = me.center().y;
    // Only the centre counts, and the edges are excluded: in a band from 100 to 500 a centre at
    // 101 is in view, even with the lower part of the button cut off, while one at 100 is not.
    return y > band.yMin() && y < band.yMax();
}

void CharacterTraversalButton::RefreshButtonRaycastable() {
    bool inView = ButtonWithinViewpointBounds();
    for (Touchable* t : GetComponentsInChildren<Touchable>(true)) t->raycastTarget = inView;
}

void CharacterTraversalButton::RefreshButtonActive(bool withParticles) {
    // The old state is kept so that a refresh which finds the same presence plays no particles.
    bool wasActive = isButtonActive;
    bool inRoom = CharacterInRoom();
    isButtonActive = !inRoom;
    if (characterIcon) characterIcon->color = inRoom ? InactiveButtonColor : defaultCharacterIconColor;
    if (withParticles && CharacterReturnedToButtonParticles && gameObject()->activeInHierarchy() &&
        wasActive != isButtonActive && ButtonWithinViewpointBounds()) {
        CharacterReturnedToButtonParticles->Stop();
        CharacterReturnedToButtonParticles->Play();
    }
    // Done at each refresh, because scrolling moves the button in and out of the band without
    // changing its state.
    RefreshButtonRaycastable();
}

void CharacterTraversalButton::OnPointerClick(engine::ui::PointerEventData& e) {
    if (e.dragging || dragged_) return;
    CharacterTraversalButtonOnClick();
}

void CharacterTraversalButton::CharacterTraversalButtonOnClick() {
    // Checked here and not in OnPointerClick, since the panel's PressFirstButtonForFTU calls this
    // method directly.
    if (CharacterInRoom() || !ButtonWithinViewpointBounds()) return;
    if (!CharacterTraversalManager::Available()) return;
    CharacterTraversalManager::Instance()->SpawnCharacterInMiddleOfRoom(characterData.get());
    if (PanelManager::Available()) PanelManager::Instance()->HidePanel<CharacterTraversalPanel>();
}

void CharacterTraversalButton::CaracterTraversalButtonOnPointerDown() {
    dragged_ = false;
    if (CharacterInRoom()) return;
    if (pushButton && pushButton->buttonAnimator) pushButton->buttonAnimator->SetTrigger("StartedDrag");
}

void CharacterTraversalButton::CharacterTraversalButtonOnBeginDrag() {
    // Set before the checks below, so that a refused drag does not end as a tap either.
    dragged_ = true;
    if (CharacterInRoom() || !ButtonWithinViewpointBounds()) return;
    if (pushButton) pushButton->SetInteractable(false);
    if (CharacterTraversalPanel* panel = Panel()) panel->StartTrackingButton(this);
}

void CharacterTraversalButton::CharacterTraversalButtonOnFinishDrag() {
    if (CharacterTraversalPanel* panel = Panel()) panel->StopTrackingButton();
}

void CharacterTraversalButton::CharacterTraversalButtonOnPointerUp() {
    if (pushButton) {
        // Runs without asking CharacterInRoom: a drag out of the roster brings the character in
        // before the finger lifts, and a check here would then leave the button disabled.
        pushButton->SetInteractable(true);
        if (pushButton->buttonAnimator) pushButton->buttonAnimator->SetTrigger("FinishedDrag");
    }
}

}  // namespace nookery
