/*
 * Carries out the settings buttons, mostly by handing the work to others: sound and music to the
 * overworld or the audio manager, links to the parent gate, pickers and confirmations to other
 * panels. The panel keeps no copy of the switches; RefreshUI reads them back from the audio
 * manager after each change and on show. Managers and optional objects are looked up when needed
 * and skipped when absent.
 */
#include "src/shell/ui/panels/SettingsPanel.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "src/core/QFAudioManager.h"
#include "src/services/backend/QFNetAnalytics.h"
#include "src/shell/rooms/OverworldManager.h"
#include "src/shell/ui/panels/LanguageModalPanel.h"
#include "src/shell/ui/panels/PanelByName.h"
#include "src/shell/ui/panels/PanelManager.h"
#include "src/shell/ui/panels/ParentGatePanel.h"
#include "src/shell/ui/panels/WebPageSettings.h"
#include "src/tutorials/FTUController.h"

namespace nookery {

// Buttons find these operations by name, so renaming one also means changing the data that binds
// to it.
ENGINE_REGISTER(SettingsPanel)
ENGINE_METHOD(SettingsPanel, MusicButtonPressed)
ENGINE_METHOD(SettingsPanel, SoundButtonPressed)
ENGINE_METHOD(SettingsPanel, LanguageButtonPressed)
ENGINE_METHOD(SettingsPanel, PrivacyPolicyButtonPressed)
ENGINE_METHOD(SettingsPanel, TermsOfServiceButtonPressed)
ENGINE_METHOD(SettingsPanel, PlayerResetChallengesButtonPressed)
ENGINE_METHOD(SettingsPanel, ResetChallengesButtonPressed)
ENGINE_METHOD(SettingsPanel, SkipFTUButtonPressed)
ENGINE_METHOD(SettingsPanel, DebugButtonPressed)
ENGINE_METHOD(SettingsPanel, UpdateBottomRowSpacing)
ENGINE_METHOD(SettingsPanel, RefreshUI)

void SettingsPanel::MusicButtonPressed() {
    // The overworld handles the switch when there is one. Without it the setting is flipped here:
    // music on becomes off, and RefreshUI then shows the cross.
    if (OverworldManager* o = OverworldManager::IfAvailable()) o->MusicButtonPressed();
    else Quillforge::QFAudioManager::SetMusicEnabled(!Quillforge::QFAudioManager::MusicEnabled());
    RefreshUI();
}

void SettingsPanel::SoundButtonPressed() {
    if (OverworldManager* o = OverworldManager::IfAvailable()) o->SoundButtonPressed();
    else Quillforge::QFAudioManager::SetSoundEffectsEnabled(!Quillforge::QFAudioManager::SoundEffectsEnabled());
    RefreshUI();
}

void SettingsPanel::LanguageButtonPressed() {
    if (PanelManager* pm = PanelManager::IfAvailable()) pm->ShowPanel<LanguageModalPanel>();
}

void SettingsPanel::PrivacyPolicyButtonPressed() {
    ParentGatePanel::Request(ParentGatePanel::Destination::URL, WebPageSettings::Get().privacyPolicy);
}
void SettingsPanel::TermsOfServiceButtonPressed() {
    ParentGatePanel::Request(ParentGatePanel::Destination::URL, WebPageSettings::Get().termsOfService);
}

// Opens the confirmation panel by name; the reset itself is ResetChallengesButtonPressed.
void SettingsPanel::PlayerResetChallengesButtonPressed() { ShowPanelNamed("ResetChallengesModalPanel"); }

void SettingsPanel::ResetChallengesButtonPressed() {
    // The challenge manager belongs to the minigame frame; it is reached by name.
    engine::Component* manager = nullptr;
    engine::World::Get().ForEachGameObject(false, [&](engine::GameObject* g) {
        // Returning true continues the search, so it stops at the first object that has the
        // component and manager keeps that one. If none has it, manager ends as null.
        manager = g->GetComponent(std::string_view("ChallengeManager"));
        return manager == nullptr;
    });
    // The null test comes first because Invoke takes a reference. A manager without that method
    // logs the same error.
    if (!manager || !engine::MethodRegistry::Invoke(*manager, "ResetAllChallenges"))
        engine::Log::Error(this, "there is no challenge manager to reset");
}

void SettingsPanel::SkipFTUButtonPressed() {
    if (FTUController* f = FTUController::IfAvailable()) f->SkipCurrentFTU();
}

void SettingsPanel::DebugButtonPressed() {
    if (engine::GameObject* o = debugOverlayObject.get()) o->SetActive(true);
    engine::ui::Text* t = graphicsText.get();
    // The overlay is already on by now; only the report needs the text, so no probe is made
    // without it.
    if (!t) return;
    // What the renderer can do here: its back end, and whether it can draw into a texture.
    engine::RenderService& rs = engine::RenderService::Get();
    engine::RenderTexture* probe = engine::RenderTexture::Create(4, 4, "GraphicsProbe");
    // A texture id of 0 counts as no support. The result is taken before the probe is destroyed,
    // and the 4 by 4 texture exists just for this test.
    bool textures = probe->textureId() != 0;
    engine::DestroyImmediate(probe);
    t->text = "Renderer " + rs.backend().name() + "\nRenderTexture " + (textures ? "True" : "False") + "\n";
}

void SettingsPanel::UpdateBottomRowSpacing(float spacing) {
    if (engine::ui::HorizontalLayoutGroup* l = bottomRowLayout.get()) l->spacing = spacing;
}

void SettingsPanel::RefreshUI() {
    // Tick and cross are always set as opposites, so with sound on and music off the sound tick
    // and the music cross show.
    bool sound = Quillforge::QFAudioManager::SoundEffectsEnabled(), music = Quillforge::QFAudioManager::MusicEnabled();
    if (auto* o = soundTick.get()) o->SetActive(sound);
    if (auto* o = soundCross.get()) o->SetActive(!sound);
    if (auto* o = musicTick.get()) o->SetActive(music);
    if (auto* o = musicCross.get()) o->SetActive(!music);
}

void SettingsPanel::OnShow() {
    // Puts the layout back to its default on each show: milestone text hidden, privacy button
    // visible, bottom row at its default spacing.
    if (auto* t = currentMilestoneText.get()) t->gameObject()->SetActive(false);
    if (auto* b = privacyPolicyButton.get()) b->gameObject()->SetActive(true);
    UpdateBottomRowSpacing(bottomRowSpacing_Default);
    DisableUIPanel::OnShow();
    if (auto* v = versionNumber.get()) v->text = "v" + engine::Application::version();
    // The switches can change while the panel is hidden, so the marks are read afresh.
    RefreshUI();
    Quillforge::QFNetAnalytics::ReportEventLegacy("open_settings");
}

void SettingsPanel::OnHide() {
    DisableUIPanel::OnHide();
    // Debug tools switched on during a visit do not carry over to the next one.
    if (auto* d = debugObject.get()) d->SetActive(false);
}

}  // namespace nookery
