#pragma once
// Builds a ribbon of triangles along a polyline in the x-y plane (lines and trails): width and colour per
// point, mitred joints (limited to twice the width), texture u along the length and v across.
#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

struct StripPoint {
    Vector3 position;
    float width = 0.1f;
    Color color = Color::white();
};

// Appends the ribbon to the batch; points closer than a millionth of a unit to the previous are skipped.
void BuildStrip(const std::vector<StripPoint>& points, bool loop, DrawBatch& batch);

}  // namespace engine
