/*
 * Turns paths under the assets folder into live objects: text becomes JSON, and JSON becomes a
 * prefab root through SceneLoader or an Asset made by its registered class. Loaded objects are
 * kept by path in one shared state, next to the paths reported missing, the forced failures and
 * the waiting asynchronous requests. A request stays pending until Process finds that its frame
 * has come, then goes through the same LoadObject as a direct load. Reset empties that state.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/Time.h"
#include "engine/base/Environment.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"

namespace fs = std::filesystem;

namespace engine {

ENGINE_REGISTER(Asset)

namespace {
struct ResourceState {
    std::string root;
    std::string dataDir;
    // An entry counts just while its Ref tests true; otherwise LoadPrefab builds the prefab again.
    std::map<std::string, Ref<GameObject>> prefabs;
    // Owns the assets. Pointers given out by LoadAsset end when Reset clears the map or BuildAsset
    // stores another asset at the same path.
    std::map<std::string, std::unique_ptr<Asset>> assets;
    std::map<std::string, bool> missing;  // paths already reported as missing
    // Paths that SetLoadFailure makes fail, with the error text to report.
    std::map<std::string, std::string> failures;
    int asyncFrames = 1;
    std::vector<std::shared_ptr<AssetLoadState>> pending;
};
ResourceState& S() {
    static ResourceState s;
    return s;
}

std::string DefaultRoot() {
    if (auto env = Environment::Get("ASSETS")) return *env;
#ifdef ENGINE_SOURCE_ASSETS
    if (fs::exists(ENGINE_SOURCE_ASSETS)) return ENGINE_SOURCE_ASSETS;
#endif
    std::error_code ec;
    // The link to the running program. For /opt/game/bin/app the loop tries /opt/game/bin/assets,
    // then /opt/game/assets; the plain "assets" at the end depends on the working directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
            if (fs::exists(p)) return p.string();
    }
    return "assets";
}

bool Failing(const std::string& path, std::string* error) {
    auto it = S().failures.find(path);
    if (it == S().failures.end()) return false;
    if (error) *error = it->second;
    return true;
}

// A path must stay inside the assets folder: no absolute paths, no "..".
bool SafeRelative(const std::string& rel) {
    if (rel.empty() || rel[0] == '/') return false;
    // Compares whole parts, so "a..b/c" passes while "a/../b" is refused even though it would end
    // up inside.
    for (auto& part : fs::path(rel))
        if (part == "..") return false;
    return true;
}
}  // namespace

// An empty dir makes the next Root() search for the folder again.
void Resources::SetRoot(const std::string& dir) { S().root = dir; }

const std::string& Resources::Root() {
    if (S().root.empty()) S().root = DefaultRoot();
    return S().root;
}

// Joining an absolute path would discard the root, which is why SafeRelative refuses a leading
// slash before files are opened.
std::string Resources::FullPath(const std::string& relative) { return (fs::path(Root()) / relative).string(); }

bool Resources::Exists(const std::string& relative) {
    return SafeRelative(relative) && fs::is_regular_file(FullPath(relative));
}

std::optional<std::string> Resources::ReadText(const std::string& relative) {
    if (!SafeRelative(relative)) {
        Log::Error("Asset path \"" + relative + "\" leaves the assets folder; not read");
        return std::nullopt;
    }
    std::ifstream in(FullPath(relative), std::ios::binary);
    if (!in) {
        Log::Error("Missing asset file " + FullPath(relative));
        return std::nullopt;
    }
    std::ostringstream ss;
    // An empty file gives an empty text, not nullopt.
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::ReadJson(const std::string& relative) {
    auto text = ReadText(relative);
    if (!text) return std::nullopt;
    return ParseJson(*text, FullPath(relative));
}

std::optional<nlohmann::json> Resources::ParseJson(const std::string& text, const std::string& source) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers out of range
        Log::Error(source + ": not valid JSON: " + e.what());
        return std::nullopt;
    }
}

std::vector<std::string> Resources::ListFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    // An empty folder means the whole root, but SafeRelative would refuse it, hence the separate
    // test.
    if (!folder.empty() && !SafeRelative(folder)) return out;
    fs::path base = fs::path(Root()) / folder;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // Relative to the root rather than to `folder`, so a result can be passed straight to
        // ReadText or ReadJson.
        std::string rel = fs::relative(it->path(), Root()).generic_string();
        // The length test guards the subtraction, which would wrap around for a name shorter than
        // the extension.
        if (extension.empty() || (rel.size() >= extension.size() &&
                                  rel.compare(rel.size() - extension.size(), extension.size(), extension) == 0))
            out.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

GameObject* Resources::LoadPrefab(const std::string& path) {
    // The cache is asked before the forced failures, so a prefab already loaded still loads after
    // SetLoadFailure.
    if (auto it = S().prefabs.find(path); it != S().prefabs.end() && it->second) return it->second;
    std::string err;
    if (Failing(path, &err)) {
        Log::Error("Loading prefab \"" + path + "\" failed: " + err);
        return nullptr;
    }
    std::string rel = "prefabs/" + path + ".json";
    if (!Exists(rel)) {
        // The map's first lookup yields false, so the error is logged once per path. The file is
        // still looked for on each call, so one added later loads.
        if (!S().missing[rel]) Log::Error("No prefab \"" + path + "\" (" + FullPath(rel) + ")");
        S().missing[rel] = true;
        return nullptr;
    }
    auto doc = ReadJson(rel);
    if (!doc) return nullptr;
    auto roots = SceneLoader::Build(*doc, FullPath(rel), /*asAsset=*/true);
    if (roots.empty()) {
        Log::Error(FullPath(rel) + ": the prefab holds no object");
        return nullptr;
    }
    for (size_t i = 1; i < roots.size(); ++i) {
        Log::Error(FullPath(rel) + ": a prefab has one root; \"" + roots[i]->name + "\" is ignored");
        // Extra roots have already been built, so they are destroyed rather than left in the
        // world.
        World::Get().DestroyImmediate(roots[i]);
    }
    S().prefabs[path] = roots[0];
    return roots[0];
}

namespace {
Asset* BuildAsset(const std::string& path, const nlohmann::json& doc, const std::string& fileName) {
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        Log::Error(fileName + ": a data asset needs a \"type\" naming its class");
        return nullptr;
    }
    std::string type = doc["type"];
    const TypeInfo* t = TypeRegistry::Find(type);
    // The IsA test is what makes the static_cast below valid.
    if (!t || !t->create || !t->IsA(TypeOf<Asset>())) {
        Log::Error(fileName + ": \"" + type + "\" is not a data asset class");
        return nullptr;
    }
    std::unique_ptr<Asset> a(static_cast<Asset*>(t->create()));
    a->assetPath = path;
    // Without a "name" text the last part of the path serves: "Challenges/Kitchen" gives
    // "Kitchen".
    a->name = doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>()
                                                              : fs::path(path).filename().string();
    ReadContext ctx;
    ctx.file = fileName;
    ctx.object = a->name;
    ctx.component = type;
    FieldReader r(doc, ctx);
    a->ReadFields(r);
    // "type" and "name" are read above from the document itself, so they are passed as known keys.
    for (auto& k : r.UnknownKeys({"type", "name"})) ctx.Warning("unknown field \"" + k + "\"");
    Asset* raw = a.get();
    // Stored before OnAfterLoad runs, so a hook that loads this same path gets this asset instead
    // of building it again.
    S().assets[path] = std::move(a);
    World::SafeCall(raw, "OnAfterLoad", [raw] { raw->OnAfterLoad(); });
    return raw;
}
}  // namespace

Asset* Resources::LoadAsset(const std::string& path) {
    if (auto it = S().assets.find(path); it != S().assets.end()) return it->second.get();
    std::string err;
    if (Failing(path, &err)) {
        Log::Error("Loading asset \"" + path + "\" failed: " + err);
        return nullptr;
    }
    std::string rel = "data/" + path + ".json";
    if (!Exists(rel)) {
        if (!S().missing[rel]) Log::Error("No data asset \"" + path + "\" (" + FullPath(rel) + ")");
        S().missing[rel] = true;
        return nullptr;
    }
    auto doc = ReadJson(rel);
    if (!doc) return nullptr;
    return BuildAsset(path, *doc, FullPath(rel));
}

Asset* Resources::LoadAssetFromText(const std::string& path, const std::string& jsonText) {
    auto doc = ParseJson(jsonText, "<" + path + ">");
    // The asset goes into the same map, so a later LoadAsset of this path returns it without
    // looking for a file. An asset already held there is replaced.
    return doc ? BuildAsset(path, *doc, "<" + path + ">") : nullptr;
}

Object* Resources::LoadObject(const std::string& path, const TypeInfo& want) {
    if (want.IsA(TypeOf<GameObject>()) || want.IsA(TypeOf<Component>())) {
        GameObject* go = LoadPrefab(path);
        if (!go) return nullptr;
        if (want.IsA(TypeOf<GameObject>())) return go;
        // A component is found by loading its prefab and asking the root object for it.
        return go->GetComponent(want);
    }
    return LoadAsset(path);
}

std::vector<Asset*> Resources::LoadAllAssets(const std::string& folder) {
    std::vector<Asset*> out;
    std::string base = "data/" + folder;
    for (auto& rel : ListFiles(base, ".json")) {
        // "data/Challenges/Kitchen.json" has 28 characters, so 18 are taken from position 5:
        // "Challenges/Kitchen".
        std::string path = rel.substr(5, rel.size() - 5 - 5);  // strip "data/" and ".json"
        if (Asset* a = LoadAsset(path)) out.push_back(a);
    }
    return out;
}

// The path is matched as callers pass it, without "prefabs/" or "data/", so one setting covers a
// prefab and a data asset of the same path.
void Resources::SetLoadFailure(const std::string& path, const std::string& error) {
    if (error.empty())
        S().failures.erase(path);
    else
        S().failures[path] = error;
}

// Negative counts become 0, which would otherwise wrap when Request casts them to unsigned. With 0
// a request is due at the next Process, even in the same frame.
void Resources::SetAsyncLoadFrames(int frames) { S().asyncFrames = std::max(0, frames); }
int Resources::AsyncLoadFrames() { return S().asyncFrames; }

void Resources::SetPersistentDataPath(const std::string& dir) { S().dataDir = dir; }

std::string Resources::userFolderName() { return ProjectSettings::Get().dataFolder; }

std::string Resources::persistentDataPath() {
    if (S().dataDir.empty()) {
        const std::string folder = userFolderName();
        if (auto env = Environment::Get("DATA_DIR"))
            S().dataDir = *env;
        else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            S().dataDir = (fs::path(xdg) / folder).string();
        else if (const char* home = std::getenv("HOME"); home && *home)
            S().dataDir = (fs::path(home) / ".local/share" / folder).string();
        else
            S().dataDir = folder;
    }
    std::error_code ec;
    // Done on each call, so a folder removed meanwhile is made again. The path is returned even if
    // this fails.
    fs::create_directories(S().dataDir, ec);
    return S().dataDir;
}

void Resources::Reset() {
    auto& s = S();
    s.prefabs.clear();
    s.assets.clear();
    s.missing.clear();
    s.failures.clear();
    s.asyncFrames = 1;
    s.pending.clear();
    // Emptied so that the next use resolves both folders afresh.
    s.root.clear();
    s.dataDir.clear();
}

std::shared_ptr<AssetLoadState> AssetReference::AsyncLoads::Request(const std::string& key, const TypeInfo& want) {
    auto st = std::make_shared<AssetLoadState>();
    st->key = key;
    // Held as a pointer, so the TypeInfo must outlive the request.
    st->want = &want;
    // With the default of 1, a request made in frame 100 is due in frame 101.
    st->dueFrame = Time::frameCount() + static_cast<uint64_t>(S().asyncFrames);
    S().pending.push_back(st);
    return st;
}

void AssetReference::AsyncLoads::Process() {
    if (S().pending.empty()) return;
    uint64_t f = Time::frameCount();
    std::vector<std::shared_ptr<AssetLoadState>> due, later;
    for (auto& p : S().pending) (p->dueFrame <= f ? due : later).push_back(p);
    // Replaced before any completion runs: a handler may call Request, which adds to this list
    // while the loop walks `due`. Such a request waits for a later Process.
    S().pending = std::move(later);
    for (auto& st : due) {
        std::string err;
        if (st->key.empty()) {
            st->status = AsyncStatus::Failed;
            st->error = "empty asset key";
        } else if (Failing(st->key, &err)) {
            // Tested here as well as inside the loaders, because LoadObject returns just null and
            // the configured error text would not reach the request.
            st->status = AsyncStatus::Failed;
            st->error = err;
        } else if (Object* o = Resources::LoadObject(st->key, *st->want)) {
            st->status = AsyncStatus::Succeeded;
            st->result = o;
            st->resultLife = o->Life();
        } else {
            st->status = AsyncStatus::Failed;
            st->error = "no asset \"" + st->key + "\" of type " + st->want->name;
        }
        // Comes last, so completion handlers find the status and result filled in.
        st->op->Complete();
    }
}

// Dropped requests get no status here, and their completion handlers are not run.
void AssetReference::AsyncLoads::Clear() { S().pending.clear(); }

bool EngineRead(const nlohmann::json& j, AssetReference& ref, ReadContext& ctx) {
    if (j.is_string()) {
        ref.key = j.get<std::string>();
        return true;
    }
    if (j.is_null()) {
        // Null stands for no asset; requesting the resulting empty key fails in Process.
        ref.key.clear();
        return true;
    }
    ctx.Error("expected an asset key text, got " + JsonTypeName(j));
    return false;
}

}  // namespace engine
