#pragma once
// The set of live objects of one application: ownership, scenes' root lists, the life cycle
// (Awake/OnEnable/Start/.../OnDestroy), deferred destruction, cloning and deterministic lookups.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace engine {

class Asset;

struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = true;
    bool persistent = false;  // the "DontDestroyOnLoad" scene
    std::vector<GameObject*> roots;
};

class World {
public:
    static World& Get();
    static World* TryGet();
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Scenes, in load order; the persistent scene is kept apart and searched last.
    SceneData* CreateScene(const std::string& name, const std::string& path, int buildIndex);
    SceneData* FindScene(int handle);
    std::vector<SceneData*> LoadedScenes(bool includePersistent) const;
    SceneData& PersistentScene() { return *persistent_; }
    int ActiveSceneHandle();  // makes an "Untitled" scene when none is loaded
    void SetActiveSceneHandle(int handle) { activeScene_ = handle; }
    // Destroys the scene's objects now (life cycle included) and marks the scene unloaded.
    void RemoveScene(int handle);

    // Objects.
    GameObject* NewGameObject(std::string name, Transform* parent, bool asAsset);
    void AttachRoot(GameObject* go, int sceneHandle, int index = -1);
    void DetachRoot(GameObject* go);
    void MoveToScene(GameObject* root, int sceneHandle);
    int SceneHandleOf(const GameObject* go) const;

    // Life cycle.
    class ActivationPause {  // while alive, new components are not woken (loaders build whole trees first)
    public:
        explicit ActivationPause(World& w) : w_(w) { ++w_.suspend_; }
        ~ActivationPause() { --w_.suspend_; }
    private:
        World& w_;
    };
    bool ActivationPaused() const { return suspend_ > 0; }
    void ActivateTree(GameObject* root);  // wakes a freshly built tree (if it is active)
    void SetActive(GameObject* go, bool active);
    void SetEnabled(Behaviour* b, bool enabled);
    void OnComponentAdded(Component* c);
    void OnParentChanged(GameObject* go);

    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunInvokes();
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Calls `fn` on every behaviour that is active and enabled, in creation order.
    void ForEachActiveBehaviour(const std::function<void(Behaviour*)>& fn);
    // Runs a life-cycle call, logging (not propagating) an exception.
    template <class Fn>
    static void SafeCall(Object* target, const char* what, Fn&& fn) {
        try {
            fn();
        } catch (...) {
            ReportException(target, what);
        }
    }

    // Destruction.
    void Destroy(Object* obj, float delaySeconds);
    void DestroyImmediate(Object* obj);
    void ProcessDestroys();  // end of frame: due requests
    void CollectGarbage();   // frees what was destroyed
    void DestroyEverything();

    // Cloning.
    GameObject* CloneTree(GameObject* original, Transform* parent, bool keepWorldPose);
    // A copy that is in no scene and not woken (loaders place it, then commit it).
    GameObject* CloneInert(GameObject* original);
    // Places objects built inert (by a loader or CloneInert) as roots of a scene; ActivateTree wakes them.
    void Commit(GameObject* root, int sceneHandle);
    Asset* CloneAsset(Asset* original);
    Asset* AdoptAsset(std::unique_ptr<Asset> asset);

    // Delayed calls.
    void AddInvoke(Behaviour* target, const std::string& name, double delay, double repeat, std::function<void()> fn);
    void CancelInvokes(const Behaviour* target, const std::string* name);
    bool HasInvoke(const Behaviour* target, const std::string* name) const;

    // Every object of the loaded scenes (persistent last), depth first in hierarchy order.
    void ForEachGameObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) const;
    size_t ObjectCount() const { return objects_.size(); }
    size_t ActiveBehaviourCount() const { return active_.size(); }

private:
    friend class GameObject;
    static void ReportException(Object* target, const char* what);  // inside a catch block
    template <class Call>
    void RunFrameCall(const std::vector<Behaviour*>& list, const char* what, Call call);
    void Unlist(Behaviour* b);
    void Wake(Behaviour* b);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void UpdateActiveFlags(GameObject* go, bool parentActive, std::vector<GameObject*>& changed);
    void DestroyNow(Object* obj);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void MarkPending(GameObject* go);
    GameObject* CloneNode(GameObject* src, Transform* parent, CloneContext& ctx,
                          std::vector<std::pair<Component*, Component*>>& pairs);

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Asset>> runtimeAssets_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<SceneData>> scenes_;
    std::unique_ptr<SceneData> persistent_;
    int activeScene_ = 0;
    int nextSceneHandle_ = 2;
    int suspend_ = 0;

    std::vector<Behaviour*> active_;  // active and enabled, by instance id
    // The part of active_ with code for each frame call.
    std::vector<Behaviour*> fixedUpdates_, updates_, lateUpdates_;
    std::vector<Behaviour*> loopSnapshot_;  // reused by the frame calls
    bool inFrameCall_ = false;
    std::vector<Behaviour*> pendingStart_;

    struct DestroyRequest {
        std::shared_ptr<ObjectLife> life;
        double due;
    };
    std::vector<DestroyRequest> destroyRequests_;

    struct InvokeEntry {
        std::shared_ptr<ObjectLife> target;
        Behaviour* behaviour;
        std::string name;
        double due;
        double repeat;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<InvokeEntry>> invokes_;
};

// Free functions in the engine's usual spelling.
void Destroy(Object* obj, float delaySeconds = 0.0f);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(Object* obj);

GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
Asset* InstantiateAsset(Asset* original);

template <class T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    if constexpr (std::is_base_of_v<GameObject, T>) {
        return Instantiate(static_cast<GameObject*>(original), parent, worldPositionStays);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if (!original) return nullptr;
        auto comps = original->gameObject()->components();
        size_t index = 0;
        for (; index < comps.size(); ++index)
            if (comps[index] == original) break;
        GameObject* clone = Instantiate(original->gameObject(), parent, worldPositionStays);
        if (!clone) return nullptr;
        auto cloned = clone->components();
        return index < cloned.size() ? dynamic_cast<T*>(cloned[index]) : nullptr;
    } else {
        return static_cast<T*>(InstantiateAsset(original));
    }
}
template <class T>
T* Instantiate(T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    T* c = Instantiate(original, parent, false);
    if (!c) return nullptr;
    Transform* t;
    if constexpr (std::is_base_of_v<GameObject, T>)
        t = c->transform();
    else
        t = c->transform();
    t->SetPositionAndRotation(position, rotation);
    return c;
}

// The first active object with a component of type T (derived types count), in hierarchy order
// over the loaded scenes; inactive ones too when asked.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Get().ForEachGameObject(includeInactive, [&](GameObject* g) {
        found = g->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Get().ForEachGameObject(includeInactive, [&](GameObject* g) {
        for (auto* c : g->GetComponents<T>()) out.push_back(c);
        return true;
    });
    return out;
}

}  // namespace engine
