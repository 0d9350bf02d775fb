/*
 * Flips the music and sound settings, and listens for scene loads between Awake and OnDestroy to
 * save preferences and the launch list once the overworld is loaded.
 */
#include "src/shell/rooms/OverworldManager.h"

#include "engine/reflect/FieldIO.h"
#include "engine/resources/AssetCache.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFPlayerPrefs.h"

namespace nookery {
ENGINE_REGISTER(OverworldManager)

using Quillforge::QFAudioManager;

void OverworldManager::Awake() {
    PersistentSingleton<OverworldManager>::Awake();
    engine::SceneManager::sceneLoaded.Add(this, &OverworldManager::OnSceneLoaded);
}

void OverworldManager::OnDestroy() {
    // Undoes the subscription made in Awake, with the same object and method, so that no later
    // scene load calls a manager that is gone.
    engine::SceneManager::sceneLoaded.Remove(this, &OverworldManager::OnSceneLoaded);
    PersistentSingleton<OverworldManager>::OnDestroy();
}

void OverworldManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    // The event reports other scenes too; the name check keeps their loads from writing the
    // preferences.
    if (!Available() || scene.name() != overworldScene) return;
    Quillforge::QFPlayerPrefs::Save();
    // The launch is over: the next one checks what this one read before it is asked for.
    engine::AssetCache::SaveLaunchList();
}

void OverworldManager::MusicButtonPressed() { QFAudioManager::SetMusicEnabled(!QFAudioManager::MusicEnabled()); }

void OverworldManager::SoundButtonPressed() {
    QFAudioManager::SetSoundEffectsEnabled(!QFAudioManager::SoundEffectsEnabled());
}

}  // namespace nookery
