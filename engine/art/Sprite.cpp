/*
 * Keeps one sprite per name in a table that owns them, and works out each sprite's size, border
 * and collision outline. Find looks in the table first, then asks the resolver, and falls back to
 * an interned placeholder, so later lookups of that name stop at the table. Create updates an
 * existing sprite in place, which keeps pointers held elsewhere valid. Outlines are made lazily:
 * changing the image discards the old one, and the next physicsShape call builds another.
 */
#include "engine/art/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"

namespace engine {
namespace {
struct SpriteTable {
    std::map<std::string, std::unique_ptr<Sprite>> byName;
    Sprite::Resolver resolver;
};
// Built on the first call, so a static initialiser in another source file can already set the
// resolver, as the catalogue's does.
SpriteTable& T() {
    static SpriteTable t;
    return t;
}
}  // namespace

// Overwrites the table's entry, destroying any sprite held there, so callers check Existing first.
Sprite* MakePlaceholder(const std::string& name) {
    // Magenta with a dark cross, so a missing picture is obvious on screen.
    auto img = std::make_shared<Image>(64, 64, Color32{255, 0, 255, 255});
    for (int i = 0; i < 64; ++i) {
        for (int w = -2; w <= 2; ++w) {
            img->SetPixel(i + w, i, {60, 0, 60, 255});
            img->SetPixel(63 - i + w, i, {60, 0, 60, 255});
        }
    }
    auto s = std::make_unique<Sprite>(name, img, 64.0f, Vector2{0.5f, 0.5f});
    s->placeholder_ = true;
    Sprite* raw = s.get();
    T().byName[name] = std::move(s);
    return raw;
}

// A null image becomes a 1x1 one and a scale of zero or less becomes 100, so other methods can
// dereference image_ and divide by ppu_ unchecked.
Sprite::Sprite(std::string name, std::shared_ptr<Image> image, float ppu, Vector2 pivot)
    : name_(std::move(name)), image_(image ? std::move(image) : std::make_shared<Image>(1, 1)),
      ppu_(ppu > 0 ? ppu : 100.0f), pivot_(pivot) {}

Sprite* Sprite::Existing(const std::string& name) {
    auto it = T().byName.find(name);
    return it == T().byName.end() ? nullptr : it->second.get();
}

Sprite* Sprite::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (Sprite* s = Existing(name)) return s;
    // The resolver's sprite is returned as it is; registering it in the table is the resolver's
    // job, done through Create or Placeholder.
    if (T().resolver)
        if (Sprite* s = T().resolver(name)) return s;
    Log::Once(LogLevel::Warning, "sprite:" + name, "Unknown sprite \"" + name + "\": drawn as a magenta placeholder");
    return MakePlaceholder(name);
}

Sprite* Sprite::Placeholder(const std::string& name) {
    // A sprite already interned stays what it is: others may hold pointers to it.
    if (Sprite* s = Existing(name)) return s;
    return MakePlaceholder(name);
}

Sprite* Sprite::Create(const std::string& name, std::shared_ptr<Image> image, float ppu, Vector2 pivot) {
    auto& slot = T().byName[name];
    if (slot) {
        slot->ppu_ = ppu > 0 ? ppu : 100.0f;
        slot->pivot_ = pivot;
        slot->placeholder_ = false;
        // The border goes back to zero here, so callers set border and shape after Create, not
        // before.
        slot->border_ = {};
        slot->SetImage(std::move(image));  // also drops the old shape: pivot and scale may differ
        return slot.get();
    }
    slot = std::make_unique<Sprite>(name, std::move(image), ppu, pivot);
    return slot.get();
}

void Sprite::SetBorder(Vector4 b) {
    // Each side stays within the image, and opposite sides never overlap.
    float w = float(width()), h = float(height());
    // Left and bottom win over right and top: in an image 10 wide, left 7 and right 5 become 7 and
    // 3.
    b.x = std::clamp(b.x, 0.0f, w);
    b.z = std::clamp(b.z, 0.0f, w - b.x);
    b.y = std::clamp(b.y, 0.0f, h);
    b.w = std::clamp(b.w, 0.0f, h - b.y);
    border_ = b;
}

void Sprite::SetResolver(Resolver r) { T().resolver = std::move(r); }

// Destroys the sprites, so every pointer handed out earlier becomes invalid; the resolver stays.
void Sprite::ClearAll() { T().byName.clear(); }

void Sprite::SetImage(std::shared_ptr<Image> image) {
    image_ = image ? std::move(image) : std::make_shared<Image>(1, 1);
    ResetShape();
}

void Sprite::ResetShape() {
    shape_.clear();
    shapeMaker_ = nullptr;
    shapeReady_ = false;
}

const std::vector<std::vector<Vector2>>& Sprite::physicsShape() const {
    if (!shapeReady_) {
        // Marked ready before the work, so the maker runs once, and a fully transparent image,
        // whose shape stays empty, is not scanned again.
        shapeReady_ = true;
        if (shapeMaker_) {
            shape_ = shapeMaker_(*image_);
            shapeMaker_ = nullptr;
        }
        if (shape_.empty()) ComputeDefaultShape();
    }
    return shape_;
}

void Sprite::SetPhysicsShape(std::vector<std::vector<Vector2>> shape) {
    shape_ = std::move(shape);
    shapeMaker_ = nullptr;
    shapeReady_ = true;
}

void Sprite::SetPhysicsShapeMaker(ShapeMaker maker) {
    shape_.clear();
    shapeMaker_ = std::move(maker);
    shapeReady_ = false;
}

Bounds Sprite::bounds() const {
    float w = width() / ppu_, h = height() / ppu_;
    // The pivot is the local origin: a 200x100 image at 100 pixels per unit with pivot (0.5, 0) is
    // centred at (0, 0.5).
    Vector3 center{(0.5f - pivot_.x) * w, (0.5f - pivot_.y) * h, 0};
    return Bounds(center, {w, h, 0});
}

void Sprite::ComputeDefaultShape() const {
    // A box around the opaque pixels (alpha of at least a quarter).
    int minX = width(), minY = height(), maxX = -1, maxY = -1;
    const uint8_t* px = image_->data();
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (px[(size_t(y) * width() + x) * 4 + 3] >= 64) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    shape_.clear();
    if (maxX < 0) return;
    auto toLocal = [&](float px, float py) {
        // Image rows run top to bottom; local y runs up.
        return Vector2{(px - pivot_.x * width()) / ppu_, (height() - py - pivot_.y * height()) / ppu_};
    };
    // The + 1 reaches the far edge of the last opaque pixel. A lone pixel at the top left of a 4x4
    // image, with scale 1 and pivot (0, 0), spans (0, 3) to (1, 4).
    Vector2 a = toLocal(float(minX), float(maxY + 1)), b = toLocal(float(maxX + 1), float(minY));
    shape_.push_back({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}});
}

bool EngineRead(const nlohmann::json& j, Sprite*& sprite, ReadContext& ctx) {
    if (j.is_null()) {
        sprite = nullptr;
        return true;
    }
    // On a wrong type the target keeps its old value and the error goes to the context.
    if (!j.is_string()) {
        ctx.Error("expected a sprite name, got " + JsonTypeName(j));
        return false;
    }
    sprite = j.get<std::string>().empty() ? nullptr : Sprite::Find(j.get<std::string>());
    return true;
}

}  // namespace engine
