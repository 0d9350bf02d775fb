/*
 * Finds font files, opens them through SDL_ttf and keeps what it found or opened in one
 * process-wide State. A JSON table names the fonts; Chain() and EmojiFace() resolve its entries to
 * files and hand out face ids, which Open() and Provides() then take. The table, folder scan,
 * probes and chains are worked out on first need and remembered until Reload() or Configure()
 * drops them, which also ends the life of earlier ids and handles. There is no locking, so calls
 * must not overlap between threads.
 */
#include "engine/art/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
// The table used when assets/settings/Fonts.json is missing: the same as the shipped file.
constexpr const char* kBuiltInTable = R"({
  "folders": ["/usr/share/fonts", "/usr/local/share/fonts", "~/.local/share/fonts", "~/.fonts", "fonts"],
  "fonts": {
    "DejaVuSans": { "regular": ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans.ttf"],
                    "bold": ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf"] },
    "NotoSansCJK": { "regular": ["/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "NotoSansCJK-Regular.ttc"],
                     "bold": ["/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "NotoSansCJK-Bold.ttc"] },
    "NotoColorEmoji": { "regular": ["/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "NotoColorEmoji.ttf"] }
  },
  "languages": {
    "default": { "font": "DejaVuSans" },
    "en": { "font": "DejaVuSans" }, "fr": { "font": "DejaVuSans" }, "de": { "font": "DejaVuSans" },
    "es": { "font": "DejaVuSans" }, "it": { "font": "DejaVuSans" }, "pt": { "font": "DejaVuSans" },
    "nl": { "font": "DejaVuSans" }, "sv": { "font": "DejaVuSans" }, "da": { "font": "DejaVuSans" },
    "nb": { "font": "DejaVuSans" }, "fi": { "font": "DejaVuSans" }, "pl": { "font": "DejaVuSans" },
    "ru": { "font": "DejaVuSans" }, "tr": { "font": "DejaVuSans" }, "el": { "font": "DejaVuSans" },
    "ja": { "font": "NotoSansCJK", "face": 0 }, "ko": { "font": "NotoSansCJK", "face": 1 },
    "zh-CN": { "font": "NotoSansCJK", "face": 2 }
  },
  "fallback": [ { "font": "DejaVuSans" }, { "font": "NotoSansCJK", "face": 2 } ],
  "emoji": { "font": "NotoColorEmoji" }
})";

constexpr size_t kKeepOpen = 24;  // open sizes kept by Trim()

// Candidate files in order of preference. ParseTable() keeps a font only if `regular` has an
// entry; `bold` may be empty, and the regular file then stands in for it.
struct FontDef {
    std::vector<std::string> regular, bold;
};

struct Table {
    std::string source;
    std::vector<std::string> folders;
    std::map<std::string, FontDef> fonts;
    std::map<std::string, FontChoice> languages;
    // Used for a language without an entry of its own; a "default" entry under "languages"
    // replaces it.
    FontChoice fallbackDefault{"DejaVuSans", 0};
    std::vector<FontChoice> fallback;
    // An empty font name means the table has no usable emoji entry, and EmojiFace() then answers
    // -1.
    FontChoice emoji;
};

// One font file at one face index, with real or synthetic bold. Its position in State::faces is
// the id callers hold, so faces are only appended until a reset clears them all. Probe() sets the
// three flags below and leaves one size open unless it failed.
struct Face {
    std::string path;
    int index = 0;
    bool syntheticBold = false;
    bool probed = false, fixed = false, failed = false;
    std::map<int, TTF_Font*> open;  // by pixel size (0 for fixed-size fonts)
    // Answers already given by Provides(), kept even when sizes of the face are closed.
    std::unordered_map<char32_t, bool> provides;
};

struct State {
    bool loaded = false;
    Table table;
    std::string language = "en";
    bool scanned = false;
    std::map<std::string, std::string> byFileName;  // file name -> first path found
    std::vector<std::string> allFiles;             // every font file found, sorted
    std::vector<Face> faces;
    std::map<std::string, std::vector<int>> chains;  // by language and weight
    int emojiFace = -2;                              // -2: not looked for yet
    // Goes up by one at each reset, so a changed value tells that ids and handles obtained before
    // it are gone.
    uint64_t generation = 1;
    bool ttfReady = false, ttfFailed = false;
    // Holds only sizes handed out by Open(); the size that Probe() opens is not in it until
    // someone asks for it.
    std::vector<std::pair<int, int>> useOrder;  // (face, size) most recent last
    ~State() { CloseAll(); }
    // Fonts must be closed before TTF_Quit(), hence the order. Clearing the list and the flag
    // makes a second call do nothing.
    void CloseAll() {
        for (auto& f : faces)
            for (auto& [size, h] : f.open)
                if (h) TTF_CloseFont(h);
        faces.clear();
        useOrder.clear();
        if (ttfReady) TTF_Quit();
        ttfReady = false;
    }
};
State& S() {
    static State s;
    return s;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Accepts the short form "DejaVuSans", which means face 0, or an object with "font" and an
// optional "face". A negative or non-integer face becomes 0; false means that no font name could
// be read.
bool ReadChoice(const nlohmann::json& j, FontChoice& out) {
    if (j.is_string()) {
        out = {j.get<std::string>(), 0};
        return true;
    }
    if (!j.is_object() || !j.contains("font") || !j["font"].is_string()) return false;
    out.font = j["font"].get<std::string>();
    out.face = j.contains("face") && j["face"].is_number_integer() ? std::max(0, j["face"].get<int>()) : 0;
    return true;
}

// Takes a single string or an array of them. Elements that are not strings are skipped, and
// another type gives an empty list.
std::vector<std::string> ReadFiles(const nlohmann::json& j) {
    std::vector<std::string> out;
    if (j.is_string()) out.push_back(j.get<std::string>());
    if (j.is_array())
        for (auto& e : j)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

// Builds a table from whatever is usable: a bad entry is logged and left out, and the rest still
// counts. "fonts" has to be read before "languages", "fallback" and "emoji", because known()
// checks their names against it.
Table ParseTable(const nlohmann::json& j, const std::string& source) {
    Table t;
    t.source = source;
    auto bad = [&](const std::string& what) { Log::Error(source + ": " + what + "; ignored"); };
    if (!j.is_object()) {
        bad("the font table is not an object");
        return t;
    }
    if (auto it = j.find("folders"); it != j.end()) t.folders = ReadFiles(*it);
    if (auto it = j.find("fonts"); it != j.end() && it->is_object()) {
        for (auto& [name, def] : it->items()) {
            FontDef d;
            if (def.is_object()) {
                if (def.contains("regular")) d.regular = ReadFiles(def["regular"]);
                if (def.contains("bold")) d.bold = ReadFiles(def["bold"]);
            }
            // A font with only bold files is dropped, since Resolve() and FindFile() rely on the
            // regular files as the last resort.
            if (d.regular.empty())
                bad("font \"" + name + "\" names no \"regular\" file");
            else
                t.fonts[name] = std::move(d);
        }
    } else {
        bad("\"fonts\" is missing or not an object");
    }
    auto known = [&](const FontChoice& c, const std::string& where) {
        if (t.fonts.count(c.font)) return true;
        bad(where + " names the unknown font \"" + c.font + "\"");
        return false;
    };
    if (auto it = j.find("languages"); it != j.end() && it->is_object()) {
        for (auto& [code, v] : it->items()) {
            FontChoice c;
            if (!ReadChoice(v, c)) {
                bad("language \"" + code + "\" needs {\"font\": name, \"face\": index}");
                continue;
            }
            if (!known(c, "language \"" + code + "\"")) continue;
            // The default is kept apart from the map, so Languages() does not list it as a
            // language.
            if (code == "default")
                t.fallbackDefault = c;
            else
                t.languages[code] = c;
        }
    }
    if (auto it = j.find("fallback"); it != j.end() && it->is_array()) {
        for (auto& v : *it) {
            FontChoice c;
            if (ReadChoice(v, c) && known(c, "the fallback list")) t.fallback.push_back(c);
        }
    }
    if (auto it = j.find("emoji"); it != j.end()) {
        FontChoice c;
        if (ReadChoice(*it, c) && known(c, "\"emoji\"")) t.emoji = c;
    }
    return t;
}

// Forgets everything derived from the table, but keeps the table itself, the chosen language and
// the state of SDL_ttf. Handles are closed before the faces that own them are cleared. The callers
// decide what becomes of the table.
void ResetRuntime() {
    auto& s = S();
    for (auto& f : s.faces)
        for (auto& [size, h] : f.open)
            if (h) TTF_CloseFont(h);
    s.faces.clear();
    s.useOrder.clear();
    s.chains.clear();
    s.emojiFace = -2;
    ++s.generation;
    s.scanned = false;
    s.byFileName.clear();
    s.allFiles.clear();
}

// Loads the table once. The built-in one is used when the settings file does not exist or yields
// no document; a file that was read but has bad entries is not topped up from it.
void EnsureLoaded() {
    auto& s = S();
    if (s.loaded) return;
    s.loaded = true;
    std::string rel = "settings/Fonts.json";
    std::optional<nlohmann::json> doc;
    if (Resources::Exists(rel)) doc = Resources::ReadJson(rel);
    if (doc)
        s.table = ParseTable(*doc, Resources::FullPath(rel));
    else
        s.table = ParseTable(nlohmann::json::parse(kBuiltInTable), "built-in font table");
}

// With HOME=/home/x, "~/.fonts" becomes "/home/x/.fonts". Both characters of "~/" are cut, as
// joining a path that starts with a slash would discard the home folder. Without HOME the result
// is empty and EnsureScanned() skips the folder.
std::string ExpandFolder(const std::string& f) {
    if (f.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        return home && *home ? (fs::path(home) / f.substr(2)).string() : std::string();
    }
    if (!f.empty() && f[0] == '/') return f;
    return Resources::FullPath(f);  // relative folders are inside the assets folder
}

bool IsFontFile(const fs::path& p) {
    std::string ext = Lower(p.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Walks the table's folders once per reset, so the table must be loaded before this is called.
// Fonts installed later are not seen until Reload() or Configure().
void EnsureScanned() {
    auto& s = S();
    if (s.scanned) return;
    s.scanned = true;
    for (auto& folder : s.table.folders) {
        std::string dir = ExpandFolder(folder);
        std::error_code ec;
        if (dir.empty() || !fs::is_directory(dir, ec)) continue;
        std::vector<std::string> found;
        // The error_code forms keep an unreadable folder from throwing; an error ends the walk of
        // this folder and keeps what was found so far.
        for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && IsFontFile(it->path())) found.push_back(it->path().string());
        // Directory order is unspecified, so sorting makes the choice between files of the same
        // name repeatable. emplace() keeps the first one, which means an earlier folder wins over
        // a later one.
        std::sort(found.begin(), found.end());
        for (auto& p : found) {
            s.byFileName.emplace(fs::path(p).filename().string(), p);
            s.allFiles.push_back(p);
        }
    }
}

// Tries the absolute paths first, because a hit there saves the slow folder scan. After that each
// candidate is looked up by file name alone, so "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
// also matches a DejaVuSans.ttf in another scanned folder. Empty when nothing matches.
std::string FindCandidate(const std::vector<std::string>& candidates) {
    std::error_code ec;
    for (auto& c : candidates)
        if (!c.empty() && c[0] == '/' && fs::is_regular_file(c, ec)) return c;
    EnsureScanned();
    for (auto& c : candidates) {
        auto it = S().byFileName.find(fs::path(c).filename().string());
        if (it != S().byFileName.end()) return it->second;
    }
    return {};
}

// Starts SDL_ttf on first need. A failure is remembered, so it is logged once and not tried again,
// not even after Reload().
bool EnsureTtf() {
    auto& s = S();
    if (s.ttfReady) return true;
    if (s.ttfFailed) return false;
    if (TTF_Init() != 0) {
        s.ttfFailed = true;
        Log::Error(std::string("Fonts: SDL_ttf could not start (") + TTF_GetError() + "); text is not drawn");
        return false;
    }
    s.ttfReady = true;
    return true;
}

// Returns the existing id for the same file, index and boldness, or appends a new face. Chain()
// relies on this to spot duplicates by comparing ids. Appending can move the vector's contents, so
// a Face reference must not be held across this call.
int FaceId(const std::string& path, int index, bool syntheticBold) {
    auto& s = S();
    for (size_t i = 0; i < s.faces.size(); ++i)
        if (s.faces[i].path == path && s.faces[i].index == index && s.faces[i].syntheticBold == syntheticBold)
            return int(i);
    Face f;
    f.path = path;
    f.index = index;
    f.syntheticBold = syntheticBold;
    s.faces.push_back(std::move(f));
    return int(s.faces.size() - 1);
}

// The face of a table entry, or -1 (logged once) when its file is not installed.
int Resolve(const FontChoice& c, bool bold) {
    auto& t = S().table;
    auto it = t.fonts.find(c.font);
    if (it == t.fonts.end()) return -1;
    // A real bold file is preferred. If the font has none or it is not installed, the regular file
    // is used below as a separate face with synthetic bold.
    if (bold && !it->second.bold.empty()) {
        std::string p = FindCandidate(it->second.bold);
        if (!p.empty()) return FaceId(p, c.face, false);
    }
    std::string p = FindCandidate(it->second.regular);
    if (p.empty()) {
        std::string files;
        for (auto& f : it->second.regular) files += (files.empty() ? "" : ", ") + f;
        Log::Once(LogLevel::Warning, "font-missing:" + t.source + ":" + c.font,
                  "Fonts: \"" + c.font + "\" is not installed (looked for " + files +
                      "); its text falls back to another font");
        return -1;
    }
    return FaceId(p, c.face, /*syntheticBold=*/bold);
}

// Opens a face at a size without any cache bookkeeping.
TTF_Font* OpenRaw(Face& f, int size) {
    TTF_Font* h = TTF_OpenFontIndex(f.path.c_str(), size, f.index);
    // The style belongs to the handle, so it has to be set on each size opened.
    if (h && f.syntheticBold) TTF_SetFontStyle(h, TTF_STYLE_BOLD);
    return h;
}

// Opens the face once at two sizes to learn whether it scales (bitmap emoji fonts do not).
void Probe(Face& f) {
    if (f.probed) return;
    // Set before the attempt, so a face that fails is not opened again at every call.
    f.probed = true;
    if (!EnsureTtf()) {
        f.failed = true;
        return;
    }
    TTF_Font* a = OpenRaw(f, 16);
    if (!a) {
        f.failed = true;
        Log::Once(LogLevel::Error, "font-open:" + f.path + "#" + std::to_string(f.index),
                  "Fonts: cannot open " + f.path + " (face " + std::to_string(f.index) + "): " + TTF_GetError());
        return;
    }
    TTF_Font* b = OpenRaw(f, 64);
    // A scalable font is taller at 64 than at 16; equal heights mean that the size has no effect.
    // If the second open fails, the face is treated as scalable.
    f.fixed = b && TTF_FontHeight(a) == TTF_FontHeight(b);
    if (b) TTF_CloseFont(b);
    // The first handle stays open so that Provides() has one to ask. A fixed-size face files it
    // under 0, which Open() uses for whatever size is requested.
    f.open[f.fixed ? 0 : 16] = a;
}
}  // namespace

// Nothing needs dropping here, because the chains are cached per language code.
void FontLibrary::SetLanguage(const std::string& code) { S().language = code; }
const std::string& FontLibrary::Language() { return S().language; }

// Looks for the exact code, then ignores case, then retries with the part before the first "-" or
// "_", and last takes the default. With the built-in table "fr-CA" ends at "fr", while "zh-TW" is
// cut to "zh", which has no entry, and so gets the default font. The cut code has no separator
// left, so it recurses at most once.
FontChoice FontLibrary::ForLanguage(const std::string& code) {
    EnsureLoaded();
    auto& t = S().table;
    if (auto it = t.languages.find(code); it != t.languages.end()) return it->second;
    std::string lower = Lower(code);
    for (auto& [k, v] : t.languages)
        if (Lower(k) == lower) return v;
    if (size_t cut = code.find_first_of("-_"); cut != std::string::npos) return ForLanguage(code.substr(0, cut));
    return t.fallbackDefault;
}

std::vector<std::string> FontLibrary::Languages() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (auto& [k, v] : S().table.languages) out.push_back(k);
    return out;
}

// Only locates the file and does not open it. If no bold file is found it returns the regular one,
// without a sign that it did so.
std::string FontLibrary::FindFile(const std::string& font, bool bold) {
    EnsureLoaded();
    auto it = S().table.fonts.find(font);
    if (it == S().table.fonts.end()) return {};
    if (bold && !it->second.bold.empty()) {
        std::string p = FindCandidate(it->second.bold);
        if (!p.empty()) return p;
    }
    return FindCandidate(it->second.regular);
}

bool FontLibrary::HasEmojiFont() { return EmojiFace() >= 0; }

// The table is read again at the next call that needs it, not here.
void FontLibrary::Reload() {
    ResetRuntime();
    S().loaded = false;
}

// Marks the table as loaded so that EnsureLoaded() does not replace it with the settings file.
void FontLibrary::Configure(const nlohmann::json& table, const std::string& source) {
    ResetRuntime();
    S().loaded = true;
    S().table = ParseTable(table, source);
}

// Face ids to try in order for a language: its own font, then the fallback list. With the built-in
// table and its fonts installed, "ja" gives NotoSansCJK face 0, DejaVuSans and NotoSansCJK face 2;
// "en" gives only two ids, as its DejaVuSans is also first in the fallback list.
std::vector<int> FontLibrary::Chain(const std::string& language, bool bold) {
    EnsureLoaded();
    auto& s = S();
    std::string key = language + (bold ? "|b" : "|r");
    if (auto it = s.chains.find(key); it != s.chains.end()) return it->second;
    std::vector<FontChoice> choices{ForLanguage(language)};
    choices.insert(choices.end(), s.table.fallback.begin(), s.table.fallback.end());
    std::vector<int> out;
    for (auto& c : choices) {
        int id = Resolve(c, bold);
        if (id >= 0 && std::find(out.begin(), out.end(), id) == out.end()) {
            // Faces are indexed anew each time because Resolve() may have grown the vector.
            Probe(s.faces[size_t(id)]);
            if (!s.faces[size_t(id)].failed) out.push_back(id);
        }
    }
    if (out.empty()) {
        // None of the table's fonts: any installed font will do, a sans-serif one if there is one.
        EnsureScanned();
        // Works on a copy, so the scan order in allFiles stays as it was. The stable partition
        // keeps that order within both groups.
        std::vector<std::string> files = s.allFiles;
        std::stable_partition(files.begin(), files.end(), [](const std::string& p) {
            std::string n = Lower(fs::path(p).filename().string());
            return n.find("sans") != std::string::npos && n.find("emoji") == std::string::npos;
        });
        for (auto& p : files) {
            int id = FaceId(p, 0, bold);
            Probe(s.faces[size_t(id)]);
            // Fixed-size fonts are passed over because text needs a face that scales.
            if (s.faces[size_t(id)].failed || s.faces[size_t(id)].fixed) continue;
            Log::Once(LogLevel::Warning, "font-any:" + s.table.source + ":" + p,
                      "Fonts: none of the table's fonts is installed; text uses " + p);
            out.push_back(id);
            break;
        }
        if (out.empty())
            Log::Once(LogLevel::Error, "font-none:" + s.table.source,
                      "Fonts: no font file found on this machine; text is not drawn");
    }
    // An empty chain is stored too, so a machine without fonts is not searched again until a
    // reset.
    s.chains[key] = out;
    return out;
}

int FontLibrary::EmojiFace() {
    EnsureLoaded();
    auto& s = S();
    if (s.emojiFace != -2) return s.emojiFace;
    // Stored before the search, so each way of failing below is remembered as "none" and later
    // calls return at once.
    s.emojiFace = -1;
    if (s.table.emoji.font.empty()) return -1;
    int id = Resolve(s.table.emoji, false);
    if (id >= 0) {
        Probe(s.faces[size_t(id)]);
        if (!s.faces[size_t(id)].failed) s.emojiFace = id;
    }
    return s.emojiFace;
}

// Returns a handle that the library still owns: callers must not close it, and it may stop being
// valid at the next Trim(), Reload() or Configure(). Null for an unknown id or a face that cannot
// be opened.
FontLibrary::Handle FontLibrary::Open(int face, int pixelSize) {
    auto& s = S();
    if (face < 0 || size_t(face) >= s.faces.size()) return nullptr;
    Face& f = s.faces[size_t(face)];
    Probe(f);
    if (f.failed) return nullptr;
    // Sizes outside 1 to 2048 share the nearest limit, so 5000 px is opened and cached as 2048.
    int key = f.fixed ? 0 : std::clamp(pixelSize, 1, 2048);
    TTF_Font* h = nullptr;
    if (auto it = f.open.find(key); it != f.open.end()) {
        h = it->second;
    } else {
        h = OpenRaw(f, key == 0 ? 16 : key);
        if (!h) {
            Log::Once(LogLevel::Error, "font-open:" + f.path + "@" + std::to_string(key),
                      "Fonts: cannot open " + f.path + " at " + std::to_string(key) + " px: " + TTF_GetError());
            return nullptr;
        }
        f.open[key] = h;
    }
    auto use = std::make_pair(face, key);
    // Moving the pair to the end keeps each one in the list once and the least recently used at
    // the front, where Trim() starts.
    s.useOrder.erase(std::remove(s.useOrder.begin(), s.useOrder.end(), use), s.useOrder.end());
    s.useOrder.push_back(use);
    return h;
}

// Which characters a font has does not depend on size, so any open handle can answer. A failed
// face answers false, and that is cached like other answers.
bool FontLibrary::Provides(int face, char32_t cp) {
    auto& s = S();
    if (face < 0 || size_t(face) >= s.faces.size()) return false;
    Face& f = s.faces[size_t(face)];
    if (auto it = f.provides.find(cp); it != f.provides.end()) return it->second;
    Probe(f);
    bool yes = false;
    if (!f.failed && !f.open.empty()) yes = TTF_GlyphIsProvided32(f.open.begin()->second, Uint32(cp)) != 0;
    f.provides[cp] = yes;
    return yes;
}

bool FontLibrary::IsFixedSize(int face) {
    auto& s = S();
    if (face < 0 || size_t(face) >= s.faces.size()) return false;
    Probe(s.faces[size_t(face)]);
    return s.faces[size_t(face)].fixed;
}

// Closes the least recently used sizes until 24 entries remain; with 26 it takes the two oldest.
// It can close handles given out earlier, so call it only when none is in use.
void FontLibrary::Trim() {
    auto& s = S();
    while (s.useOrder.size() > kKeepOpen) {
        auto [face, key] = s.useOrder.front();
        // The entry leaves the list even if its handle stays open below, which guarantees that the
        // loop ends. Open() lists it again at its next use.
        s.useOrder.erase(s.useOrder.begin());
        Face& f = s.faces[size_t(face)];
        // Keep one size of each face open for glyph checks.
        if (f.open.size() <= 1) continue;
        if (auto it = f.open.find(key); it != f.open.end()) {
            TTF_CloseFont(it->second);
            f.open.erase(it);
        }
    }
}

}  // namespace engine

namespace engine {
uint64_t FontLibrary::Generation() { return S().generation; }
}  // namespace engine
