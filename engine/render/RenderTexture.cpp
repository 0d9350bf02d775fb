/*
 * Backs a drawable texture asset with a back-end texture that is made only when its id is asked
 * for. Setting a size merely records it; textureId() compares what was made with what is wanted
 * and remakes the texture on a mismatch. The generation stored beside the id tells whether that id
 * still belongs to the present back end.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderService.h"

namespace engine {

ENGINE_REGISTER(RenderTexture)

namespace {
constexpr int kMaxSize = 8192;
}

RenderTexture::~RenderTexture() { Release(); }

RenderTexture* RenderTexture::Create(int w, int h, const std::string& name) {
    auto t = std::make_unique<RenderTexture>();
    t->name = name;
    t->SetSize(w, h);
    return static_cast<RenderTexture*>(World::Get().AdoptAsset(std::move(t)));
}

void RenderTexture::SetSize(int w, int h) {
    width = w;
    height = h;
}

void RenderTexture::Release() {
    if (!id_) return;
    // An id from an earlier back end means nothing to the present one, so it is destroyed only
    // when the generations match.
    if (auto* rs = RenderService::TryGet(); rs && rs->backendGeneration() == backendGeneration_)
        rs->backend().DestroyTexture(id_);
    id_ = 0;
}

TextureId RenderTexture::textureId() {
    auto* rs = RenderService::TryGet();
    if (!rs) return 0;
    // width and height are public fields, so a direct write to them is caught here too: 256 made
    // and 512 wanted gives a new texture.
    if (id_ && backendGeneration_ == rs->backendGeneration() && madeWidth_ == width && madeHeight_ == height)
        return id_;
    Release();
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) {
        Log::Once(LogLevel::Error, "rendertexture:" + std::to_string(GetInstanceID()),
                  "Render texture \"" + name + "\" has an unusable size " + std::to_string(width) + "x" +
                      std::to_string(height) + " (1.." + std::to_string(kMaxSize) + "); nothing is drawn into it");
        return 0;
    }
    id_ = rs->backend().CreateTexture(width, height, true);
    backendGeneration_ = rs->backendGeneration();
    madeWidth_ = width;
    madeHeight_ = height;
    return id_;
}

Image RenderTexture::ReadPixels() {
    auto* rs = RenderService::TryGet();
    if (!rs) return Image(std::max(0, width), std::max(0, height));
    return rs->ReadPixels(*this);
}

}  // namespace engine
