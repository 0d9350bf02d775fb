#pragma once
// Sorting layers: the draw order of renderers before their sorting order, from the project's list
// (assets/settings/Project.json "sortingLayers", back to front). A layer has a name, an id (stable: "Default"
// is 0, any other name a fixed number made from the name) and a value (its index in the list).
#include <string>
#include <vector>

namespace engine {

struct SortingLayerInfo {
    std::string name;
    int id = 0;
    int value = 0;
};

class SortingLayer {
public:
    static std::vector<SortingLayerInfo> layers();
    static int NameToID(const std::string& name);  // the id the name would have; 0 for "Default"
    static std::string IDToName(int id);           // empty for an id of no listed layer
    static bool IsValid(int id);
    // The draw index; unknown names and ids give the index of "Default".
    static int GetLayerValueFromName(const std::string& name);
    static int GetLayerValueFromID(int id);
    static int DefaultValue();
};

}  // namespace engine
