#include "engine/art/SpriteCatalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include "engine/art/FontLibrary.h"
#include "engine/art/RecipeRasterizer.h"
#include "engine/art/Sprite.h"
#include "engine/base/Log.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
// An entry of an art file, read into a recipe when it is first asked for.
struct Unread {
    nlohmann::json entry;
    std::string source;
};

struct Catalogue {
    bool indexed = false;
    std::string root;                          // the assets folder the files were read from
    std::map<std::string, Unread> unread;      // from the files, not yet asked for
    std::map<std::string, ArtRecipe> recipes;  // from the files
    std::map<std::string, ArtRecipe> added;    // from AddFromText
    std::set<std::string> broken;              // malformed entries: placeholder, already logged
};
Catalogue& K() {
    static Catalogue k;
    return k;
}

// Makes a recipe of an entry into `into`, logging what is wrong with it; false when it is malformed.
bool ReadEntry(const std::string& name, const nlohmann::json& entry, const std::string& source,
               std::map<std::string, ArtRecipe>& into) {
    auto& k = K();
    std::string error;
    std::vector<std::string> warnings;
    auto recipe = ArtRecipes::Parse(name, entry, source, error, warnings);
    for (auto& w : warnings) Log::Warning(source + ": sprite \"" + name + "\": " + w);
    if (!recipe) {
        Log::Error(source + ": sprite \"" + name + "\": " + error + "; skipped");
        k.broken.insert(name);
        return false;
    }
    k.broken.erase(name);
    into[name] = std::move(*recipe);
    return true;
}

// Adds the entries of one document; returns how many. The files' entries are only indexed here (most
// of the house's sprites are not on screen at a time); those of AddFromText are read at once.
int AddDocument(nlohmann::json& doc, const std::string& source, std::map<std::string, ArtRecipe>& into, bool now) {
    auto& k = K();
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        Log::Error(source + ": an art file needs {\"sprites\": {\"Name\": recipe, ...}}; file skipped");
        return 0;
    }
    int added = 0;
    for (auto& [name, entry] : doc["sprites"].items()) {
        const std::string* other = nullptr;
        if (auto it = k.unread.find(name); it != k.unread.end()) other = &it->second.source;
        if (auto it = k.recipes.find(name); it != k.recipes.end()) other = &it->second.file;
        if (auto it = k.added.find(name); it != k.added.end()) other = &it->second.file;
        if (other) {
            Log::Error(source + ": sprite \"" + name + "\" is already made by " + *other + "; this one is skipped");
            continue;
        }
        if (!now) {
            k.unread[name] = {std::move(entry), source};
            ++added;
        } else if (ReadEntry(name, entry, source, into)) {
            ++added;
        }
    }
    return added;
}

void EnsureIndexed() {
    auto& k = K();
    if (k.indexed && k.root == Resources::Root()) return;
    k.indexed = true;
    k.root = Resources::Root();
    k.unread.clear();
    k.recipes.clear();
    k.broken.clear();
    // The files are parsed side by side (that is most of the index's time) and indexed in order, so the
    // first file to name a sprite keeps it.
    std::vector<std::string> files = Resources::ListFiles("art", ".json");
    // A few workers, the main thread one of them: a thread per file costs more to start than it saves.
    std::vector<std::optional<nlohmann::json>> docs(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < files.size();) docs[i] = Resources::ReadJson(files[i]);  // logs bad JSON
    };
    std::vector<std::thread> helpers;
    size_t n = std::min<size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u), files.size());
    for (size_t i = 1; i < n; ++i) helpers.emplace_back(work);
    work();
    for (auto& t : helpers) t.join();
    for (size_t i = 0; i < files.size(); ++i)
        if (docs[i]) AddDocument(*docs[i], Resources::FullPath(files[i]), k.recipes, false);
}

const ArtRecipe* FindRecipe(const std::string& name) {
    EnsureIndexed();
    auto& k = K();
    if (auto it = k.added.find(name); it != k.added.end()) return &it->second;
    if (auto it = k.recipes.find(name); it != k.recipes.end()) return &it->second;
    if (auto it = k.unread.find(name); it != k.unread.end()) {
        Unread entry = std::move(it->second);
        k.unread.erase(it);
        if (ReadEntry(name, entry.entry, entry.source, k.recipes)) return &k.recipes[name];
    }
    return nullptr;
}

// What a recipe's picture depends on: the entry, the pictures it reads, the fonts its text and emoji
// are drawn with. The leading tag changes whenever the rasteriser draws differently.
uint64_t CacheKey(const ArtRecipe& r) {
    uint64_t h = AssetCache::Hash("art-v2");
    h = AssetCache::Hash(std::string_view(reinterpret_cast<const char*>(&r.sourceHash), sizeof r.sourceHash), h);
    for (const ArtLayer& layer : r.layers) {
        if (layer.kind == ArtLayer::Kind::File) {
            auto bytes = Resources::ReadText("art/" + layer.file);
            h = AssetCache::Hash(bytes ? *bytes : std::string("missing"), h);
        }
        if (layer.kind == ArtLayer::Kind::Emoji) h = AssetCache::Hash(FontLibrary::HasEmojiFont() ? "emoji" : "-", h);
    }
    return AssetCache::Hash(FontLibrary::Language(), h);
}

// The kept picture, its pixels read in place from the mapped entry.
std::optional<Image> FromCache(uint64_t key) {
    auto mapped = AssetCache::Map("art", key);
    if (!mapped) return std::nullopt;
    auto* bytes = reinterpret_cast<uint8_t*>(mapped->data());
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(bytes[at + i]) << (8 * i);
        return v;
    };
    if (mapped->size() < 8) return std::nullopt;
    uint32_t w = u32(0), h = u32(4);
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || mapped->size() != 8 + size_t(w) * h * 4) return std::nullopt;
    return Image(static_cast<int>(w), static_cast<int>(h), bytes + 8, std::move(mapped));
}

void ToCache(uint64_t key, const Image& img) {
    std::string bytes;
    bytes.reserve(8 + img.byteSize());
    for (uint32_t v : {uint32_t(img.width()), uint32_t(img.height())})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    bytes.append(reinterpret_cast<const char*>(img.data()), img.byteSize());
    AssetCache::Write("art", key, bytes);
}

[[maybe_unused]] const bool kInstalled = (SpriteCatalogue::Install(), true);
}  // namespace

Sprite* SpriteCatalogue::Resolve(const std::string& name) {
    AssetCache::Timing timing;
    const ArtRecipe* r = FindRecipe(name);
    if (!r) return K().broken.count(name) ? Sprite::Placeholder(name) : nullptr;
    uint64_t key = CacheKey(*r);
    auto image = FromCache(key);
    if (!image) {
        // A picture drawn with a complaint is not kept, so the complaint comes again next time.
        int complaints = 0;
        auto self = std::this_thread::get_id();
        int sink = Log::AddSink([&](const LogRecord& rec) {
            if (rec.level >= LogLevel::Warning && std::this_thread::get_id() == self) ++complaints;
        });
        image = RecipeRasterizer::Draw(*r);
        Log::RemoveSink(sink);
        if (image && complaints == 0) ToCache(key, *image);
    }
    if (!image) {
        Log::Error(r->file + ": sprite \"" + r->name + "\" could not be drawn; shown as the magenta placeholder");
        return Sprite::Placeholder(name);
    }
    auto shared = std::make_shared<Image>(std::move(*image));
    Sprite* s = Sprite::Create(name, shared, r->pixelsPerUnit, r->pivot);
    s->SetBorder(r->border);
    s->SetPhysicsShapeMaker([recipe = *r](const Image& img) { return RecipeRasterizer::PhysicsShape(recipe, img); });
    return s;
}

void SpriteCatalogue::Install() { Sprite::SetResolver(&SpriteCatalogue::Resolve); }

bool SpriteCatalogue::Has(const std::string& name) { return FindRecipe(name) != nullptr; }

const ArtRecipe* SpriteCatalogue::Recipe(const std::string& name) { return FindRecipe(name); }

std::vector<std::string> SpriteCatalogue::Names() {
    EnsureIndexed();
    // Only the names whose entries make recipes.
    std::vector<std::string> unread;
    for (auto& [n, e] : K().unread) unread.push_back(n);
    for (auto& n : unread) FindRecipe(n);
    std::set<std::string> names;
    for (auto& [n, r] : K().recipes) names.insert(n);
    for (auto& [n, r] : K().added) names.insert(n);
    return {names.begin(), names.end()};
}

int SpriteCatalogue::AddFromText(const std::string& jsonText, const std::string& source) {
    EnsureIndexed();
    auto doc = Resources::ParseJson(jsonText, source);
    return doc ? AddDocument(*doc, source, K().added, true) : 0;
}

void SpriteCatalogue::Reload() { K().indexed = false; }

}  // namespace engine
