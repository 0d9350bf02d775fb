#pragma once
// Builds scene objects from a scene or prefab file.
//
// { "objects": [ {
//     "id": 3, "name": "Apple", "parent": 2, "active": true, "layer": "Default", "tag": "Food",
//     "position": [2.5, -1, 0], "rotation": 30, "scale": 1.5,
//     "components": [ { "type": "SpriteRenderer", "sprite": "Food_Apple" }, ... ],
//     "children": [ ...nested objects... ] },
//   { "prefab": "Characters/Bunno", "id": 4, "parent": 2, "position": [-3, -1.5],
//     "components": [ { "type": "Character", "speed": 2 } ],           // overrides on the prefab's root
//     "overrides": [ { "path": "Body/Hat", "active": false } ],       // and on its descendants
//     "ids": { "Body/Hands": 5 } },                                     // then "parent": 5, "#5/Hand"
//   { "id": 6, "name": "Cup", "parent": 5 } ] }
// Override and ids paths are the prefab's own names (an override that renames an object does not move
// the others' paths). Nested field objects merge key by key; lists are replaced whole.
//
// References in fields: 3 or "#3" (object 3, or its component of the field's type), "#3/SpriteRenderer",
// "#3/SpriteRenderer:1" (the second one), {"id": 4, "path": "Body/Hat", "type": "SpriteRenderer"};
// any other text names an asset or prefab by path.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;

class SceneLoader {
public:
    // Objects are made inert (in no scene, not woken): the caller commits and activates them.
    // Bad entries are logged (file, object, field) and skipped.
    static std::vector<GameObject*> Build(const nlohmann::json& doc, const std::string& fileName, bool asAsset);
};

}  // namespace engine
