// The two heads-up displays.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "src/decorating/MetaGameItemManager.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/ui/hud/OverworldHUDPanel.h"
#include "src/shell/ui/hud/RoomHUDPanel.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/shell/ui/panels/PrivacyPolicyAgreePanel.h"
#include "src/tutorials/FTUController.h"

namespace nookery {

ENGINE_REGISTER(OverworldHUDPanel)
ENGINE_METHOD(OverworldHUDPanel, TheatreButtonPressed)
ENGINE_METHOD(OverworldHUDPanel, PhotoAlbumButtonPressed)
ENGINE_METHOD(OverworldHUDPanel, TasksButton)
ENGINE_METHOD(OverworldHUDPanel, OverworldButtonPressed)
ENGINE_METHOD(OverworldHUDPanel, ResetFTUsButtonPressed)
ENGINE_REGISTER(RoomHUDPanel)
ENGINE_METHOD(RoomHUDPanel, OverworldButtonPressed)
ENGINE_METHOD(RoomHUDPanel, PhotoAlbumButtonPressed)
ENGINE_METHOD(RoomHUDPanel, MetagameObjectPlacementPanelPressed)
ENGINE_METHOD(RoomHUDPanel, MetagameFinishedEditModeButtonPressed)
ENGINE_METHOD(RoomHUDPanel, MetagameDeleteObjectOnMouseUpCalled)

namespace {
constexpr const char* kRoster = "CharacterTraversalPanel";

// Panels of other subsystems, by their registered class name, so the HUD needs none of their headers.
Panel* PanelOf(const char* className) {
    // Each step may come up empty: no panel manager, a name that is not registered, or no such
    // panel. All give null, so a misspelt class name shows only at run time.
    if (!PanelManager::Available()) return nullptr;
    const engine::TypeInfo* type = engine::TypeRegistry::Find(className);
    return type ? dynamic_cast<Panel*>(PanelManager::Instance()->GetPanel(*type)) : nullptr;
}

void ShowPanelOf(const char* className) {
    if (Panel* p = PanelOf(className))
        p->Show();
    else
        engine::Log::Warning(std::string("HUD: no ") + className + " in the interface");
}

void HidePanelOf(const char* className) {
    // Unlike ShowPanelOf, a missing panel passes silently here, because there is then nothing to
    // hide. A panel that is not being presented is left alone.
    if (Panel* p = PanelOf(className); p && p->isBeingPresented) p->Hide();
}

// Shared by both displays. With 3 of 12 challenges complete the text reads "3/12"; without a text
// or a challenge manager nothing is touched. The animator is searched for from the text upwards,
// and the count is written even when there is none.
void WritePhotoCount(engine::ui::Text* text, bool popUp) {
    auto* challenges = ChallengeManager::IfAvailable();
    if (!text || !challenges) return;
    text->SetText(std::to_string(challenges->GetTotalCompletedChallenges()) + "/" +
                  std::to_string(challenges->GetTotalChallengesCount()));
    if (!popUp) return;
    if (auto* anim = text->gameObject()->GetComponentInParent<engine::Animator>()) anim->SetTrigger("PopUp");
}

void SwitchToOverworld() {
    // The display is changed before the scene switch is asked for. Each step is skipped on its own
    // if its manager is absent.
    if (PanelManager::Available()) PanelManager::Instance()->ShowPanel<OverworldHUDPanel>();
    if (RoomManager* rooms = RoomManager::IfAvailable()) rooms->SwitchScene(RoomNames::Overworld);
}
}  // namespace

// ---- Overworld ----

void OverworldHUDPanel::OnShow() {
    SetButtonsActive();
    // The count and its pop wait a second after showing, whereas OnResume updates them at once.
    StartRoutine(CountAfterASecond());
}

engine::Routine OverworldHUDPanel::CountAfterASecond() {
    co_await engine::Seconds(1.0f);
    SetPhotoCount(true);
}

void OverworldHUDPanel::OnResume() {
    SetButtonsActive();
    SetPhotoCount(true);
}

void OverworldHUDPanel::SetButtonsActive() {
    // Held back only while a beginner tutorial is there to hand them out.
    if (auto* ftu = FTUController::IfAvailable();
        ftu && ftu->GetFTU(FTUType::Beginner) && !ftu->GetIsFTUComplete(FTUType::Beginner))
        return;
    // Reached when there is no tutorial controller, no beginner tutorial, or a completed one. The
    // early return above changes nothing, so the buttons then keep whatever state they had.
    for (PushButton* b : {theatreButton.get(), photoAlbumButton.get(), tasksButton.get()}) {
        if (!b) continue;
        b->SetEnabled(true);
        // Only the alpha is restored; the tint stays as it was.
        if (auto* g = b->gameObject()->GetComponent<engine::ui::Graphic>()) g->color.a = 1.0f;
    }
}

void OverworldHUDPanel::SetPhotoCount(bool popUp) { WritePhotoCount(photoAlbumText.get(), popUp); }

// The theatre talks to the network: without a grown-up's stored consent it goes through the gate first.
void OverworldHUDPanel::TheatreButtonPressed() { PrivacyPolicyAgreePanel::OpenTheatre(); }
void OverworldHUDPanel::PhotoAlbumButtonPressed() { ShowPanelOf("PhotoAlbumPanel"); }
void OverworldHUDPanel::TasksButton() { ShowPanelOf("UnlockContentTaskPanel"); }

void OverworldHUDPanel::OverworldButtonPressed() {
    engine::Log::Info("Overworld button pressed - hiding some panels?");
    // The room display and the roster are put away before the overworld display is shown.
    if (PanelManager::Available()) PanelManager::Instance()->HidePanel<RoomHUDPanel>();
    HidePanelOf(kRoster);
    SwitchToOverworld();
}

void OverworldHUDPanel::ResetFTUsButtonPressed() {
    if (auto* ftu = FTUController::IfAvailable()) ftu->ResetAllFTUSaveStates();
}

void OverworldHUDPanel::TogglePrivacyPolicyButton(bool on) {
    if (privacyPolicyButton) privacyPolicyButton->gameObject()->SetActive(on);
}

// This switches the whole object, while SetButtonsActive only enables the button component. A
// tasks button switched off here therefore stays hidden until it is switched on here again.
void OverworldHUDPanel::ToggleTasksButton(bool on) {
    if (tasksButton) tasksButton->gameObject()->SetActive(on);
}

// The button is found by its registered class name and remembered, so the tree is walked only
// while the reference is empty. The result is null if the class is not registered or no object
// carries it, and the next call then searches again.
engine::GameObject* OverworldHUDPanel::PhotoBoothButton() {
    if (!photoBoothButton_) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find("PhotoBoothButton");
        if (type)
            gameObject()->VisitTree(true, [&](const engine::GameObject* g) {
                // The visitor hands out const objects, but callers need one they can change.
                if (g->GetComponent(*type)) photoBoothButton_ = const_cast<engine::GameObject*>(g);
                return !photoBoothButton_;
            });
    }
    return photoBoothButton_.get();
}

// ---- Room ----

void RoomHUDPanel::OnShow() {
    // Called directly because SetPhotoCount refreshes the stars only when its argument is false,
    // and the call below passes true.
    SetupStarTracker();
    SetPhotoCount(true);
}

void RoomHUDPanel::SetPhotoCount(bool popUp) {
    WritePhotoCount(photoAlbumText.get(), popUp);
    if (!popUp) SetupStarTracker();
}

void RoomHUDPanel::HideAll() {
    for (auto& s : stars)
        if (s) s->SetActive(false);
}

// Shows one star for each completed challenge of the current room, as far as there are stars.
// Without a challenge manager the stars stay as they were.
void RoomHUDPanel::SetupStarTracker() {
    auto* challenges = ChallengeManager::IfAvailable();
    if (!challenges) return;
    // The loop below only switches stars on, so those of the previous room must be cleared first.
    HideAll();
    RoomManager* rooms = RoomManager::IfAvailable();
    // The kitchen stands in when there is no room manager.
    RoomNames room = rooms ? rooms->GetRoom() : RoomNames::Kitchen;
    // The room's enum value is the index into starPaws, so that list must keep the order of
    // RoomNames. A room beyond its end leaves the sprites unchanged.
    size_t r = static_cast<size_t>(room);
    for (auto& s : stars)
        if (s && r < starPaws.size())
            if (auto* image = s->GetComponent<engine::ui::Image>()) image->sprite = starPaws[r];
    size_t next = 0;
    for (ChallengeAsset* asset : challenges->GetChallengesByRoom(room)) {
        if (next >= stars.size()) break;
        // Unfinished challenges are skipped without using up a star, so the row fills without
        // gaps: complete, incomplete, complete lights stars 0 and 1.
        if (!asset->GetChallenge()->IsChallengeComplete()) continue;
        if (stars[next]) stars[next]->SetActive(true);
        // Advances even past an empty slot, which then accounts for one completed challenge
        // without showing it.
        ++next;
    }
}

void RoomHUDPanel::OverworldButtonPressed() {
    if (PanelManager::Available()) PanelManager::Instance()->HidePanel<RoomHUDPanel>();
    HidePanelOf(kRoster);
    // The overworld display's own handler does not hide this panel; the rest of the sequence is
    // the same.
    HidePanelOf("RewardSequenceAnimationPanel");
    SwitchToOverworld();
}

void RoomHUDPanel::PhotoAlbumButtonPressed() { ShowPanelOf("PhotoAlbumPanel"); }

void RoomHUDPanel::MetagameObjectPlacementPanelPressed() {
    HideTraversalFeature();
    auto* ftu = FTUController::IfAvailable();
    // The panel opens directly without a tutorial controller, while a tutorial is running, or once
    // the Metagame tutorial is complete. Otherwise the press starts that tutorial instead, so one
    // is never started here over another.
    if (!ftu || ftu->isFTUActive() || ftu->GetIsFTUComplete(FTUType::Metagame))
        ShowPanelOf("MetagameObjectPlacementPanel");
    else
        ftu->StartFTU(FTUType::Metagame);
}

void RoomHUDPanel::MetagameFinishedEditModeButtonPressed() {
    HideTraversalFeature();
    HidePanelOf("MetagameObjectPlacementPanel");
}

void RoomHUDPanel::MetagameDeleteObjectOnMouseUpCalled() {
    // The item manager decides what is being held; without one the release does nothing.
    if (auto* items = MetaGameItemManager::IfAvailable()) items->DeleteHeldEditorObject();
}

}  // namespace nookery
