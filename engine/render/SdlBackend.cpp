#include "engine/render/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        default: return SDL_BLENDMODE_BLEND;
    }
}
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::CreateSoftware(int width, int height) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->kind_ = BackendKind::Software;
    b->name_ = "software";
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        Log::Error(std::string("Cannot make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    b->SyncScreenSize(width, height);
    if (!b->frame_) return nullptr;
    return b;
}

std::unique_ptr<SdlBackend> SdlBackend::CreateForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->kind_ = BackendKind::Window;
    b->window_ = window;
    b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!b->renderer_) {
        Log::Warning(std::string("No hardware renderer (") + SDL_GetError() + "); using the software renderer");
        b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer_) {
        Log::Error(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->renderer_, &info);
    b->name_ = std::string("window (") + (info.name ? info.name : "?") + ")";
    return b;
}

SdlBackend::~SdlBackend() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlBackend::SyncScreenSize(int width, int height) {
    if (kind_ != BackendKind::Software) return;
    width = std::max(1, width);
    height = std::max(1, height);
    if (frame_ && frameSize_.x == width && frameSize_.y == height) return;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!frame_) {
        Log::Error("Cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " frame for the software renderer: " + SDL_GetError());
        frameSize_ = {0, 0};
        return;
    }
    frameSize_ = {width, height};
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    TextureId keep = target_;
    target_ = ~0u;
    SetTarget(keep);
    Fill({0, 0, width, height}, {0, 0, 0, 255});
}

Vector2Int SdlBackend::screenSize() const {
    if (kind_ == BackendKind::Software) return frameSize_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

SDL_Texture* SdlBackend::Find(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

TextureId SdlBackend::CreateTexture(int width, int height, bool target) {
    if (width <= 0 || height <= 0) return 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, target ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
                                       target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Error("Cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture: " + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureId id = next_++;
    textures_[id] = t;
    if (target) {
        TextureId keep = target_;
        SetTarget(id);
        Fill({0, 0, width, height}, {0, 0, 0, 0});
        SetTarget(keep);
    }
    return id;
}

void SdlBackend::UpdateTexture(TextureId id, const Image& image) {
    SDL_Texture* t = Find(id);
    if (!t || image.empty()) return;
    Vector2Int size = TextureSize(id);
    if (size.x != image.width() || size.y != image.height()) {
        Log::Error("A texture update does not match the texture's size; skipped");
        return;
    }
    if (SDL_UpdateTexture(t, nullptr, image.data(), image.width() * 4) != 0)
        Log::Once(LogLevel::Error, "sdl:update", std::string("Texture upload failed: ") + SDL_GetError());
}

void SdlBackend::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (target_ == id) SetTarget(0);
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

Vector2Int SdlBackend::TextureSize(TextureId id) const {
    SDL_Texture* t = Find(id);
    int w = 0, h = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return {w, h};
}

void SdlBackend::SetTarget(TextureId target) {
    if (target == target_) return;
    SDL_Texture* screen = kind_ == BackendKind::Software ? frame_ : nullptr;
    SDL_Texture* t = target ? Find(target) : screen;
    if (!t && target) {
        target = 0;
        t = screen;
    }
    if (SDL_SetRenderTarget(renderer_, t) != 0)
        Log::Once(LogLevel::Error, "sdl:target", std::string("Cannot change the render target: ") + SDL_GetError());
    target_ = target;
    clipValid_ = false;
}

Vector2Int SdlBackend::targetSize() const {
    if (target_) return TextureSize(target_);
    return screenSize();
}

void SdlBackend::SetClip(const PixelRect* clip) {
    if (clipValid_ && !clip && !clipOn_) return;
    if (clipValid_ && clip && clipOn_ && *clip == clip_) return;
    if (clip) {
        SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
        SDL_RenderSetClipRect(renderer_, &r);
        clip_ = *clip;
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    clipOn_ = clip != nullptr;
    clipValid_ = true;
}

void SdlBackend::Fill(const PixelRect& area, Color32 c) {
    SetClip(nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_RenderFillRect(renderer_, &r);
}

void SdlBackend::DrawGeometry(TextureId texture, std::span<const BackendVertex> vertices,
                              std::span<const int> indices, BlendMode blend, const PixelRect* clip) {
    if (vertices.empty()) return;
    if (clip && (clip->w <= 0 || clip->h <= 0)) return;
    SetClip(clip);
    SDL_Texture* t = texture ? Find(texture) : nullptr;
    if (t)
        SDL_SetTextureBlendMode(t, ToSdl(blend));
    else
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    scratch_.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const BackendVertex& v = vertices[i];
        out[i].position = {v.x, v.y};
        out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = {v.u, v.v};
    }
    int rc = SDL_RenderGeometry(renderer_, t, out, static_cast<int>(vertices.size()),
                                indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    if (rc != 0) {
        Log::Once(LogLevel::Error, "sdl:geometry", std::string("Drawing triangles failed: ") + SDL_GetError());
        return;
    }
    ++drawCalls;
    triangles += static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

Image SdlBackend::ReadPixels(const PixelRect& area) {
    Image img(std::max(0, area.w), std::max(0, area.h));
    if (img.empty()) return img;
    SDL_Rect r{area.x, area.y, area.w, area.h};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, img.data(), area.w * 4) != 0)
        Log::Error(std::string("Reading pixels failed: ") + SDL_GetError());
    img.Touch();
    return img;
}

void SdlBackend::Present() {
    if (kind_ == BackendKind::Window) SDL_RenderPresent(renderer_);
}

}  // namespace engine
