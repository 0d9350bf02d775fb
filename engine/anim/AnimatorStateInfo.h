#pragma once
// What an animator layer is showing: the state, how far into it, how long its clip is.
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;           // the state's name; empty when the animator has no controller
    std::string layer;          // the layer's name
    float normalizedTime = 0;   // 0 at entry, 1 after one clip length; keeps growing (past 1 on loops)
    float length = 0;           // seconds of one pass of the clip at speed 1
    float speed = 1;            // the state's speed times the animator's
    bool loop = false;

    // "Button Pressed" or "Base Layer.Button Pressed".
    bool IsName(std::string_view n) const {
        if (n == name) return true;
        return n.size() == layer.size() + 1 + name.size() && n.substr(0, layer.size()) == layer &&
               n[layer.size()] == '.' && n.substr(layer.size() + 1) == name;
    }
};

}  // namespace engine
