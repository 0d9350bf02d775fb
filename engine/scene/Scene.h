/*
 * Holds just a whole-number handle, so copies are cheap and two scenes are equal exactly when
 * their handles are equal.
 */
#pragma once
// A loaded scene, by handle.
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct Scene {
    int handle = 0;

    bool IsValid() const;
    std::string name() const;
    std::string path() const;
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene&) const = default;
};

}  // namespace engine
