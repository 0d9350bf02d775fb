#pragma once
// Toggles the music and sound settings for the settings panel and saves the preference store whenever
// the overworld scene loads. A persistent singleton placed beside the room manager.
//   { "name": "OverworldManager", "components": [ { "type": "OverworldManager" } ] }
#include "engine/scene/SceneManager.h"
#include "src/core/Singleton.h"

namespace nookery {

class OverworldManager : public PersistentSingleton<OverworldManager> {
    ENGINE_OBJECT(OverworldManager, PersistentSingleton<OverworldManager>)
public:
    static constexpr const char* overworldScene = "Overworld";

    void Awake() override;
    void OnDestroy() override;
    void MusicButtonPressed();
    void SoundButtonPressed();

private:
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
};

}  // namespace nookery
