#pragma once
// A mask for sprite renderers with a mask interaction: they show only inside (or only outside) the mask's
// area, the screen rectangle covered by its sprite. By default it masks every such renderer; with a custom
// range only those sorted after (back layer, back order) up to and including (front layer, front order).
#include <string>

#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"

namespace engine {

class SpriteMask : public Behaviour {
    ENGINE_OBJECT(SpriteMask, Behaviour)
public:
    Sprite* sprite = nullptr;
    bool isCustomRangeActive = false;
    std::string frontSortingLayer = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayer = "Default";
    int backSortingOrder = 0;
    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("isCustomRangeActive", isCustomRangeActive);
        v("frontSortingLayer", frontSortingLayer);
        v("frontSortingOrder", frontSortingOrder);
        v("backSortingLayer", backSortingLayer);
        v("backSortingOrder", backSortingOrder);
    }

    // True when a renderer at this sorting layer value and order is masked by this mask.
    bool Covers(int layerValue, int order) const;
    // The sprite's corners in world space (bottom-left, bottom-right, top-right, top-left).
    void WorldCorners(Vector3 out[4]) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
