/*
 * Moves pixels between SDL surfaces and engine images: reading in makes a converted copy, while
 * the way out wraps the image's own buffer without copying.
 */
#include "engine/art/SdlSurface.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

Image ImageFromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Image out(rgba->w, rgba->h);
    if (out.empty()) return out;
    bool locked = SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) == 0;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied one by one because SDL may pad each to a pitch wider than width * 4, while
    // the image's rows are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + size_t(y) * rgba->w * 4, src + size_t(y) * rgba->pitch, size_t(rgba->w) * 4);
    if (locked) SDL_UnlockSurface(rgba.get());
    out.Touch();
    return out;
}

SurfacePtr SurfaceOver(const Image& image) {
    if (image.empty()) return nullptr;
    // SDL only reads the pixels when the surface is a source.
    void* pixels = const_cast<uint8_t*>(image.data());
    // SDL does not take ownership of pixels passed in this way, so the deleter frees only the
    // surface.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width(), image.height(), 32,
                                                         image.width() * 4, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace engine
