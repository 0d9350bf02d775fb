/*
 * Binds the roster's entries to a fixed set of buttons and turns a drag that leaves the panel into
 * a character under the finger. Each show hooks up scrolling and initialises the buttons from the
 * manager's current order. Scrolling then refreshes them, since their position decides whether
 * they take touches. When the pointer leaves, trackedButton says which character to spawn, and the
 * panel hides.
 */
#include "src/characters/CharacterTraversalPanel.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "src/characters/CharacterTraversalManager.h"
#include "src/core/QFAudioManager.h"

namespace nookery {
ENGINE_REGISTER(CharacterTraversalPanel)
ENGINE_METHOD(CharacterTraversalPanel, PressFirstButtonForFTU)
ENGINE_METHOD(CharacterTraversalPanel, PlayHideSound)
ENGINE_METHOD(CharacterTraversalPanel, ResetScroll)

engine::ui::ScrollRect* CharacterTraversalPanel::ScrollRect() {
    // Looked up once and kept, as each button asks for it whenever it checks its position.
    if (!scrollRect) scrollRect = GetComponentInChildren<engine::ui::ScrollRect>(true);
    return scrollRect.get();
}

void CharacterTraversalPanel::OnShow() {
    Panel::OnShow();
    if (engine::ui::ScrollRect* scroll = ScrollRect()) {
        // OnShow runs at each opening; without the removal the handler would be added again every
        // time. This clears listeners added elsewhere as well.
        scroll->onValueChanged.RemoveAllListeners();
        scroll->onValueChanged.AddListener(this, &CharacterTraversalPanel::OnScrollValueChanged);
    }
    if (CharacterTraversalManager::Available())
        InitializeAllButtons(CharacterTraversalManager::Instance()->GetAllCharacterDatas());
}

void CharacterTraversalPanel::OnHide() {
    ResetScroll();
    Panel::OnHide();
}

void CharacterTraversalPanel::InitializeAllButtons(const std::vector<engine::AssetRef<CharacterData>>& datas) {
    // Bad entries are left out, so the buttons show the usable ones without gaps.
    size_t next = 0;
    // With entries A, bad, C, D and five buttons, the first three show A, C and D, and the loop
    // below hides the last two. Usable entries beyond the number of buttons are not shown.
    for (auto& d : datas) {
        if (!d || !d->IsValid()) continue;
        if (next >= characterTraversalButtons.size()) break;
        if (auto& b = characterTraversalButtons[next++]) b->InitializeButton(d.get());
    }
    for (; next < characterTraversalButtons.size(); ++next)
        if (auto& b = characterTraversalButtons[next]) b->InitializeButton(nullptr);
}

void CharacterTraversalPanel::ResetScroll() {
    engine::ui::ScrollRect* scroll = ScrollRect();
    if (!scroll || !scroll->content) return;
    engine::Vector2 p = scroll->content->anchoredPosition();
    // Only the vertical offset is reset; the horizontal one is kept.
    scroll->content->SetAnchoredPosition({p.x, 0});
}

// Scrolling passes false, so a button moving into view does not set off its particles.
void CharacterTraversalPanel::OnScrollValueChanged(engine::Vector2) { RefreshAllButtonRaycasts(false); }

void CharacterTraversalPanel::RefreshAllButtonRaycasts(bool withParticles) { RefreshAllButtons(withParticles); }

void CharacterTraversalPanel::RefreshAllButtons(bool withParticles) {
    for (auto& b : characterTraversalButtons)
        if (b && b->GetCharacterData()) b->RefreshButtonActive(withParticles);
}

void CharacterTraversalPanel::RefreshCharacterTraversalButton(HeroCharacterID character) {
    if (CharacterTraversalButton* b = GetCharacterTraversalButton(character)) b->RefreshButtonActive(false);
}

CharacterTraversalButton* CharacterTraversalPanel::GetCharacterTraversalButton(HeroCharacterID character) {
    for (auto& b : characterTraversalButtons)
        if (b && b->GetCharacterData() && b->GetCurrentCharacter() == character) return b.get();
    return nullptr;
}

void CharacterTraversalPanel::PressFirstButtonForFTU() {
    for (auto& b : characterTraversalButtons)
        if (b && b->GetCharacterData()) {
            // Takes the same path as a tap, so it does nothing if that character is in the room or
            // the button is out of view; no other button is tried.
            b->CharacterTraversalButtonOnClick();
            return;
        }
}

void CharacterTraversalPanel::PlayHideSound() {
    if (!hidePanelSoundName.empty()) Quillforge::QFAudioManager::Play(hidePanelSoundName, hidePanelAudioBank);
}

void CharacterTraversalPanel::OnPointerExit(engine::ui::PointerEventData&) {
    // Leaving the panel without a tracked button, or with one outside the visible band, brings
    // nobody in.
    if (!trackedButton || !trackedButton->ButtonWithinViewpointBounds()) return;
    CharacterTraversalButton* button = trackedButton.get();
    if (CharacterTraversalManager::Available())
        CharacterTraversalManager::Instance()->SpawnCharacterOnCursor(button->GetCharacterData());
    // The spawn has already rebuilt the list of characters present, so this refresh tints the
    // button at once.
    RefreshCharacterTraversalButton(button->GetCurrentCharacter());
    // Cleared so that another exit during the same touch does not spawn the character again.
    trackedButton = nullptr;
    Hide();
}

}  // namespace nookery
