/*
 * Looks up the project's sorting layers by name, id or draw index, reading the settings list on
 * each call and caching nothing. Ids are computed from names, so an id is turned back into a layer
 * by hashing the listed names until one matches. Value lookups that find nothing fall back to the
 * index of Default.
 */
#include "engine/render/SortingLayer.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/resources/ProjectSettings.h"

namespace engine {
namespace {
const std::vector<std::string>& Names() { return ProjectSettings::Get().sortingLayers; }

int Find(const std::string& name) {
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SortingLayer::NameToID(const std::string& name) {
    if (name == "Default") return 0;
    // FNV-1a, kept positive and non-zero so it never collides with Default.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // The mask clears the top bit, so the id fits a non-negative int.
    int id = static_cast<int>(h & 0x7fffffff);
    return id == 0 ? 1 : id;
}

std::vector<SortingLayerInfo> SortingLayer::layers() {
    std::vector<SortingLayerInfo> out;
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i) out.push_back({n[i], NameToID(n[i]), static_cast<int>(i)});
    return out;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& n : Names())
        if (NameToID(n) == id) return n;
    return {};
}

bool SortingLayer::IsValid(int id) { return !IDToName(id).empty(); }

// Default may stand anywhere in the list, so layers listed before it have lower values; when it is
// not listed the value is 0.
int SortingLayer::DefaultValue() {
    int i = Find("Default");
    return i < 0 ? 0 : i;
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    int i = Find(name);
    if (i >= 0) return i;
    // The key includes the name, so each unknown layer gets its own warning.
    Log::Once(
        LogLevel::Warning, "sortinglayer:" + name,
        "Unknown sorting layer \"" + name + "\" (not in settings/Project.json \"sortingLayers\"); drawn as Default");
    return DefaultValue();
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (NameToID(n[i]) == id) return static_cast<int>(i);
    return DefaultValue();
}

}  // namespace engine
