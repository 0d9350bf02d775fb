/*
 * Queues and carries out scene loads and unloads against the World, and keeps the list that maps
 * build indexes to scene files. Requests made with the async calls, or with LoadScene during a
 * frame, wait in one static state object until ProcessPending finds them due and passes them to
 * DoLoad or DoUnload. LoadScene outside a frame goes to DoLoad directly. The build list is read
 * from disk on first use and kept until SetBuildList or Reset changes it. Scene values hold just a
 * handle, which is looked up in the World again on every access.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

// One queued load or unload. The unload flag decides which fields count: name and mode for a load,
// handle for an unload. The op must be set even when no caller receives it, because ProcessPending
// calls through it unconditionally.
struct Request {
    AsyncOperationPtr op;
    bool unload = false;
    std::string name;  // load
    LoadSceneMode mode = LoadSceneMode::Single;
    // Kept as a handle rather than a SceneData pointer, since the scene may be removed before the
    // request is due.
    int handle = 0;  // unload
    uint64_t dueFrame = 0;
};

struct SceneManagerState {
    std::vector<std::string> buildList;
    // Set once loading was tried, whether or not it succeeded, so an unusable file is read and
    // logged once rather than on every call.
    bool buildListLoaded = false;
    std::string buildListProblem;
    std::map<std::string, std::string> sources;
    std::vector<Request> pending;
    // Least number of frames between an async request and its completion; SetLoadFrames keeps it
    // at 1 or more.
    int loadFrames = 1;
};
// Function-local static, built on the first call, so it does not depend on the initialization
// order of other globals.
SceneManagerState& S() {
    static SceneManagerState s;
    return s;
}

// A build-list entry is a path under assets/scenes/ without ".json" ("Rooms/Kitchen"); the scene's name is
// its last part ("Kitchen"). A name not in the list is looked for at assets/scenes/<name>.json.
std::string BaseName(const std::string& entry) {
    // For "Rooms/Kitchen" the slash is at 5, so the result is substr(6), "Kitchen"; "Menu" has no
    // slash and comes back whole.
    size_t slash = entry.rfind('/');
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

// Accepts either the short name or the full entry, and the first match in build order wins. With
// "Rooms/Kitchen" listed, both "Kitchen" and "Rooms/Kitchen" give "scenes/Rooms/Kitchen.json".
std::string RelativePathOf(const std::string& name) {
    for (auto& e : SceneManager::BuildList())
        if (BaseName(e) == name || e == name) return "scenes/" + e + ".json";
    return "scenes/" + name + ".json";
}

bool SceneExists(const std::string& name) {
    return S().sources.count(name) || Resources::Exists(RelativePathOf(name));
}

// Event order for a Single load is sceneUnloaded for each old scene, activeSceneChanged,
// activation of the new roots, then sceneLoaded. An Additive load leaves the active scene as it
// was and raises only sceneLoaded itself.
void DoLoad(const std::string& name, LoadSceneMode mode) {
    World& w = World::Get();
    // Taken before the old scenes are removed, because activeSceneChanged reports it afterwards.
    Scene previousActive{w.ActiveSceneHandle()};
    if (mode == LoadSceneMode::Single) {
        for (SceneData* s : w.LoadedScenes(false)) {
            // The handle is copied first, so the event does not need to read s after RemoveScene.
            Scene gone{s->handle};
            w.RemoveScene(s->handle);
            SceneManager::sceneUnloaded.Invoke(gone);
        }
    }
    std::string rel = RelativePathOf(name);
    std::optional<nlohmann::json> doc;
    std::string fileName;
    // Text registered under this exact name takes precedence over a file; rel is still recorded as
    // the scene's path.
    if (auto it = S().sources.find(name); it != S().sources.end()) {
        fileName = "<scene " + name + ">";
        doc = Resources::ParseJson(it->second, fileName);
    } else {
        fileName = Resources::FullPath(rel);
        doc = Resources::ReadJson(rel);
    }
    // The scene is created even when doc is empty after a failed read or parse; it then simply has
    // no roots, and sceneLoaded is still raised.
    SceneData* sd = w.CreateScene(name, rel, SceneManager::GetBuildIndexByName(name));
    std::vector<GameObject*> roots;
    if (doc) roots = SceneLoader::Build(*doc, fileName, false);
    for (GameObject* r : roots) w.Commit(r, sd->handle);
    if (mode == LoadSceneMode::Single) {
        w.SetActiveSceneHandle(sd->handle);
        SceneManager::activeSceneChanged.Invoke(previousActive, Scene{sd->handle});
    }
    // Activation waits until every root is committed and, for Single, the scene is active, so code
    // run by ActivateTree can find the whole scene. The Life() check skips a root whose object is
    // already gone by its turn.
    for (GameObject* r : roots)
        if (r->Life()->object) w.ActivateTree(r);
    SceneManager::sceneLoaded.Invoke(Scene{sd->handle}, mode);
}

void DoUnload(int handle) {
    World& w = World::Get();
    SceneData* s = w.FindScene(handle);
    // Checked again here because an earlier request may have removed the scene since this one was
    // queued.
    if (!s || s->persistent) return;
    // Must be read before RemoveScene, while the active handle can still be compared with this
    // scene.
    bool wasActive = w.ActiveSceneHandle() == handle;
    w.RemoveScene(handle);
    SceneManager::sceneUnloaded.Invoke(Scene{handle});
    if (wasActive) {
        auto loaded = w.LoadedScenes(false);
        if (!loaded.empty()) {
            // The first remaining loaded scene takes over as active, after sceneUnloaded has been
            // raised.
            w.SetActiveSceneHandle(loaded.front()->handle);
            SceneManager::activeSceneChanged.Invoke(Scene{handle}, Scene{loaded.front()->handle});
        }
    }
}

}  // namespace

// The list is all or nothing: one bad entry empties it. For ["A", 5] with A's file present, "A" is
// added, then entry 1 fails, the list is cleared and the problem text stops the loop.
const std::vector<std::string>& SceneManager::BuildList() {
    auto& s = S();
    if (!s.buildListLoaded) {
        s.buildListLoaded = true;
        s.buildListProblem.clear();
        const std::string file = Resources::FullPath("scenes/build.json");
        auto fail = [&](const std::string& why) {
            s.buildList.clear();
            s.buildListProblem = file + ": " + why;
            Log::Error(s.buildListProblem);
        };
        if (!Resources::Exists("scenes/build.json")) {
            // Not an error for tools and tests that name their scenes; the game's start-up reports it.
            s.buildListProblem = file + ": the build list is missing";
        } else if (auto doc = Resources::ReadJson("scenes/build.json"); !doc) {
            fail("the build list cannot be read or is not valid JSON");
        } else if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
            fail("expected {\"scenes\": [names...]}");
        } else {
            const nlohmann::json& list = (*doc)["scenes"];
            for (size_t i = 0; i < list.size() && s.buildListProblem.empty(); ++i) {
                if (!list[i].is_string() || list[i].get_ref<const std::string&>().empty())
                    fail("entry " + std::to_string(i) + " is not a scene name");
                else if (!Resources::Exists("scenes/" + list[i].get<std::string>() + ".json"))
                    fail("scene \"" + list[i].get<std::string>() + "\" has no file scenes/" +
                         list[i].get<std::string>() + ".json");
                else
                    s.buildList.push_back(list[i].get<std::string>());
            }
            // The problem is tested first because a failed entry also leaves the list empty, and
            // its more precise message must not be replaced.
            if (s.buildListProblem.empty() && s.buildList.empty()) fail("the build list names no scene");
        }
    }
    return s.buildList;
}

const std::string& SceneManager::BuildListProblem() {
    // Called for its side effect: the problem text means nothing until loading has been tried.
    BuildList();
    return S().buildListProblem;
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    S().buildList = std::move(names);
    // Marks the list as loaded so that the next BuildList call does not replace it with the file's
    // contents. The names given here are not checked against files.
    S().buildListLoaded = true;
    S().buildListProblem.clear();
}

// An index out of range gives an empty string, which the overloads taking an index treat as not
// found.
std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    const auto& l = BuildList();
    return index >= 0 && index < static_cast<int>(l.size()) ? BaseName(l[static_cast<size_t>(index)]) : std::string();
}

int SceneManager::GetBuildIndexByName(const std::string& name) {
    const auto& l = BuildList();
    for (size_t i = 0; i < l.size(); ++i)
        if (BaseName(l[i]) == name || l[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::RegisterSceneSource(const std::string& name, const std::string& jsonText) {
    S().sources[name] = jsonText;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!SceneExists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: there is no such scene");
        return;
    }
    // During a frame the scenes are left alone and the load is queued for the next frame, whatever
    // SetLoadFrames says.
    if (Time::inFrame()) {
        Request r;
        r.op = std::make_shared<AsyncOperation>();
        r.name = name;
        r.mode = mode;
        r.dueFrame = Time::frameCount() + 1;
        S().pending.push_back(r);
        return;
    }
    DoLoad(name, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string n = GetSceneNameByBuildIndex(buildIndex);
    if (n.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build list");
        return;
    }
    LoadScene(n, mode);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!SceneExists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: there is no such scene");
        return nullptr;
    }
    Request r;
    r.op = std::make_shared<AsyncOperation>();
    r.name = name;
    r.mode = mode;
    // With loadFrames at 3, a request made in frame 10 is due in frame 13.
    r.dueFrame = Time::frameCount() + static_cast<uint64_t>(std::max(1, S().loadFrames));
    S().pending.push_back(r);
    return r.op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string n = GetSceneNameByBuildIndex(buildIndex);
    if (n.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(n, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
    World& w = World::Get();
    SceneData* s = w.FindScene(scene.handle);
    if (!s || !s->loaded || s->persistent) {
        Log::Error("UnloadSceneAsync: the scene is not loaded");
        return nullptr;
    }
    // The count includes the scene to be unloaded, so 1 means nothing would remain.
    if (w.LoadedScenes(false).size() <= 1) {
        Log::Error("Unloading the last loaded scene \"" + s->name + "\" is not supported");
        return nullptr;
    }
    Request r;
    r.op = std::make_shared<AsyncOperation>();
    r.unload = true;
    r.handle = scene.handle;
    r.dueFrame = Time::frameCount() + static_cast<uint64_t>(std::max(1, S().loadFrames));
    S().pending.push_back(r);
    return r.op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::GetActiveScene() { return Scene{World::Get().ActiveSceneHandle()}; }

bool SceneManager::SetActiveScene(Scene scene) {
    World& w = World::Get();
    SceneData* s = w.FindScene(scene.handle);
    if (!s || !s->loaded || s->persistent) return false;
    Scene prev{w.ActiveSceneHandle()};
    w.SetActiveSceneHandle(scene.handle);
    // Setting the scene that is already active succeeds but raises no event.
    if (!(prev == scene)) activeSceneChanged.Invoke(prev, scene);
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (SceneData* s : World::Get().LoadedScenes(false))
        if (s->name == name) return Scene{s->handle};
    return Scene{};
}

Scene SceneManager::GetSceneByBuildIndex(int index) {
    for (SceneData* s : World::Get().LoadedScenes(false))
        if (s->buildIndex == index) return Scene{s->handle};
    return Scene{};
}

Scene SceneManager::GetSceneAt(int index) {
    auto l = World::Get().LoadedScenes(false);
    return index >= 0 && index < static_cast<int>(l.size()) ? Scene{l[static_cast<size_t>(index)]->handle} : Scene{};
}

int SceneManager::sceneCount() { return static_cast<int>(World::Get().LoadedScenes(false).size()); }

Scene SceneManager::CreateScene(const std::string& name) {
    return Scene{World::Get().CreateScene(name, "", -1)->handle};
}

void SceneManager::MoveGameObjectToScene(GameObject* root, Scene scene) {
    if (root && World::Get().FindScene(scene.handle)) World::Get().MoveToScene(root, scene.handle);
}

// Affects later requests only, since each queued one already holds its due frame.
void SceneManager::SetLoadFrames(int frames) { S().loadFrames = std::max(1, frames); }
int SceneManager::LoadFrames() { return S().loadFrames; }

bool SceneManager::HasPending() { return !S().pending.empty(); }

// A waiting request does not block those behind it: if A is held back and B is due, B runs first.
void SceneManager::ProcessPending() {
    if (S().pending.empty()) return;
    uint64_t f = Time::frameCount();
    // The queue is moved out before the loop because event handlers may queue new requests, and
    // growing the vector being iterated would invalidate the loop.
    auto requests = std::move(S().pending);
    S().pending.clear();
    std::vector<Request> keep;
    for (auto& r : requests) {
        if (r.dueFrame > f) {
            r.op->SetProgress(0.5f);
            keep.push_back(r);
            continue;
        }
        // A due load stays at 0.9 until its holder sets allowSceneActivation; unloads ignore that
        // flag.
        if (!r.unload && !r.op->allowSceneActivation) {
            r.op->SetProgress(0.9f);
            keep.push_back(r);
            continue;
        }
        if (r.unload)
            DoUnload(r.handle);
        else
            DoLoad(r.name, r.mode);
        r.op->Complete();
    }
    // Requests made while these ran come after the ones still waiting.
    keep.insert(keep.end(), S().pending.begin(), S().pending.end());
    S().pending = std::move(keep);
}

// Drops queued requests without completing their operations and removes all event handlers. Scenes
// loaded in the World are not touched.
void SceneManager::Reset() {
    auto& s = S();
    s.buildList.clear();
    s.buildListLoaded = false;
    s.sources.clear();
    s.pending.clear();
    s.loadFrames = 1;
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
}

// ---- Scene ----

bool Scene::IsValid() const { return handle != 0 && World::Get().FindScene(handle) != nullptr; }
// Like the accessors below, falls back to an empty or neutral value when the handle matches no
// scene, so callers need not test IsValid first.
std::string Scene::name() const {
    auto* s = World::Get().FindScene(handle);
    return s ? s->name : std::string();
}
std::string Scene::path() const {
    auto* s = World::Get().FindScene(handle);
    return s ? s->path : std::string();
}
int Scene::buildIndex() const {
    auto* s = World::Get().FindScene(handle);
    return s ? s->buildIndex : -1;
}
bool Scene::isLoaded() const {
    auto* s = World::Get().FindScene(handle);
    return s && s->loaded;
}
int Scene::rootCount() const {
    auto* s = World::Get().FindScene(handle);
    return s ? static_cast<int>(s->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* s = World::Get().FindScene(handle);
    return s ? s->roots : std::vector<GameObject*>{};
}

}  // namespace engine
