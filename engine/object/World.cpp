/*
 * Owns the scenes, game objects and runtime assets, and drives behaviours from waking through
 * frame calls to destruction. Wake runs Awake and then enabling, which lists a behaviour for the
 * frame calls its class declares and queues its Start; RunPendingStarts empties that queue, and
 * the frame loops pass over behaviours not yet started. Destroying clears an object's life record,
 * so weak references read null, and moves its storage to a graveyard; the memory stays valid until
 * CollectGarbage, which is what lets loops hold raw pointers across callbacks. Cloning builds an
 * inert copy marked as an asset, places it, and only then activates it. User callbacks may change
 * almost any list here, so loops work on copies and test state again before each call.
 */
#include "engine/object/World.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/reflect/Visit.h"
#include "engine/resources/Asset.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {
World* g_world = nullptr;

// Keeps the list sorted by instance id, so behaviours run in ascending id order whatever order
// they were enabled in. A behaviour already listed is not added twice.
void InsertById(std::vector<Behaviour*>& list, Behaviour* b) {
    auto it = std::lower_bound(list.begin(), list.end(), b, [](Behaviour* a, Behaviour* x) {
        return a->GetInstanceID() < x->GetInstanceID();
    });
    if (it == list.end() || *it != b) list.insert(it, b);
}
// The binary search relies on the order InsertById keeps. A behaviour that is not listed is left
// alone, so callers may erase without checking first.
void EraseById(std::vector<Behaviour*>& list, Behaviour* b) {
    auto it = std::lower_bound(list.begin(), list.end(), b, [](Behaviour* a, Behaviour* x) {
        return a->GetInstanceID() < x->GetInstanceID();
    });
    if (it != list.end() && *it == b) list.erase(it);
}
}  // namespace

World& World::Get() {
    // Building the fallback also sets g_world through the constructor, so later calls return it by
    // the last line. A World made after that does not replace it.
    if (!g_world) {
        // Code that runs without an application (plain unit tests) still gets a world.
        static World fallback;
        return fallback;
    }
    return *g_world;
}
World* World::TryGet() { return g_world; }

// The persistent scene is held outside scenes_, so scans of that list never meet it; FindScene and
// LoadedScenes handle it separately. Only the first living world becomes the global one.
World::World() {
    persistent_ = std::make_unique<SceneData>();
    persistent_->handle = 1;
    persistent_->name = "DontDestroyOnLoad";
    persistent_->persistent = true;
    if (!g_world) g_world = this;
}

World::~World() {
    // Must run while g_world still points here, so that OnDestroy code calling World::Get()
    // reaches this world and not the fallback.
    DestroyEverything();
    if (g_world == this) g_world = nullptr;
}

// Call only from inside a catch block: the bare throw rethrows the exception being handled to find
// its type, and with none in flight the program terminates. A null target is allowed.
void World::ReportException(Object* target, const char* what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in {}{} of \"{}\": {}",
                   (target ? target->TypeName() + "." : ""), what, (target ? target->name : ""), e.what());
    } catch (...) {
        Log::Error("Unknown exception in {}", what);
    }
}

// ---- scenes ----

SceneData* World::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
    auto s = std::make_unique<SceneData>();
    s->handle = nextSceneHandle_++;
    s->name = name;
    s->path = path;
    s->buildIndex = buildIndex;
    // The vector holds owning pointers, so the returned SceneData keeps its address when scenes_
    // grows. The new scene does not become the active one here.
    scenes_.push_back(std::move(s));
    return scenes_.back().get();
}

// Also finds scenes that have been unloaded, since RemoveScene keeps their records; callers that
// need a live scene must check loaded. Returns null for an unknown handle.
SceneData* World::FindScene(int handle) {
    if (handle == persistent_->handle) return persistent_.get();
    for (auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

std::vector<SceneData*> World::LoadedScenes(bool includePersistent) const {
    std::vector<SceneData*> out;
    for (auto& s : scenes_)
        if (s->loaded) out.push_back(s.get());
    if (includePersistent) out.push_back(persistent_.get());
    return out;
}

int World::ActiveSceneHandle() {
    // The stored handle may be stale, as after RemoveScene, so it is checked on each call. The
    // first loaded scene takes over, and if there is none an "Untitled" scene is made, so asking
    // for the active scene can create one.
    if (SceneData* s = FindScene(activeScene_); s && s->loaded && !s->persistent) return activeScene_;
    for (auto& s : scenes_)
        if (s->loaded) return activeScene_ = s->handle;
    return activeScene_ = CreateScene("Untitled", "", -1)->handle;
}

void World::RemoveScene(int handle) {
    SceneData* s = FindScene(handle);
    if (!s || s->persistent) return;
    // Copied because destroying a root erases it from s->roots through DetachRoot.
    auto roots = s->roots;
    for (GameObject* r : roots) DestroyGameObjectNow(r);
    s->roots.clear();
    s->loaded = false;  // kept, so its name can still be read by unload listeners
    if (activeScene_ == handle) activeScene_ = 0;
}

// ---- objects ----

GameObject* World::NewGameObject(std::string name, Transform* parent, bool asAsset) {
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->name = std::move(name);
    go->isAsset_ = asAsset;
    // objects_ is the owner from here on; scenes and transforms hold plain pointers. A template
    // without a parent joins no scene and is reachable only through objects_ and the returned
    // pointer.
    objects_.emplace(go, std::move(owned));
    if (parent) {
        parent->AttachChild(go->transform(), -1);
        go->activeInHierarchy_ = go->activeSelf_ && parent->gameObject()->activeInHierarchy_;
    } else if (!asAsset) {
        AttachRoot(go, ActiveSceneHandle());
    }
    return go;
}

void World::AttachRoot(GameObject* go, int sceneHandle, int index) {
    SceneData* s = FindScene(sceneHandle);
    // An unknown handle falls back to the active scene, so the object always ends up in some
    // scene's root list.
    if (!s) s = FindScene(ActiveSceneHandle());
    go->sceneHandle_ = s->handle;
    // With three roots, index 1 inserts before the second one, while 3 or a negative index
    // appends.
    if (index < 0 || index >= static_cast<int>(s->roots.size()))
        s->roots.push_back(go);
    else
        s->roots.insert(s->roots.begin() + index, go);
}

void World::DetachRoot(GameObject* go) {
    if (SceneData* s = FindScene(go->sceneHandle_)) std::erase(s->roots, go);
}

void World::MoveToScene(GameObject* root, int sceneHandle) {
    // Only roots are listed in a scene; a child follows its root, so a request to move one is
    // ignored.
    if (root->transform()->parent()) return;
    DetachRoot(root);
    AttachRoot(root, sceneHandle);
}

int World::SceneHandleOf(const GameObject* go) const {
    // sceneHandle_ is kept up to date on roots only, so the answer has to come from the top of the
    // hierarchy. Objects under a template root report 0.
    const Transform* t = go->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject()->isAsset_ ? 0 : t->gameObject()->sceneHandle_;
}

// ---- life cycle ----

void World::Wake(Behaviour* b) {
    // Called on every path that could make a behaviour live, so it must tolerate repeats: Awake
    // runs once in a lifetime, and enabling happens only when it is not already in force.
    // Templates, inactive objects and a suspended world are ignored; a later activation comes back
    // here.
    GameObject* go = b->gameObject();
    if (!go || go->isAsset_ || !go->activeInHierarchy_ || suspend_ > 0) return;
    if (!b->awoken_) {
        // Set before the call, so that an Awake which toggles its own object does not run Awake a
        // second time.
        b->awoken_ = true;
        SafeCall(b, "Awake", [b] { b->Awake(); });
    }
    // Everything is tested again because Awake may have disabled the behaviour, deactivated or
    // destroyed its object, or already enabled it through a nested Wake.
    if (b->enabled_ && go->activeInHierarchy_ && !b->enabledState_ && b->Life()->object) EnableBehaviour(b);
}

namespace {
// A class without the object macro reads as its base's type, which may lack its calls.
unsigned FrameCallsOf(const Behaviour* b) {
    // If the recorded type is not the exact dynamic type, all bits are returned and the behaviour
    // joins all three frame lists, so an override the record does not know of is still called.
    const TypeInfo& type = b->GetTypeInfo();
    return type.rtti && *type.rtti == typeid(*b) ? type.frameCalls : ~0u;
}
}  // namespace

void World::EnableBehaviour(Behaviour* b) {
    // The flag and lists are set before OnEnable, so an OnEnable that disables its own behaviour
    // finds complete state for DisableBehaviour to undo.
    b->enabledState_ = true;
    InsertById(active_, b);
    unsigned calls = FrameCallsOf(b);
    if (calls & Behaviour::kFixedUpdate) InsertById(fixedUpdates_, b);
    if (calls & Behaviour::kUpdate) InsertById(updates_, b);
    if (calls & Behaviour::kLateUpdate) InsertById(lateUpdates_, b);
    // startQueued_ stops a behaviour that is disabled and enabled again before the next
    // RunPendingStarts from being queued twice.
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStart_.push_back(b);
    }
    SafeCall(b, "OnEnable", [b] { b->OnEnable(); });
}

void World::Unlist(Behaviour* b) {
    EraseById(active_, b);
    EraseById(fixedUpdates_, b);
    EraseById(updates_, b);
    EraseById(lateUpdates_, b);
}

void World::DisableBehaviour(Behaviour* b) {
    // Cleared first, so that snapshot loops already running skip this behaviour and a nested
    // disable from OnDisable is not repeated. Its routines are stopped before OnDisable runs.
    b->enabledState_ = false;
    Unlist(b);
    RoutineScheduler::Get().StopAllOwnedBy(b);
    SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
}

void World::OnComponentAdded(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) Wake(b);
}

void World::UpdateActiveFlags(GameObject* go, bool parentActive, std::vector<GameObject*>& changed) {
    // An object is active in the hierarchy only if it and all its ancestors are. Example: when a
    // parent is switched off, a child whose own flag was already off computes false again, so
    // neither it nor its subtree enters `changed`. Parents are recorded before their children.
    bool now = go->activeSelf_ && parentActive;
    if (now == go->activeInHierarchy_) return;  // its subtree keeps its state too
    go->activeInHierarchy_ = now;
    changed.push_back(go);
    for (Transform* c : go->transform()->children()) UpdateActiveFlags(c->gameObject(), now, changed);
}

// Used for freshly placed trees, whose flags cannot be trusted to agree: CloneNode sets
// activeSelf_ without updating activeInHierarchy_. That is why each node is recomputed instead of
// stopping early as UpdateActiveFlags does.
void World::ActivateTree(GameObject* root) {
    if (root->isAsset_) return;
    std::vector<GameObject*> order;
    Transform* p = root->transform()->parent();
    bool parentActive = !p || p->gameObject()->activeInHierarchy_;
    // Recompute flags for the whole new tree.
    std::function<void(GameObject*, bool)> walk = [&](GameObject* g, bool pa) {
        g->activeInHierarchy_ = g->activeSelf_ && pa;
        order.push_back(g);
        for (Transform* c : g->transform()->children()) walk(c->gameObject(), g->activeInHierarchy_);
    };
    walk(root, parentActive);
    for (GameObject* g : order) {
        // Tested at the time of use, since an Awake earlier in the list may have destroyed or
        // deactivated this object.
        if (!g->Life()->object || !g->activeInHierarchy_) continue;
        for (Component* c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c)) Wake(b);
    }
}

void World::SetActive(GameObject* go, bool active) {
    if (go->activeSelf_ == active) return;
    go->activeSelf_ = active;
    Transform* p = go->transform()->parent();
    bool parentActive = !p || p->gameObject()->activeInHierarchy_;
    std::vector<GameObject*> changed;
    UpdateActiveFlags(go, parentActive, changed);
    // The flags are updated even for templates and while activation is suspended; only the
    // callbacks are held back.
    if (go->isAsset_ || suspend_ > 0) return;
    for (GameObject* g : changed) {
        for (Component* c : g->components()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!b) continue;
            // Reads the current flag, not the one that was recorded, because a callback earlier in
            // this loop may have switched the object again.
            if (g->activeInHierarchy_)
                Wake(b);
            else if (b->enabledState_)
                DisableBehaviour(b);
        }
    }
}

void World::OnParentChanged(GameObject* go) {
    Transform* p = go->transform()->parent();
    bool parentActive = !p || p->gameObject()->activeInHierarchy_;
    // Callbacks follow only if the move changes activity. Going from one active parent to another
    // leaves `changed` empty, so nothing is disabled or woken.
    std::vector<GameObject*> changed;
    UpdateActiveFlags(go, parentActive, changed);
    if (go->isAsset_ || suspend_ > 0) return;
    for (GameObject* g : changed)
        for (Component* c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                if (g->activeInHierarchy_)
                    Wake(b);
                else if (b->enabledState_)
                    DisableBehaviour(b);
            }
}

void World::SetEnabled(Behaviour* b, bool enabled) {
    if (b->enabled_ == enabled) return;
    // Stored even when it cannot act yet; Wake reads it when the object becomes active.
    b->enabled_ = enabled;
    GameObject* go = b->gameObject();
    if (!go || go->isAsset_ || suspend_ > 0 || !go->activeInHierarchy_) return;
    if (enabled)
        Wake(b);
    else if (b->enabledState_)
        DisableBehaviour(b);
}

void World::RunPendingStarts() {
    // Repeats until the queue stays empty, so a behaviour enabled from inside a Start gets its own
    // Start in this same call.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Behaviour* b : batch) {
            // Cleared before the test, so a behaviour skipped here because it is disabled can be
            // queued again by EnableBehaviour.
            b->startQueued_ = false;
            if (b->started_ || !b->enabledState_) continue;  // re-queued when enabled again
            b->started_ = true;
            SafeCall(b, "Start", [b] { b->Start(); });
        }
    }
}

// Over the list as it was when the call began: a behaviour enabled during it waits for the next
// frame, one disabled or destroyed during it is skipped. A loop started from inside another one
// (an update that runs a frame) takes its own copy.
template <class Call>
void World::RunFrameCall(const std::vector<Behaviour*>& list, const char* what, Call call) {
    std::vector<Behaviour*> nested;
    // The outermost loop reuses the member buffer to avoid allocating on each call. A nested loop
    // must not overwrite it while the outer one is iterating, so it fills a local vector.
    std::vector<Behaviour*>& snapshot = inFrameCall_ ? nested : loopSnapshot_;
    snapshot.assign(list.begin(), list.end());
    bool outer = !inFrameCall_;
    inFrameCall_ = true;
    // started_ is needed as well as enabledState_: a behaviour enabled after the last
    // RunPendingStarts is already listed but must not get a frame call before its Start.
    for (Behaviour* b : snapshot)
        if (b->enabledState_ && b->started_) SafeCall(b, what, [&] { call(b); });
    if (outer) inFrameCall_ = false;
}

void World::RunFixedUpdate() {
    RunFrameCall(fixedUpdates_, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
}

void World::RunUpdate() {
    RunFrameCall(updates_, "Update", [](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdate() {
    RunFrameCall(lateUpdates_, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
}

// Unlike the frame calls, this also reaches behaviours that are enabled but have not had their
// Start.
void World::ForEachActiveBehaviour(const std::function<void(Behaviour*)>& fn) {
    auto snapshot = active_;
    for (Behaviour* b : snapshot)
        if (b->enabledState_) fn(b);
}

void World::SendApplicationFocus(bool focus) {
    ForEachActiveBehaviour([&](Behaviour* b) { SafeCall(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focus); }); });
}
void World::SendApplicationPause(bool paused) {
    ForEachActiveBehaviour([&](Behaviour* b) { SafeCall(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); }); });
}
void World::SendApplicationQuit() {
    ForEachActiveBehaviour([&](Behaviour* b) { SafeCall(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); }); });
}

// ---- delayed calls ----

void World::AddInvoke(Behaviour* target, const std::string& name, double delay, double repeat,
                      std::function<void()> fn) {
    auto e = std::make_shared<InvokeEntry>();
    // The life record tells whether the target still exists; the raw pointer beside it serves for
    // identity and is used for the call only after that check. An empty fn means the name is
    // looked up in the method registry when the entry comes due.
    e->target = target->Life();
    e->behaviour = target;
    e->name = name;
    e->due = Time::time() + std::max(0.0, delay);
    e->repeat = repeat;
    e->fn = std::move(fn);
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(const Behaviour* target, const std::string* name) {
    // The flag matters as well as the erase: RunInvokes iterates a copy of the list that shares
    // these entries, and would still run one that was only removed. A null name cancels all
    // entries of the target.
    for (auto& e : invokes_)
        if (e->behaviour == target && (!name || e->name == *name)) e->cancelled = true;
    std::erase_if(invokes_, [](auto& e) { return e->cancelled; });
}

// A one-shot entry is marked cancelled just before it runs, so from inside its own call it no
// longer counts, while a repeating one still does.
bool World::HasInvoke(const Behaviour* target, const std::string* name) const {
    for (auto& e : invokes_)
        if (!e->cancelled && e->target->object && e->behaviour == target && (!name || e->name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    double now = Time::time();
    // Entries added by a callback go to invokes_ and wait for the next call, even with no delay.
    auto snapshot = invokes_;
    for (auto& e : snapshot) {
        if (e->cancelled || !e->target->object || e->due > now) continue;
        Behaviour* b = e->behaviour;
        // Rescheduled before the call, so the callback can cancel its own repetition. An entry
        // runs at most once per call: with due 1.0, repeat 0.5 and now 2.2 it runs once and moves
        // to 1.5, and two more calls at that time bring it to 2.5.
        if (e->repeat > 0)
            e->due += e->repeat;
        else
            e->cancelled = true;
        if (e->fn) {
            SafeCall(b, e->name.c_str(), e->fn);
        } else if (!MethodRegistry::Invoke(*b, e->name)) {
            Log::Warning("Invoke: {} has no method \"{}\"", b->TypeName(), e->name);
        }
    }
    std::erase_if(invokes_, [](auto& e) { return e->cancelled || !e->target->object; });
}

// ---- destruction ----

void World::MarkPending(GameObject* go) {
    go->pendingDestroy_ = true;
    for (auto& c : go->components_) c->pendingDestroy_ = true;
    for (Transform* t : go->transform()->children()) MarkPending(t->gameObject());
}

void World::Destroy(Object* obj, float delaySeconds) {
    if (!obj || !obj->Life()->object) return;
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying the transform of \"{}\" is not allowed; destroy the object", t->gameObject()->name);
        return;
    }
    // Only a request without delay marks the object, and for a game object its whole subtree,
    // straight away. A delayed one leaves the mark unset while it waits.
    if (delaySeconds <= 0) {
        if (auto* go = dynamic_cast<GameObject*>(obj))
            MarkPending(go);
        else
            obj->pendingDestroy_ = true;
    }
    // The request holds the life record, not the object, so asking twice or destroying the object
    // by another path first is harmless: ProcessDestroys finds the record cleared and skips it.
    destroyRequests_.push_back({obj->Life(), Time::time() + std::max(0.0f, delaySeconds)});
}

void World::ProcessDestroys() {
    if (destroyRequests_.empty()) return;
    double now = Time::time();
    std::vector<DestroyRequest> due, later;
    for (auto& r : destroyRequests_) (r.due <= now ? due : later).push_back(r);
    // Put back before anything is destroyed, so requests made from OnDisable or OnDestroy are
    // added to the new list and handled by the next call.
    destroyRequests_ = std::move(later);
    for (auto& r : due)
        if (r.life->object) DestroyNow(r.life->object);
}

void World::DestroyImmediate(Object* obj) {
    if (!obj || !obj->Life()->object) return;
    DestroyNow(obj);
}

void World::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) return;
        DestroyComponentNow(c);
    } else if (auto* a = dynamic_cast<Asset*>(obj)) {
        // Only assets held in runtimeAssets_, such as clones, can be destroyed; for others nothing
        // is found and nothing happens.
        for (auto& p : runtimeAssets_)
            if (p.get() == a) {
                a->Life()->object = nullptr;
                graveyard_.push_back(std::move(p));
                break;
            }
        std::erase_if(runtimeAssets_, [](auto& p) { return !p; });
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // OnDisable comes before OnDestroy, and both run while the life record is still set, so
        // references to this component resolve inside them. A behaviour that never woke gets no
        // OnDestroy.
        if (b->enabledState_) DisableBehaviour(b);
        if (b->awoken_) SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
        // Repeated after the callbacks, which may have listed the behaviour again, started
        // routines or added delayed calls.
        Unlist(b);
        std::erase(pendingStart_, b);
        RoutineScheduler::Get().StopAllOwnedBy(b);
        CancelInvokes(b, nullptr);
    }
    // Weak references read null from here, while the storage moves to the graveyard, so callers
    // further up the stack can still touch the component.
    c->Life()->object = nullptr;
    for (auto& p : go->components_)
        if (p.get() == c) {
            graveyard_.push_back(std::move(p));
            break;
        }
    std::erase_if(go->components_, [](auto& p) { return !p; });
    go->ComponentsChanged();
}

void World::DestroyGameObjectNow(GameObject* root) {
    if (!root->Life()->object) return;
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        tree.push_back(g);
        for (Transform* c : g->transform()->children()) collect(c->gameObject());
    };
    collect(root);
    for (GameObject* g : tree) g->pendingDestroy_ = true;
    // The whole tree is disabled before the first OnDestroy, so no behaviour in it gets OnDestroy
    // while another is still enabled.
    for (GameObject* g : tree)
        for (Component* c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabledState_) DisableBehaviour(b);
    for (GameObject* g : tree)
        for (Component* c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                if (b->awoken_) SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
                Unlist(b);
                std::erase(pendingStart_, b);
                RoutineScheduler::Get().StopAllOwnedBy(b);
                CancelInvokes(b, nullptr);
            }
    // Children created during OnDestroy are collected again.
    tree.clear();
    collect(root);
    // Only the top of the tree is unlinked. Links inside it stay until CollectGarbage cuts them.
    if (root->transform()->parent())
        root->transform()->DetachFromParent();
    else if (!root->isAsset_)
        DetachRoot(root);
    // Component records are cleared along with their object's, and moving the owner out of
    // objects_ takes the components with it.
    for (GameObject* g : tree) {
        for (auto& c : g->components_) c->Life()->object = nullptr;
        g->Life()->object = nullptr;
        auto it = objects_.find(g);
        if (it != objects_.end()) {
            graveyard_.push_back(std::move(it->second));
            objects_.erase(it);
        }
    }
}

// Must not run while a loop over behaviours or a destroy is on the stack, since those hold raw
// pointers that rely on the graveyard. All links are cut in a first pass because the objects are
// freed in no hierarchy order, and a link could otherwise lead to freed memory.
void World::CollectGarbage() {
    // Objects in the graveyard no longer point at each other through the hierarchy.
    for (auto& o : graveyard_)
        if (auto* go = dynamic_cast<GameObject*>(o.get())) {
            go->transform()->parent_ = nullptr;
            go->transform()->children_.clear();
        }
    graveyard_.clear();
}

void World::DestroyEverything() {
    RoutineScheduler::Get().Clear();
    invokes_.clear();
    destroyRequests_.clear();
    // Handles are copied because RemoveScene runs user callbacks, which may create scenes and so
    // reallocate scenes_.
    std::vector<int> handles;
    for (auto& s : scenes_) handles.push_back(s->handle);
    for (int h : handles) RemoveScene(h);
    scenes_.clear();
    auto roots = persistent_->roots;
    for (GameObject* r : roots) DestroyGameObjectNow(r);
    // What is left: prefab templates and stray objects.
    std::vector<GameObject*> rest;
    // Only parentless objects are taken, as each brings its subtree along. They are gathered first
    // because DestroyGameObjectNow erases from objects_.
    for (auto& [p, o] : objects_)
        if (!p->transform()->parent()) rest.push_back(p);
    for (GameObject* r : rest) DestroyGameObjectNow(r);
    for (auto& a : runtimeAssets_) {
        a->Life()->object = nullptr;
        graveyard_.push_back(std::move(a));
    }
    runtimeAssets_.clear();
    CollectGarbage();
    objects_.clear();
    active_.clear();
    fixedUpdates_.clear();
    updates_.clear();
    lateUpdates_.clear();
    pendingStart_.clear();
}

// ---- cloning ----

GameObject* World::CloneNode(GameObject* src, Transform* parent, CloneContext& ctx,
                             std::vector<std::pair<Component*, Component*>>& pairs) {
    // The asset mark keeps the copy out of any scene and makes Wake ignore it until Commit or
    // CloneTree clears the mark.
    GameObject* go = NewGameObject(src->name, parent, /*asAsset=*/true);  // attached as a root later
    go->layer = src->layer;
    go->tag = src->tag;
    Transform* st = src->transform();
    // The transform kind has to match before CopyLocalFrom, which is virtual and runs on the new
    // transform.
    if (&st->GetTypeInfo() != &TypeOf<Transform>()) {
        if (Object* o = st->GetTypeInfo().create ? st->GetTypeInfo().create() : nullptr)
            go->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(o)));
    }
    go->transform()->CopyLocalFrom(*st);
    // The map records which copy stands for which source. Fields are left for a second pass, when
    // it covers the whole tree, including nodes visited later.
    ctx.map[src] = go;
    ctx.map[st] = go->transform();
    pairs.emplace_back(go->transform(), st);
    for (Component* c : src->components()) {
        if (c == st) continue;
        const TypeInfo& ti = c->GetTypeInfo();
        // A class without the macro reports its base's type, so create() would build a base object
        // in its place. Such a component is logged and left out, and the rest of the clone goes
        // on.
        if (typeid(*c) != *ti.rtti) {
            Log::Error("Cannot clone a {} on \"{}\": its class lacks ENGINE_OBJECT",
                       ShortTypeName(typeid(*c)), src->name);
            continue;
        }
        // create() itself returns null for classes that are abstract or have no default
        // constructor.
        Object* o = ti.create ? ti.create() : nullptr;
        if (!o) {
            Log::Error("Cannot clone a {} on \"{}\": the class cannot be made", ti.name, src->name);
            continue;
        }
        auto* nc = static_cast<Component*>(o);
        nc->gameObject_ = go;
        go->components_.emplace_back(nc);
        go->ComponentsChanged();
        ctx.map[c] = nc;
        pairs.emplace_back(nc, c);
    }
    // Sets only the object's own flag; activeInHierarchy_ is settled later by ActivateTree.
    go->activeSelf_ = src->activeSelf();
    for (Transform* ch : st->children()) CloneNode(ch->gameObject(), go->transform(), ctx, pairs);
    return go;
}

GameObject* World::CloneInert(GameObject* original) {
    if (!original || !original->Life()->object) {
        Log::Error("Instantiate: the object to clone is null or destroyed");
        return nullptr;
    }
    ActivationPause pause(*this);
    CloneContext ctx;
    std::vector<std::pair<Component*, Component*>> pairs;
    GameObject* root = CloneNode(original, nullptr, ctx, pairs);
    // Runs after the full tree exists, so a field may refer to a part of the tree that was copied
    // after its owner.
    for (auto& [dst, src] : pairs) dst->CloneFieldsFrom(*src, ctx);
    return root;
}

// Turns an inert clone into a scene root but wakes nothing; follow it with ActivateTree.
void World::Commit(GameObject* root, int sceneHandle) {
    std::function<void(GameObject*)> unmark = [&](GameObject* g) {
        g->isAsset_ = false;
        for (Transform* c : g->transform()->children()) unmark(c->gameObject());
    };
    unmark(root);
    AttachRoot(root, sceneHandle);
}

GameObject* World::CloneTree(GameObject* original, Transform* parent, bool keepWorldPose) {
    GameObject* root = CloneInert(original);
    if (!root) return nullptr;
    root->name = original->name + "(Clone)";
    Vector3 wp = original->transform()->position();
    Quaternion wr = original->transform()->rotation();
    {
        ActivationPause pause(*this);
        // Under a parent the copied local values stand unless the world pose is to be kept.
        if (parent) {
            std::function<void(GameObject*)> unmark = [&](GameObject* g) {
                g->isAsset_ = false;
                for (Transform* c : g->transform()->children()) unmark(c->gameObject());
            };
            unmark(root);
            parent->AttachChild(root->transform(), -1);
            if (keepWorldPose) root->transform()->SetPositionAndRotation(wp, wr);
        } else {
            Commit(root, ActiveSceneHandle());
            // Local values taken from a child would be wrong on a root. For an original at local x
            // 2 under an unrotated, unscaled parent at x 10, the clone is placed at world x 12.
            root->transform()->SetPositionAndRotation(wp, wr);
        }
    }
    // Comes after the pause has ended and the tree is linked and posed, so Awake sees its parent
    // and position.
    ActivateTree(root);
    return root;
}

Asset* World::CloneAsset(Asset* original) {
    if (!original || !original->Life()->object) {
        Log::Error("Instantiate: the asset to clone is null or destroyed");
        return nullptr;
    }
    const TypeInfo& ti = original->GetTypeInfo();
    Object* o = ti.create ? ti.create() : nullptr;
    if (!o) {
        Log::Error("Cannot clone asset \"{}\" of class {}", original->name, ti.name);
        return nullptr;
    }
    std::unique_ptr<Asset> copy(static_cast<Asset*>(o));
    CloneContext ctx;
    copy->CloneFieldsFrom(*original, ctx);
    copy->name = original->name + "(Clone)";
    copy->assetPath = original->assetPath;
    // Adopted before OnAfterLoad, so the world already owns the copy when user code runs and can
    // destroy it.
    Asset* raw = AdoptAsset(std::move(copy));
    SafeCall(raw, "OnAfterLoad", [raw] { raw->OnAfterLoad(); });
    return raw;
}

Asset* World::AdoptAsset(std::unique_ptr<Asset> asset) {
    // Growing the vector moves only the owning pointers, so the address returned stays valid.
    runtimeAssets_.push_back(std::move(asset));
    return runtimeAssets_.back().get();
}

// ---- enumeration ----

void World::ForEachGameObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) const {
    // Covers loaded scenes and the persistent one; templates are in no scene and are not visited.
    // Roots are copied so that `visit` may add or move them, and a false result ends the whole
    // walk, not just the current scene.
    for (SceneData* s : LoadedScenes(true)) {
        auto roots = s->roots;
        for (GameObject* r : roots)
            if (!r->VisitTree(includeInactive, [&](const GameObject* g) { return visit(const_cast<GameObject*>(g)); }))
                return;
    }
}

// ---- free functions ----

void Destroy(Object* obj, float delaySeconds) { World::Get().Destroy(obj, delaySeconds); }
void DestroyImmediate(Object* obj) { World::Get().DestroyImmediate(obj); }

void DontDestroyOnLoad(Object* obj) {
    // A component stands for its game object. Null, templates and other kinds of object are
    // ignored without a message.
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go || go->isPrefabAsset()) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; \"{}\" has a parent", go->name);
        return;
    }
    World::Get().MoveToScene(go, World::Get().PersistentScene().handle);
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    return World::Get().CloneTree(original, parent, worldPositionStays);
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = World::Get().CloneTree(original, parent, false);
    // Position and rotation are world values even when a parent is given.
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

Asset* InstantiateAsset(Asset* original) { return World::Get().CloneAsset(original); }

}  // namespace engine
