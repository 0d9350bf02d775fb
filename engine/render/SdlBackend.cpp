/*
 * Draws triangle batches and fills, and reads pixels back, through an SDL renderer that works on
 * an off-screen frame texture or a window. Textures are known outside by number and looked up in a
 * map; SetTarget chooses what is drawn into, and 0 means the screen. DrawGeometry splits a batch
 * into upright rectangles when it can and sends them to DrawQuad as plain copies; otherwise it
 * passes the triangles to SDL. When drawing in software, DrawQuad takes stretched textures from a
 * cache of ready copies. The clip is remembered to spare SDL calls, so whatever changes the target
 * must mark it unknown.
 */
#include "engine/render/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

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

// Enough for every sprite of a wide room at its drawn size; beyond it the oldest copies go.
constexpr size_t kScaledCopyBudget = 64u << 20;

// The cache knows only untyped handles, so this callback is what turns a released copy back into
// an SDL texture and destroys it.
SdlBackend::SdlBackend() : copies_(kScaledCopyBudget, [](ScaledCopyCache::Handle h) {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(h));
}) {}

std::unique_ptr<SdlBackend> SdlBackend::CreateSoftware(int width, int height) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // Set before SyncScreenSize, which returns at once for any other kind and would leave no
    // frame.
    b->kind_ = BackendKind::Software;
    b->name_ = "software";
    // One pixel is enough: the surface only lets SDL make the renderer, while drawing goes into
    // the frame texture, which can change size without a new renderer.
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

namespace {
// The name of the OpenGL implementation behind a renderer when it runs on the processor (llvmpipe and the
// like); empty for a graphics card or a renderer of another kind.
std::string EmulatedGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return {};
    std::string gl(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return gl;
    return {};
}
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::CreateForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->kind_ = BackendKind::Window;
    b->window_ = window;
    // A software renderer shows the window's own pixels directly: by default SDL would show them through an
    // OpenGL texture, which without a graphics card is drawn on the processor as well.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!b->renderer_) {
        Log::Warning(std::string("No hardware renderer (") + SDL_GetError() + "); using the software renderer");
    } else if (std::string gl = EmulatedGl(b->renderer_); !gl.empty()) {
        // OpenGL drawn on the processor costs several cores at rest; SDL's own software renderer far less.
        Log::Info("OpenGL is emulated on the processor (" + gl + "); using the software renderer");
        // A window holds one renderer at a time, so this one must go before the software one is
        // made.
        SDL_DestroyRenderer(b->renderer_);
        b->renderer_ = nullptr;
    }
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        Log::Error(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->renderer_, &info);
    // Decides in DrawQuad between whole-pixel drawing with cached copies and fractional
    // rectangles. It is read from the renderer SDL really gave, since the accelerated one may have
    // been replaced above.
    b->softwareDrawing_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    b->name_ = std::string("window (") + (info.name ? info.name : "?") + ")";
    return b;
}

SdlBackend::~SdlBackend() {
    // Order matters: copies and textures belong to the renderer, so they go while it still exists,
    // and the surface is freed after the renderer that draws on it. Left to the cache's own
    // destructor, the copies would be released after SDL_DestroyRenderer.
    copies_.Clear();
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
    // A value that differs from keep, so SetTarget cannot return early: with target 0 before and
    // after, SDL would otherwise never be pointed at the newly made frame.
    target_ = ~0u;
    SetTarget(keep);
    Fill({0, 0, width, height}, {0, 0, 0, 255});
}

// After a failed SyncScreenSize the off-screen size is 0 by 0. A window is asked on each call, so
// a resize needs no bookkeeping here.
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
    // ARGB8888 everywhere: the software renderer's fast blending paths work on it.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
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
        targets_.insert(id);
        TextureId keep = target_;
        SetTarget(id);
        // SDL leaves a new texture's contents undefined, so a target starts fully transparent; the
        // caller's target is bound again afterwards.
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
    // Stretched copies hold the old pixels, so they go before the new ones arrive.
    copies_.DropSource(id);
    // A target can be drawn into later without passing here, so it is never noted as opaque. For
    // other textures every fourth byte from 3 is an alpha: a 2x1 image has 8 bytes, and the loop
    // looks at 3 and 7, stopping at the first that is not 255.
    bool opaque = !targets_.count(id);
    for (size_t i = 3; i < image.byteSize() && opaque; i += 4) opaque = image.data()[i] == 255;
    if (opaque)
        opaque_.insert(id);
    else
        opaque_.erase(id);
    scratch_.resize(image.byteSize());
    int pitch = image.width() * 4;
    if (SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, image.data(), pitch,
                          SDL_PIXELFORMAT_ARGB8888, scratch_.data(), pitch) != 0 ||
        SDL_UpdateTexture(t, nullptr, scratch_.data(), pitch) != 0)
        Log::Once(LogLevel::Error, "sdl:update", std::string("Texture upload failed: ") + SDL_GetError());
}

void SdlBackend::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // Drawing falls back to the screen first, so no destroyed texture stays bound.
    if (target_ == id) SetTarget(0);
    copies_.DropSource(id);
    targets_.erase(id);
    opaque_.erase(id);
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

Vector2Int SdlBackend::TextureSize(TextureId id) const {
    SDL_Texture* t = Find(id);
    int w = 0, h = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return {w, h};
}

// An id that is not found selects the screen. For the off-screen kind the screen is the frame
// texture; for a window it is SDL's null target.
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
    // SDL's clip need not carry over from one target to the next, so the next SetClip must reach
    // SDL even if it asks for the same rectangle.
    clipValid_ = false;
}

Vector2Int SdlBackend::targetSize() const {
    if (target_) return TextureSize(target_);
    return screenSize();
}

// Null means no clip. The two early returns skip SDL when the request equals the state already
// set, and count only while clipValid_ is true.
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

// Writes the colour as it stands, alpha included, whatever was there before: alpha 0 really makes
// pixels transparent. Any clip is lifted and stays lifted until the next SetClip.
void SdlBackend::Fill(const PixelRect& area, Color32 c) {
    SetClip(nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_RenderFillRect(renderer_, &r);
}

namespace {

// Tries to read four vertices and six indices as one upright, single-coloured rectangle whose
// texture coordinates follow its sides. When a test fails it returns nothing, and DrawGeometry
// draws the whole batch as triangles.
std::optional<AlignedQuad> AsAlignedQuad(std::span<const BackendVertex> v, std::span<const int> idx) {
    if (v.size() != 4 || idx.size() != 6) return std::nullopt;
    for (int i : idx)
        if (i < 0 || i > 3) return std::nullopt;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (auto& p : v) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return std::nullopt;
    // u0 and v0 belong to the left and top sides, not to the smaller value, so a mirrored sprite
    // keeps u0 > u1 and DrawQuad reads the flip from it.
    AlignedQuad q{x0, y0, x1 - x0, y1 - y0, 0, 0, 0, 0, v[0].color};
    // Corners are numbered 0 and 1 along the top, 2 and 3 along the bottom. Comparison is exact,
    // so a slightly rotated quad fails; four vertices with no corner repeated fill all four.
    bool seen[4] = {};
    for (auto& p : v) {
        bool left = p.x == x0, top = p.y == y0;
        if ((!left && p.x != x1) || (!top && p.y != y1) || !(p.color == q.color)) return std::nullopt;
        int corner = (left ? 0 : 1) + (top ? 0 : 2);
        if (seen[corner]) return std::nullopt;
        seen[corner] = true;
        (left ? q.u0 : q.u1) = p.u;
        (top ? q.v0 : q.v1) = p.v;
    }
    // The texture coordinates must depend on x alone (u) and y alone (v).
    for (auto& p : v)
        if (p.u != (p.x == x0 ? q.u0 : q.u1) || p.v != (p.y == y0 ? q.v0 : q.v1)) return std::nullopt;
    // Both triangles must together cover the rectangle: they share a diagonal.
    auto corner = [&](int i) { return (v[i].x == x0 ? 0 : 1) + (v[i].y == y0 ? 0 : 2); };
    int a[3] = {corner(idx[0]), corner(idx[1]), corner(idx[2])},
        b[3] = {corner(idx[3]), corner(idx[4]), corner(idx[5])};
    int shared = 0;
    for (int i : a)
        for (int j : b) shared += i == j;
    if (shared != 2 || a[0] == a[1] || a[1] == a[2] || a[0] == a[2] || b[0] == b[1] || b[1] == b[2] || b[0] == b[2])
        return std::nullopt;
    return q;
}
}  // namespace

// Returns a cached w by h copy of part of a texture, making it on first use. Null when the copy
// exceeds the budget or SDL fails; DrawQuad then stretches directly. The cache owns the result.
SDL_Texture* SdlBackend::ScaledCopy(SDL_Texture* t, TextureId texture, const SDL_Rect& src, int w, int h,
                                    int flip) {
    ScaledCopyCache::Key key{texture, src.x, src.y, src.w, src.h, w, h, flip};
    if (auto* copy = static_cast<SDL_Texture*>(copies_.Find(key))) return copy;
    // Four bytes a pixel: 200 by 100 counts as 80000. A copy over the budget is refused before it
    // is made, as Insert would release it at once.
    size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (!copies_.Fits(bytes)) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // The texels stretched without blending or tints, so drawing the copy blends what a stretched draw would.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    // DrawQuad has already set the tint on this texture. It is saved and neutralised here, since
    // DrawQuad tints the copy too and the colour would otherwise be applied twice.
    SDL_GetTextureBlendMode(t, &blend);
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        ok = SDL_RenderCopyEx(renderer_, t, &src, nullptr, 0, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureColorMod(t, r, g, b);
        SDL_SetTextureAlphaMod(t, a);
    }
    SDL_SetRenderTarget(renderer_, drawingInto);
    // Changing targets may have reset SDL's clip, so the one DrawGeometry asked for is set again,
    // with clipValid_ cleared to get past the early returns.
    if (clipValid_) {
        clipValid_ = false;
        PixelRect keep = clip_;
        SetClip(clipOn_ ? &keep : nullptr);
    }
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    copies_.Insert(key, copy, bytes);
    return copy;
}

void SdlBackend::DrawQuad(SDL_Texture* t, TextureId texture, const AlignedQuad& q) {
    int rc;
    if (t) {
        Vector2Int size = TextureSize(texture);
        float su0 = std::min(q.u0, q.u1), su1 = std::max(q.u0, q.u1);
        float sv0 = std::min(q.v0, q.v1), sv1 = std::max(q.v0, q.v1);
        // Both edges are rounded and the size is their difference, so neighbouring parts of a
        // texture share an edge: 0.25 to 0.5 of 64 gives x 16 and width 16.
        SDL_Rect src{static_cast<int>(std::lround(su0 * size.x)), static_cast<int>(std::lround(sv0 * size.y)), 0, 0};
        src.w = static_cast<int>(std::lround(su1 * size.x)) - src.x;
        src.h = static_cast<int>(std::lround(sv1 * size.y)) - src.y;
        if (src.w <= 0 || src.h <= 0) return;
        int flip = (q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : 0) | (q.v0 > q.v1 ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
        SDL_SetTextureAlphaMod(t, q.color.a);
        if (softwareDrawing_) {
            // Whole pixels, as the software renderer takes them. A size within a hundredth of a pixel of the
            // source's is the source's (64 px from a float sum must not come out as 63 and a stretch); any
            // other size ends where its far edge falls, so quads side by side meet without a gap.
            auto whole = [](float at, float drawn, int source) {
                if (std::fabs(drawn - float(source)) < 0.01f) return source;
                return static_cast<int>(at + drawn) - static_cast<int>(at);
            };
            // With a 32-texel source, x 10.4 and width 20.5 give 10 and int(30.9) - 10 = 20; the
            // next quad at 30.9 starts at 30, just where this one ends. A width of 63.995 from 64
            // texels stays 64.
            SDL_Rect dst{static_cast<int>(q.x), static_cast<int>(q.y), whole(q.x, q.w, src.w), whole(q.y, q.h, src.h)};
            if (dst.w <= 0 || dst.h <= 0) return;
            // Opaque texels over anything are a copy: no per-pixel blending needed (the same pixels).
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(t, &blend);
            // Needs all three: normal blending, a tint of full alpha, and a texture UpdateTexture
            // found opaque. Additive must still add, and a faded sprite must still blend.
            bool copies = blend == SDL_BLENDMODE_BLEND && q.color.a == 255 && opaque_.count(texture);
            bool plain = dst.w == src.w && dst.h == src.h && flip == 0;
            // Targets stay out of the cache because drawing into them changes their pixels without
            // a DropSource, and an old copy would be shown.
            SDL_Texture* copy =
                plain || targets_.count(texture) ? nullptr : ScaledCopy(t, texture, src, dst.w, dst.h, flip);
            if (copy) {
                SDL_SetTextureBlendMode(copy, copies ? SDL_BLENDMODE_NONE : blend);
                SDL_SetTextureColorMod(copy, q.color.r, q.color.g, q.color.b);
                SDL_SetTextureAlphaMod(copy, q.color.a);
                rc = SDL_RenderCopy(renderer_, copy, nullptr, &dst);
            } else {
                // DrawGeometry set the blend mode once for the whole batch, so it is put back for
                // the quads that follow.
                if (copies) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
                rc = SDL_RenderCopyEx(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
                if (copies) SDL_SetTextureBlendMode(t, blend);
            }
        } else {
            SDL_FRect dst{q.x, q.y, q.w, q.h};
            rc = SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
        SDL_FRect dst{q.x, q.y, q.w, q.h};
        rc = SDL_RenderFillRectF(renderer_, &dst);
    }
    if (rc != 0) {
        Log::Once(LogLevel::Error, "sdl:copy", std::string("Drawing a quad failed: ") + SDL_GetError());
        return;
    }
    ++drawCalls;
    triangles += 2;
}

void SdlBackend::DrawGeometry(TextureId texture, std::span<const BackendVertex> vertices, std::span<const int> indices,
                              BlendMode blend, const PixelRect* clip) {
    if (vertices.empty()) return;
    if (clip && (clip->w <= 0 || clip->h <= 0)) return;
    SDL_Texture* t = texture ? Find(texture) : nullptr;
    if (texture && !t) return;
    SetClip(clip);
    // Opaque untextured triangles cover what lies under them whatever the blend, and the software renderer
    // blends each triangle through a scratch surface of its own: skip that.
    if (!t && blend == BlendMode::Alpha &&
        std::all_of(vertices.begin(), vertices.end(), [](const BackendVertex& v) { return v.color.a == 255; }))
        blend = BlendMode::None;
    if (t)
        SDL_SetTextureBlendMode(t, ToSdl(blend));
    else
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    // Batches of separate axis-aligned quads (sprites, outlines) are drawn as copies.
    if (!indices.empty() && vertices.size() % 4 == 0 && indices.size() == vertices.size() / 4 * 6) {
        quads_.clear();
        size_t count = vertices.size() / 4;
        int local[6];
        for (size_t k = 0; k < count; ++k) {
            // Makes the indices relative to their own quad: for the second one 4 5 6 4 6 7 becomes
            // 0 1 2 0 2 3. An index into another quad falls outside 0..3 and is refused by
            // AsAlignedQuad.
            for (size_t i = 0; i < 6; ++i) local[i] = indices[k * 6 + i] - static_cast<int>(k * 4);
            auto q = AsAlignedQuad(vertices.subspan(k * 4, 4), local);
            if (!q) break;
            quads_.push_back(*q);
        }
        // All or nothing: one quad that fails sends the whole batch to SDL_RenderGeometry, so the
        // drawing order is kept and nothing is drawn twice.
        if (quads_.size() == count) {
            for (auto& q : quads_) DrawQuad(t, texture, q);
            return;
        }
    }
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
    // A batch counts once here, while each quad drawn above is a call of its own: ten sprites give
    // 10 calls and 20 triangles there, 1 call and 20 triangles here.
    ++drawCalls;
    triangles += static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

// Reads from the target now bound, so callers must choose it with SetTarget first. Negative sizes
// become 0 and give an empty image; a failed read is logged and the image is still returned.
Image SdlBackend::ReadPixels(const PixelRect& area) {
    Image img(std::max(0, area.w), std::max(0, area.h));
    if (img.empty()) return img;
    SDL_Rect r{area.x, area.y, area.w, area.h};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, img.data(), area.w * 4) != 0)
        Log::Error(std::string("Reading pixels failed: ") + SDL_GetError());
    img.Touch();
    return img;
}

// The off-screen kind has nothing to show; its frame stays in the texture for ReadPixels.
void SdlBackend::Present() {
    if (kind_ == BackendKind::Window) SDL_RenderPresent(renderer_);
}

}  // namespace engine
