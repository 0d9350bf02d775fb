/*
 * Picks a random start point and direction in the shape's own frame, then turns both by the
 * module's rotation and adds its offset last, so the offset itself is not turned.
 */
#include "engine/fx/ParticleShape.h"

#include <cmath>

#include "engine/base/Random.h"

namespace engine {
namespace {

Vector3 Turn(Vector3 v, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

ShapeSample SampleParticleShape(const ShapeModule& shape) {
    ShapeSample s{{}, Vector3::up()};
    if (!shape.enabled) return s;
    float radius = std::max(0.0f, shape.radius);
    float thickness = Mathf::Clamp01(shape.radiusThickness);
    switch (shape.shapeType) {
        case ParticleSystemShapeType::Point: s.direction = Random::onUnitCircle(); break;
        case ParticleSystemShapeType::Circle: {
            float a = Random::value() * Mathf::Clamp(shape.arc, 0.0f, 360.0f) * Mathf::Deg2Rad;
            // Thickness 0.5 gives an inner radius of half the outer: the root below runs from 0.5
            // to 1. Thickness 0 puts each point on the rim.
            float inner = 1.0f - thickness;
            // Even over the ring's area.
            float r = radius * std::sqrt(inner * inner + (1.0f - inner * inner) * Random::value());
            // Taken from the angle, not the position, so it keeps unit length when r is 0.
            s.direction = {std::cos(a), std::sin(a), 0};
            s.position = s.direction * r;
            break;
        }
        case ParticleSystemShapeType::Cone: {
            float u = (1.0f - thickness) + thickness * Random::value();
            if (Random::value() < 0.5f) u = -u;
            // The same u sets place and lean: with radius 2 and angle 30, u = 0.5 starts at x = 1
            // and leans 15 degrees to the right.
            float lean = u * Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad;
            s.position = {u * radius, 0, 0};
            s.direction = {std::sin(lean), std::cos(lean), 0};
            break;
        }
        case ParticleSystemShapeType::Box: {
            float x = Random::Range(-0.5f, 0.5f), y = Random::Range(-0.5f, 0.5f), z = Random::Range(-0.5f, 0.5f);
            s.position = {x * shape.boxSize.x, y * shape.boxSize.y, z * shape.boxSize.z};
            break;
        }
        case ParticleSystemShapeType::Edge: s.position = {Random::Range(-1.0f, 1.0f) * radius, 0, 0}; break;
    }
    if (shape.rotation != 0) {
        s.position = Turn(s.position, shape.rotation);
        s.direction = Turn(s.direction, shape.rotation);
    }
    s.position += shape.position;
    return s;
}

}  // namespace engine
