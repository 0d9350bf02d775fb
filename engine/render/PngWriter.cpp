/*
 * Wraps the image's pixels in an SDL surface and saves that through SDL_image, logging the reason
 * when a step fails.
 */
#include "engine/render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

bool WritePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        Log::Error("Cannot write " + path + ": the image is empty");
        return false;
    }
    // The surface borrows the pixels without copying, so the image must outlive it;
    // SDL_FreeSurface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data()), image.width(),
                                                        image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("Cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
