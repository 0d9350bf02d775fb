#pragma once
// Project-wide names from assets/settings/Project.json: the product (its name, which is also the window's
// title, its identifier and the folder name for its saved data), layers (by index), sorting layers (in
// draw order), tags, and the physics layer collision matrix.
#include <string>
#include <vector>

namespace engine {

struct ProjectSettingsData {
    std::string productName = "Untitled";
    std::string identifier;                  // reverse-domain, e.g. "com.example.game"
    std::string dataFolder = "untitled";     // one folder name under the user's data folder
    std::vector<std::string> layers;         // 32 entries; empty names are unused layers
    std::vector<std::string> sortingLayers;  // back to front
    std::vector<std::string> tags;
    // Pairs of layer names that do not collide.
    std::vector<std::pair<std::string, std::string>> ignoredCollisions;
};

class ProjectSettings {
public:
    static const ProjectSettingsData& Get();  // loaded on first use; defaults when the file is missing
    static void Reload();
};

class LayerMask {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string> names);
    static int GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
