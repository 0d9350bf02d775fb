/*
 * Reads the project file over built-in defaults, field by field, so an absent or wrongly typed
 * field keeps its default. The result lives in one global that Get fills on first use and Reload
 * empties. The layer lookups go through Get and turn names into indexes and bit masks.
 */
#include "engine/resources/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
std::optional<ProjectSettingsData> g_settings;

ProjectSettingsData Defaults() {
    ProjectSettingsData d;
    // A layer's position is its number, so the gaps at 3 and from 6 to 31 are kept as empty names.
    d.layers.assign(32, "");
    d.layers[0] = "Default";
    d.layers[1] = "TransparentFX";
    d.layers[2] = "Ignore Raycast";
    d.layers[4] = "Water";
    d.layers[5] = "UI";
    d.sortingLayers = {"Background", "Default", "Foreground"};
    d.tags = {"Untagged", "MainCamera", "Player", "Respawn", "Finish", "EditorOnly", "GameController"};
    return d;
}

ProjectSettingsData Load() {
    ProjectSettingsData d = Defaults();
    const std::string rel = "settings/Project.json";
    // Tested first because a missing file is allowed, while ReadJson would log it as an error.
    if (!Resources::Exists(rel)) return d;
    auto doc = Resources::ReadJson(rel);
    if (!doc || !doc->is_object()) return d;
    auto strings = [&](const char* key, std::vector<std::string>& out) {
        auto it = doc->find(key);
        if (it == doc->end()) return;
        if (!it->is_array()) {
            Log::Error(Resources::FullPath(rel) + ": \"" + key + "\" must be a list of texts");
            return;
        }
        std::vector<std::string> v;
        // An element that is not a text becomes an empty name instead of being dropped, so the
        // layers after it keep their numbers.
        for (auto& e : *it) v.push_back(e.is_string() ? e.get<std::string>() : std::string());
        out = v;
    };
    std::vector<std::string> layers;
    strings("layers", layers);
    if (!layers.empty()) {
        // Pads a short list with unused layers and cuts a long one, leaving one layer for each bit
        // of a mask. The list replaces the defaults as a whole.
        layers.resize(32);
        d.layers = layers;
    }
    auto text = [&](const char* key, std::string& out) {
        auto it = doc->find(key);
        if (it == doc->end()) return;
        if (!it->is_string() || it->get<std::string>().empty()) {
            Log::Error(Resources::FullPath(rel) + ": \"" + key + "\" must be a non-empty text");
            return;
        }
        out = it->get<std::string>();
    };
    text("productName", d.productName);
    text("identifier", d.identifier);
    text("dataFolder", d.dataFolder);
    // The name is joined to the user's data and cache folders as one path part; a separator or dot
    // name would lead elsewhere.
    if (d.dataFolder.find_first_of("/\\") != std::string::npos || d.dataFolder == "." || d.dataFolder == "..") {
        Log::Error(Resources::FullPath(rel) + ": \"dataFolder\" must be one folder name; using \"untitled\"");
        d.dataFolder = "untitled";
    }
    strings("sortingLayers", d.sortingLayers);
    strings("tags", d.tags);
    if (auto it = doc->find("ignoredCollisions"); it != doc->end() && it->is_array())
        for (auto& p : *it)
            if (p.is_array() && p.size() == 2 && p[0].is_string() && p[1].is_string())
                d.ignoredCollisions.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
    return d;
}
}  // namespace

const ProjectSettingsData& ProjectSettings::Get() {
    if (!g_settings) g_settings = Load();
    return *g_settings;
}

// References obtained from Get end here; the next Get reads the file again.
void ProjectSettings::Reload() { g_settings.reset(); }

int LayerMask::NameToLayer(const std::string& name) {
    const auto& l = ProjectSettings::Get().layers;
    for (size_t i = 0; i < l.size(); ++i)
        if (!name.empty() && l[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    const auto& l = ProjectSettings::Get().layers;
    return layer >= 0 && layer < static_cast<int>(l.size()) ? l[static_cast<size_t>(layer)] : std::string();
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int m = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1 << l;
    return m;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) { return GetMask(std::vector<std::string>(names)); }

}  // namespace engine
