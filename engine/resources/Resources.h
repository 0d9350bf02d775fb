#pragma once
// Assets by name from the assets folder: prefabs (assets/prefabs/<path>.json), data assets
// (assets/data/<path>.json) and plain files for the other modules; asynchronous loads by key; the
// user's persistent data folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/object/GameObject.h"
#include "engine/resources/Asset.h"
#include "engine/resources/AsyncOperation.h"

namespace engine {

class Resources {
public:
    // The assets folder: the application's option, else $<prefix>ASSETS, else the source tree's.
    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    static std::string FullPath(const std::string& relative);
    static bool Exists(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative);  // logs when missing
    // Parsed JSON, or nullopt with one log line naming the file and the parse error.
    static std::optional<nlohmann::json> ReadJson(const std::string& relative);
    // The same for text from elsewhere; `source` names it in the log line.
    static std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& source);
    // Files under a folder (relative paths, sorted), optionally only those ending in `extension`.
    static std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension = "");

    // Prefab templates and data assets by path (without ".json"). Loaded once and kept.
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadObject(path, TypeOf<T>()));
    }
    static Object* LoadObject(const std::string& path, const TypeInfo& want);
    static GameObject* LoadPrefab(const std::string& path);
    static Asset* LoadAsset(const std::string& path);
    // Every data asset in a folder (by file name order) that is a T.
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> out;
        for (Asset* a : LoadAllAssets(folder))
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    static std::vector<Asset*> LoadAllAssets(const std::string& folder);
    // Makes a data asset from JSON text without a file (tests, generated content).
    static Asset* LoadAssetFromText(const std::string& path, const std::string& jsonText);

    // Tests: loads of this path fail with the given error (empty error clears it).
    static void SetLoadFailure(const std::string& path, const std::string& error);
    // Asynchronous loads complete this many frames after the request (default 1).
    static void SetAsyncLoadFrames(int frames);
    static int AsyncLoadFrames();

    // The folder for saved data: the application's option, else $<prefix>DATA_DIR, else the project's
    // data folder under $XDG_DATA_HOME (~/.local/share). Created on first use.
    static void SetPersistentDataPath(const std::string& dir);
    // The name of the user's folders (data, cache) for this application.
    static std::string userFolderName();
    static std::string persistentDataPath();

    static void Reset();  // forgets caches and settings (application shutdown)
};

enum class AsyncStatus { None, Succeeded, Failed };

struct AssetLoadState {
    std::string key;
    AsyncStatus status = AsyncStatus::None;
    Object* result = nullptr;
    std::shared_ptr<ObjectLife> resultLife;
    std::string error;
    AsyncOperationPtr op = std::make_shared<AsyncOperation>();
    bool released = false;
    uint64_t dueFrame = 0;
    const TypeInfo* want = nullptr;
};

// The handle of an asynchronous asset load.
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetLoadState> s) : s_(std::move(s)) {}
    bool IsValid() const { return s_ && !s_->released; }
    bool IsDone() const { return s_ && s_->op->isDone(); }
    AsyncStatus Status() const { return s_ ? s_->status : AsyncStatus::None; }
    T* Result() const {
        return s_ && s_->resultLife && s_->resultLife->object ? dynamic_cast<T*>(s_->result) : nullptr;
    }
    const std::string& OperationException() const {
        static const std::string none;
        return s_ ? s_->error : none;
    }
    const AsyncOperationPtr& operation() const { return s_->op; }  // co_await handle.operation()
    void OnCompleted(std::function<void(AssetHandle<T>&)> fn) {
        auto self = *this;
        s_->op->OnCompleted([self, fn](AsyncOperation&) mutable { fn(self); });
    }
    void Release() {
        if (s_) s_->released = true;
    }
    const std::shared_ptr<AssetLoadState>& state() const { return s_; }

private:
    std::shared_ptr<AssetLoadState> s_;
};

// A serialised reference to an asset loaded on demand ("addressable" asset).
struct AssetReference {
    std::string key;
    bool RuntimeKeyIsValid() const { return !key.empty(); }
    template <class T>
    AssetHandle<T> LoadAssetAsync() const {
        return AssetHandle<T>(AsyncLoads::Request(key, TypeOf<T>()));
    }
    bool operator==(const AssetReference&) const = default;

    struct AsyncLoads {
        static std::shared_ptr<AssetLoadState> Request(const std::string& key, const TypeInfo& want);
        static void Process();  // completes due loads; run once a frame by the application
        static void Clear();
    };
};

class ReadContext;
bool EngineRead(const nlohmann::json& j, AssetReference& ref, ReadContext& ctx);  // a text key

template <class T>
AssetHandle<T> LoadAssetAsync(const std::string& key) {
    return AssetHandle<T>(AssetReference::AsyncLoads::Request(key, TypeOf<T>()));
}

}  // namespace engine
