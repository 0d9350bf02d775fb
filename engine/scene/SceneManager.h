#pragma once
// Loading and unloading scenes: a build list (assets/scenes/build.json), single and additive loads,
// asynchronous operations that complete a frame or more later, the active scene, and events.
#include <string>
#include <vector>

#include "engine/object/Event.h"
#include "engine/resources/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // The build list in build-index order: paths under assets/scenes/ without ".json" ("Rooms/Kitchen");
    // a scene's name is the last part of its path ("Kitchen") and its path keeps the folders.
    static const std::vector<std::string>& BuildList();
    static void SetBuildList(std::vector<std::string> names);
    // Why the build list file is unusable (missing, unreadable, malformed, naming a missing scene); empty
    // when it is fine. Such a list reads as empty.
    static const std::string& BuildListProblem();
    static int sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }
    static std::string GetSceneNameByBuildIndex(int index);
    static int GetBuildIndexByName(const std::string& name);  // -1 when not in the list

    // A scene held in memory instead of assets/scenes/<name>.json (tests).
    static void RegisterSceneSource(const std::string& name, const std::string& jsonText);

    // Replaces the loaded scenes (Single) or adds one (Additive). Called inside a frame, the load happens
    // at the start of the next frame; outside a frame (tests, start-up) at once.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Completes after SetLoadFrames() frames (1 by default); null for an unknown scene.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr UnloadSceneAsync(Scene scene);
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);
    static Scene GetSceneByBuildIndex(int index);
    static Scene GetSceneAt(int index);  // loaded scenes in load order
    static int sceneCount();
    static Scene CreateScene(const std::string& name);
    static void MoveGameObjectToScene(GameObject* root, Scene scene);

    static void SetLoadFrames(int frames);
    static int LoadFrames();

    // Raised after the new scene's objects were created and enabled, before they start.
    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    static inline Event<Scene> sceneUnloaded;
    static inline Event<Scene, Scene> activeSceneChanged;

    // Run once a frame by the application: completes due loads and unloads.
    static void ProcessPending();
    static bool HasPending();
    static void Reset();
};

}  // namespace engine
