#pragma once
// The shared random generator. Seedable, so tests and replays are deterministic.
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static float value();                       // [0, 1]
    static int Range(int minInclusive, int maxExclusive);  // [lo, hi); lo when hi <= lo
    static float Range(float minInclusive, float maxInclusive);  // [lo, hi]
    static Vector2 insideUnitCircle();
    static Vector2 onUnitCircle();
    static Vector3 insideUnitSphere();
    static uint32_t NextUInt();
};

}  // namespace engine
