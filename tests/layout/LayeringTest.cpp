// The source tree keeps its layers: the engine knows nothing of the game, the game's folders include
// downwards except for the back-edges listed in layers.txt, and no test code reaches the shipped game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// These tests read the source tree as plain text and compare what its #include lines say with the
// layering rules; nothing is compiled or parsed as C++. IncludesUnder walks a folder and turns
// each matching line into an Include, and the tests then judge it by the prefix of its target or
// by the folder ranks that ReadLayers takes from layers.txt. Two further checks search raw bytes:
// one the built game binary, the other the engine's files. Everything hangs on this root, the
// parent of the assets path given by the build, so that path must not end in a slash.
fs::path SourceRoot() { return fs::path(NOOKERY_SOURCE_ASSETS).parent_path(); }

// A file that cannot be opened yields an empty string rather than an error, so callers that need
// the file have to notice the emptiness themselves.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    std::string target;
};

// The path of an #include line ("a/b.h" of `#include "a/b.h"` or `# include <a/b.h>`), or nothing.
std::optional<std::string> IncludedPath(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return std::nullopt;
    // Blanks are skipped again after the '#', because the preprocessor allows them there.
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
    at = line.find_first_of("\"<", at + 7);
    if (at == std::string::npos) return std::nullopt;
    // The closing mark has to match the opening one. An include that names a macro has neither
    // mark and has already returned nothing.
    size_t end = line.find(line[at] == '"' ? '"' : '>', at + 1);
    if (end == std::string::npos) return std::nullopt;
    return line.substr(at + 1, end - at - 1);
}

// Every #include of the C++ sources under `folder` (relative to the root), in path order.
std::vector<Include> IncludesUnder(const std::string& folder) {
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(SourceRoot() / folder)) {
        auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting keeps the failure messages in the same
    // order on every machine.
    std::sort(files.begin(), files.end());
    std::vector<Include> out;
    for (auto& f : files) {
        std::istringstream text(ReadAll(f));
        std::string line;
        for (int n = 1; std::getline(text, line); ++n) {
            if (auto target = IncludedPath(line))
                out.push_back({fs::relative(f, SourceRoot()).generic_string(), n, *target});
        }
    }
    return out;
}

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is never scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Whether a (large) file holds the bytes, read a block at a time.
bool FileContains(const fs::path& p, const std::string& needle) {
    std::ifstream in(p, std::ios::binary);
    std::string window;
    std::vector<char> block(1 << 20);
    // The last block is usually short: read then reports failure although bytes arrived, and
    // gcount keeps the loop going for them. The next read delivers nothing and ends it.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        window.append(block.data(), static_cast<size_t>(in.gcount()));
        if (window.find(needle) != std::string::npos) return true;
        // Keeps the last needle.size() - 1 bytes, so that a match split between two blocks is
        // still found. For a 15-byte needle 14 bytes stay, too few to hold a whole match already
        // searched for.
        window.erase(0, window.size() - std::min(window.size(), needle.size() - 1));
    }
    return false;
}

// "src/shell/rooms/Room.h" -> "shell"; empty when the path is not under src/.
std::string GameFolder(const std::string& path) {
    if (!StartsWith(path, "src/")) return {};
    // The search starts after the four characters of "src/". A file lying directly in src/ has no
    // further slash and so belongs to no folder.
    auto slash = path.find('/', 4);
    return slash == std::string::npos ? std::string() : path.substr(4, slash - 4);
}

std::string Where(const Include& i) { return i.file + ":" + std::to_string(i.line) + " includes " + i.target; }

struct Layers {
    std::map<std::string, int> rank;  // folder -> its place, bottom first
    std::set<std::string> backEdges;  // "src/a/x.cpp -> src/b/y.h"
};

Layers ReadLayers() {
    Layers l;
    std::istringstream text(ReadAll(SourceRoot() / "tests/layout/layers.txt"));
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (StartsWith(line, "layers:")) {
            // The right side of the assignment is evaluated first (C++17), so the size is taken
            // before the new name is inserted: the first folder gets 0, the next 1, and so on
            // upwards.
            std::istringstream names(line.substr(7));
            std::string name;
            while (names >> name) l.rank[name] = static_cast<int>(l.rank.size());
        } else {
            // Kept verbatim, so an entry must match the "file -> target" text built by the test to
            // the last character, spaces included.
            l.backEdges.insert(line);
        }
    }
    return l;
}

}  // namespace

TEST(Layering, TheEngineIncludesNothingOfTheGameAndOnlyItsHarnessIncludesTheHarness) {
    for (const Include& i : IncludesUnder("engine")) {
        for (const char* game : {"src/", "app/", "tests/", "bench/", "fuzz/"})
            EXPECT_FALSE(StartsWith(i.target, game)) << Where(i);
        // Files of the harness may include one another; the rest of the engine may not.
        bool harness = StartsWith(i.file, "engine/testing/");
        EXPECT_TRUE(harness || !StartsWith(i.target, "engine/testing/")) << Where(i);
    }
}

TEST(Layering, GameFoldersIncludeDownwardsOrByAListedBackEdge) {
    Layers layers = ReadLayers();
    ASSERT_FALSE(layers.rank.empty()) << "tests/layout/layers.txt has no \"layers:\" line";
    // An include whose folder has no rank is skipped further down, so an unlisted folder would
    // escape the check without this one.
    for (auto& e : fs::directory_iterator(SourceRoot() / "src")) {
        if (!e.is_directory()) continue;
        EXPECT_TRUE(layers.rank.count(e.path().filename().string()))
            << "src/" << e.path().filename().string() << " has no place in layers.txt's \"layers:\" line";
    }
    std::set<std::string> seen;
    for (const Include& i : IncludesUnder("src")) {
        std::string from = GameFolder(i.file), to = GameFolder(i.target);
        EXPECT_FALSE(StartsWith(i.target, "engine/testing/")) << Where(i) << ": the test harness is for tests only";
        // Engine and system headers give an empty folder and drop out here, as do includes within
        // one folder.
        if (to.empty() || to == from || !layers.rank.count(from) || !layers.rank.count(to)) continue;
        if (layers.rank[to] < layers.rank[from]) continue;
        std::string edge = i.file + " -> " + i.target;
        // Only upward includes are recorded. A listed edge that was removed, or that points
        // downwards after the ranks changed, is therefore missing from this set and reported as
        // stale below.
        seen.insert(edge);
        EXPECT_TRUE(layers.backEdges.count(edge))
            << Where(i) << ": src/" << to << " is above src/" << from
            << "; depend on something below (src/core/PlayMode.h, an event) instead of adding to layers.txt";
    }
    for (const std::string& edge : layers.backEdges)
        EXPECT_TRUE(seen.count(edge)) << "layers.txt lists \"" << edge << "\", which no longer exists: delete the line";
}

TEST(Layering, TheShippedGameCarriesNoTestCode) {
    for (const Include& i : IncludesUnder("app")) EXPECT_FALSE(StartsWith(i.target, "engine/testing/")) << Where(i);
    // FileContains returns false for a file it cannot read, so without this assertion a missing
    // binary would pass the check.
    ASSERT_TRUE(fs::exists(NOOKERY_APP_BINARY)) << NOOKERY_APP_BINARY;
    // The needle is how the Itanium C++ ABI, used by GCC and Clang, spells the nested namespace in
    // a symbol name: each part preceded by its length.
    EXPECT_FALSE(FileContains(NOOKERY_APP_BINARY, "6engine7testing")) << "engine::testing is linked into the game";
}

TEST(Layering, TheEngineSpellsNoProductName) {
    // The product's name, data folder and environment prefix come from assets/settings/Project.json and
    // app/main.cpp.
    for (auto& e : fs::recursive_directory_iterator(SourceRoot() / "engine")) {
        if (!e.is_regular_file()) continue;
        // All regular files are read, whatever their extension, so a name in a comment or a data
        // file fails the test as well.
        std::string text = ReadAll(e.path());
        for (const char* name : {"Tolla", "tollas-nookery", "NOOKERY_"})
            EXPECT_EQ(text.find(name), std::string::npos)
                << fs::relative(e.path(), SourceRoot()).generic_string() << " spells \"" << name << "\"";
    }
}
