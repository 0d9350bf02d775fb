#pragma once
// A clip for the clip player (VideoPlayer.h): no decoded video, but a short animated scene of the engine's
// sprites moved by curves, with sounds at set times. A data asset under assets/data/Clips/:
//
//   { "type": "VideoClip", "length": 6, "viewSize": [16, 9], "background": "#FFE9F2",
//     "elements": [ { "name": "House", "sprite": "Splash_House", "position": [0, -1, 0], "sortingOrder": 1,
//                     "curves": [ { "property": "localScale", "interpolation": "Smooth",
//                                   "keys": [[0, [0, 0, 1]], [0.6, [1.1, 1.1, 1]], [0.8, [1, 1, 1]]] } ] } ],
//     "sounds": [ { "time": 0.2, "clip": { "name": "Jingle", "type": "sequence", ... }, "volume": 0.8 } ] }
//
// An element is one object with a sprite renderer, placed under the player (or under the element named
// by its "parent"). Its curves are the animator's (AnimationClip.h): a path from the element, a component
// ("Transform" by default, or "SpriteRenderer" for "color" and "sprite") and a property. The clip lasts
// "length" seconds; without it, until its last key or sound.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/art/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"
#include "engine/resources/Asset.h"

namespace engine {

struct VideoClipElement {
    std::string name;
    std::string parent;  // another element's name, drawn earlier in the list; empty: the clip's root
    Sprite* sprite = nullptr;
    Vector3 position;
    Vector3 rotation;  // Euler degrees
    Vector3 scale{1, 1, 1};
    Color color = Color::white();
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    std::vector<AnimationCurve> curves;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("parent", parent);
        v("sprite", sprite);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
        v("color", color);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
        v("curves", curves);
    }
};

struct VideoClipSound {
    float time = 0;
    std::shared_ptr<AudioClip> clip;  // a clip name or a recipe
    float volume = 1;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("clip", clip);
        v("volume", volume);
    }
};

class VideoClip : public Asset {
    ENGINE_OBJECT(VideoClip, Asset)
public:
    std::optional<float> length;
    Vector2 viewSize{16, 9};  // the frame in world units, as a camera drawing it into a texture frames it
    Color background{0, 0, 0, 1};  // the texture's clear colour
    std::vector<VideoClipElement> elements;
    std::vector<VideoClipSound> sounds;  // by time
    template <class V>
    void Fields(V& v) {
        v("length", length);
        v("viewSize", viewSize);
        v("background", background);
        v("elements", elements);
        v("sounds", sounds);
    }

    // The given length, else the last key or sound; never below 0.
    float Length() const;
    // Sorts keys and sounds and drops what cannot play, with a line naming the file.
    void OnAfterLoad() override;
};

}  // namespace engine
