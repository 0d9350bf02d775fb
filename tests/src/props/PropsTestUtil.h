#pragma once
// Helpers for the props' tests: the props are played in the shipped rooms (three copies) through the
// house harness.
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "tests/src/shell/HouseTestUtil.h"

namespace propstest {

using housetest::Visit;

// A date in each season (the clock is pinned to it for the visit).
inline constexpr engine::CivilTime kJuly{2026, 7, 14, 12, 0, 0};
inline constexpr engine::CivilTime kEaster{2026, 4, 5, 12, 0, 0};
inline constexpr engine::CivilTime kChristmas{2026, 12, 20, 12, 0, 0};

// The component T on each copy's first object of that name, in copy order.
template <class T>
std::vector<T*> Versions(Visit& house, const std::string& name) {
    std::vector<T*> out;
    for (engine::GameObject* g : house.FirstInCopies(name))
        if (T* c = g->GetComponent<T>()) out.push_back(c);
    return out;
}

// The component T on every object of that name in the copy with that index, in hierarchy order.
template <class T>
std::vector<T*> AllInCopy(Visit& house, int copy, const std::string& name) {
    std::vector<T*> out;
    for (auto& c : house.Room()->ActiveInstances())
        if (c.index == copy)
            c.instance->gameObject()->VisitTree(true, [&](const engine::GameObject* g) {
                if (g->name == name)
                    if (T* t = const_cast<engine::GameObject*>(g)->GetComponent<T>()) out.push_back(t);
                return true;
            });
    return out;
}

// The finger drags the room by `pixels` along the bottom of the floor, clear of every prop.
inline void ScrollFloor(Visit& house, float pixels, int settleFrames = 40) {
    house.input.Drag({640 - pixels / 2, 40}, {640 + pixels / 2, 40}, 20);
    house.game.StepFrames(settleFrames);
}

}  // namespace propstest
