#pragma once
// Where a new particle starts and which way it goes, from the shape module (see ShapeModule in
// ParticleModules.h), in the system's local space. Draws from the shared random generator.
#include "engine/fx/ParticleModules.h"

namespace engine {

struct ShapeSample {
    Vector3 position;
    Vector3 direction;  // unit length
};

ShapeSample SampleParticleShape(const ShapeModule& shape);

}  // namespace engine
