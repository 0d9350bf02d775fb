#pragma once
// Copies between SDL surfaces and engine images (any surface format in, RGBA8 out).
#include <memory>

#include "engine/art/Image.h"

struct SDL_Surface;

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The surface's pixels as an RGBA image; empty when the surface is null or cannot be converted.
Image ImageFromSurface(SDL_Surface* surface);
// An RGBA32 surface that shares the image's pixels (valid while the image lives and is not resized).
SurfacePtr SurfaceOver(const Image& image);

}  // namespace engine
