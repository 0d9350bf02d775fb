/*
 * Converts images to PNG bytes and back through SDL_image, and reads and writes such bytes as
 * files. Save encodes fully in memory before it touches the disk, and Load reads the whole file
 * before handing it to Decode. Failures are logged where they are found and come back as an empty
 * vector, an empty optional or false.
 */
#include "engine/art/Png.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/art/SdlSurface.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
// An SDL stream that appends what it is given to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
    // The stream keeps a bare pointer to the vector, which must outlive it.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        // The PNG writer only asks where it is; it never seeks back.
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        // Data is appended at the end, so the position equals the size. Seeking from the start is
        // refused.
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? Sint64(v->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* b = static_cast<const uint8_t*>(p);
        v->insert(v->end(), b, b + size * num);
        // SDL expects the number of objects written, not bytes.
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        // Frees the stream alone; the vector belongs to the caller.
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}
}  // namespace

std::vector<uint8_t> Png::Encode(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty()) {
        Log::Error("PNG: cannot encode an empty image");
        return out;
    }
    SurfacePtr surface = SurfaceOver(image);
    SDL_RWops* rw = surface ? VectorWriter(out) : nullptr;
    // With freedst set, SDL_image closes the stream, so it must not be closed again here.
    if (!rw || IMG_SavePNG_RW(surface.get(), rw, /*freedst=*/1) != 0) {
        Log::Error(std::string("PNG: encoding a ") + std::to_string(image.width()) + "x" +
                   std::to_string(image.height()) + " image failed: " + SDL_GetError());
        // Drops bytes written before the failure, since callers such as Save take an empty result
        // as the sign of it.
        out.clear();
    }
    return out;
}

std::optional<Image> Png::Decode(const std::vector<uint8_t>& bytes, const std::string& source) {
    return Decode(bytes.data(), bytes.size(), source);
}

std::optional<Image> Png::Decode(const uint8_t* bytes, size_t size, const std::string& source) {
    // SDL takes the length as an int, so larger sizes are rejected before the cast.
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) {
        Log::Error(source + ": no PNG data");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    if (!rw) {
        Log::Error(source + ": cannot read PNG data: " + SDL_GetError());
        return std::nullopt;
    }
    // The check puts the stream back where it was, so the loader below starts at the signature
    // again.
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        Log::Error(source + ": not a PNG image");
        return std::nullopt;
    }
    SurfacePtr surface(IMG_LoadPNG_RW(rw));
    // The loader leaves the stream open. Closing it here is fine because the surface already holds
    // the decoded pixels.
    SDL_RWclose(rw);
    Image img = ImageFromSurface(surface.get());
    if (img.empty()) {
        Log::Error(source + ": PNG could not be decoded: " + IMG_GetError());
        return std::nullopt;
    }
    return img;
}

bool Png::Save(const Image& image, const std::string& path) {
    auto bytes = Encode(image);
    if (bytes.empty()) {
        Log::Error("PNG: " + path + " not written");
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // An error here is not reported on its own: without the folder, opening the temporary file
    // fails and the check after writing catches it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    // Appended to the full name, so "a.png" goes through "a.png.tmp" in the same folder and the
    // rename stays within one file system.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Flushed before the check, so that an error in writing out buffered data is seen too. The
        // block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            Log::Error("PNG: writing " + path + " failed");
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        Log::Error("PNG: writing " + path + " failed: " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<Image> Png::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("PNG: cannot open " + path);
        return std::nullopt;
    }
    // An empty file gives no bytes, which Decode logs and rejects.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, path);
}

}  // namespace engine
