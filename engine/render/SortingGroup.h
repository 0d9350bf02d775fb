#pragma once
// Sorts every renderer on its object and below as one unit, at the group's own sorting layer and order (and
// its object's distance from the camera); inside the group the members sort among themselves as usual.
// Groups nest.
#include <string>

#include "engine/object/Behaviour.h"

namespace engine {

class SortingGroup : public Behaviour {
    ENGINE_OBJECT(SortingGroup, Behaviour)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    template <class V>
    void Fields(V& v) {
        v("sortingLayer", sortingLayerName);
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace engine
