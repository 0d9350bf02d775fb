/*
 * Produces every random value from one process-wide state that NextUInt advances. The same seed
 * followed by the same sequence of calls repeats the results, so an extra draw shifts all later
 * ones. The state has no locking, so threads must not draw at the same time.
 */
#include "engine/base/Random.h"

#include <cmath>

namespace engine {
namespace {
// xorshift128, seeded through splitmix32 so that any seed (also 0) gives a good state.
uint32_t g_state[4] = {0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u};
}

void Random::InitState(uint32_t seed) {
    for (auto& s : g_state) {
        seed += 0x9e3779b9u;
        uint32_t z = seed;
        z = (z ^ (z >> 16)) * 0x85ebca6bu;
        z = (z ^ (z >> 13)) * 0xc2b2ae35u;
        s = z ^ (z >> 16);
        // An all-zero state would make the generator return 0 forever.
        if (s == 0) s = 1;
    }
}

uint32_t Random::NextUInt() {
    uint32_t t = g_state[3];
    uint32_t s = g_state[0];
    g_state[3] = g_state[2];
    g_state[2] = g_state[1];
    g_state[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    return g_state[0] = t ^ s ^ (s >> 19);
}

// The modulus is one above the divisor, so 1.0 itself can come up.
float Random::value() { return static_cast<float>(NextUInt() % 0x1000001u) / static_cast<float>(0x1000000u); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened to 64 bits because hi - lo can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(NextUInt() % span));
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

Vector2 Random::insideUnitCircle() {
    float a = value() * 2.0f * Mathf::PI;
    // The square root spreads points evenly over the area; a plain radius would crowd the centre.
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Vector2 Random::onUnitCircle() {
    float a = value() * 2.0f * Mathf::PI;
    return {std::cos(a), std::sin(a)};
}

Vector3 Random::insideUnitSphere() {
    // Redraws points from the cube until one falls inside the sphere, so the number of draws
    // varies.
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine
