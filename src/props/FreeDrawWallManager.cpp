/*
 * Keeps the drawing walls of all room copies alike, in both silhouettes and strokes. Each wall
 * joins a shared register in Awake, which decides who leads, and listens for drawing changes until
 * it is destroyed. In Start the leader records its canvases' scene sizes and the others copy that
 * record; only then are silhouettes set, since their scaling depends on it. Canvases are matched
 * between walls by their index in drawables, so that order has to agree in every copy.
 */
#include "src/props/FreeDrawWallManager.h"

#include <algorithm>
#include <random>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/QFLog.h"

namespace nookery {
ENGINE_REGISTER(FreeDrawWallManager)

using Quillforge::QFLog;

namespace {

// The first T below the canvas (not on the canvas itself, whose paper has its own renderer and collider).
template <class T>
T* FirstBelow(FreeDrawingDrawable* d) {
    if (!d) return nullptr;
    for (engine::Transform* child : d->transform()->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

}  // namespace

PrimaryCopy<FreeDrawWallManager>& FreeDrawWallManager::Copies() {
    static PrimaryCopy<FreeDrawWallManager> copies;
    return copies;
}

void FreeDrawWallManager::Awake() {
    // Registering in Awake lets Start ask which wall leads.
    Copies().Created(this);
    drawingToken_ = FreeDrawingDrawable::OnDrawingChange().Add(
        [this](FreeDrawingDrawable* caller, int index, std::vector<engine::GameObject*> drawings) {
            OnDrawingChange(caller, index, drawings);
        });
}

void FreeDrawWallManager::Start() {
    if (IsPrimaryManager())
        CacheOriginalDetails();
    else
        SyncOriginalDetails();
    SetSilhouettes();
}

void FreeDrawWallManager::OnDestroy() {
    // The listener captures this wall's pointer, so it must be removed before the wall is gone.
    FreeDrawingDrawable::OnDrawingChange().Remove(drawingToken_);
    Copies().Destroyed(this);
}

int FreeDrawWallManager::GetDrawableIndex(const FreeDrawingDrawable* drawable) const {
    // A null argument gives -1 even when the row has an empty slot, so the two are never taken for
    // a match.
    for (size_t i = 0; i < drawables.size(); ++i)
        if (drawable && drawables[i].get() == drawable) return static_cast<int>(i);
    return -1;
}

void FreeDrawWallManager::SetDrawableColor(engine::Material* material) {
    for (auto& d : drawables)
        if (d) d->ChangePaintColor(material);
}

void FreeDrawWallManager::OnDrawingChange(FreeDrawingDrawable* caller, int index,
                                          const std::vector<engine::GameObject*>& drawings) {
    if (GetDrawableIndex(caller) != -1) return;  // our own canvas: nothing to copy
    // The canvas does not know its wall; its wall does.
    if (index == -1)
        for (FreeDrawWallManager* wall : Copies().Live())
            if ((index = wall->GetDrawableIndex(caller)) != -1) break;
    // Drops a change whose canvas no live wall knows, or whose index has no canvas here. Otherwise
    // a stroke on canvas 1 of another wall lands on canvas 1 of this one.
    if (index < 0 || index >= static_cast<int>(drawables.size()) || !drawables[index]) return;
    drawables[index]->SetDrawing(drawings);
}

void FreeDrawWallManager::CacheOriginalDetails() {
    originalRendererDetails.clear();
    for (auto& d : drawables) {
        OriginalRendererDetails entry;
        if (auto* r = FirstBelow<engine::SpriteRenderer>(d.get())) {
            entry.originalSprite = r->sprite;
            entry.originalLocalScale = r->transform()->localScale();
            if (auto* box = r->gameObject()->GetComponent<engine::BoxCollider>())
                entry.originalColliderSize = {box->size().x, box->size().y, 0};
        } else {
            QFLog::LogError(gameObject()->name + ": a canvas in drawables has no silhouette renderer");
        }
        // An entry is added even for a canvas without a silhouette, so that entry i always belongs
        // to drawables[i].
        originalRendererDetails.push_back(entry);
    }
}

void FreeDrawWallManager::SyncOriginalDetails() {
    FreeDrawWallManager* primary = Copies().Primary();
    if (!primary || primary == this) {
        QFLog::LogError(gameObject()->name + ": no leading drawing wall to copy from; keeping the scene's sizes");
        CacheOriginalDetails();
        return;
    }
    // Taken from the leader's record rather than its renderers, whose sprites and scales
    // SetSilhouettes changes.
    originalRendererDetails = primary->originalRendererDetails;
}

engine::Sprite* FreeDrawWallManager::SilhouetteOf(int index) const {
    if (index < 0 || index >= static_cast<int>(drawables.size())) return nullptr;
    auto* r = FirstBelow<engine::SpriteRenderer>(drawables[index].get());
    // Reads the sprite showing now, so followers get the leader's pick only once the leader has
    // set its own silhouettes.
    return r ? r->sprite : nullptr;
}

void FreeDrawWallManager::SetSilhouettes() {
    FreeDrawWallManager* primary = Copies().Primary();
    bool leads = primary == this;
    if (!primary) {
        QFLog::LogError(gameObject()->name + ": no leading drawing wall to copy silhouettes from");
        return;
    }
    // A uniform draw without repeats is a shuffle's prefix; with too few sprites the shuffle repeats. The
    // wall draws from its own generator, so the room's other random draws come out as they did without it.
    std::vector<engine::Sprite*> order;
    if (leads) {
        // Static, so it is seeded once and shared by later draws.
        static std::mt19937 generator{std::random_device{}()};
        for (engine::Sprite* s : silhouettes)
            if (s) order.push_back(s);
        std::shuffle(order.begin(), order.end(), generator);
        if (order.empty()) {
            if (!drawables.empty())
                QFLog::LogError(gameObject()->name + ": silhouettes is empty; the canvases keep theirs");
            return;
        }
        if (order.size() < drawables.size())
            QFLog::LogError(gameObject()->name + ": silhouettes has fewer sprites than drawables; some repeat");
    }
    for (size_t i = 0; i < drawables.size(); ++i) {
        auto* r = FirstBelow<engine::SpriteRenderer>(drawables[i].get());
        // With two sprites and three canvases the leader uses entries 0, 1 and 0. A follower asks
        // the leader for the same index instead, and a null answer leaves its canvas as it was.
        engine::Sprite* sprite = leads ? order[i % order.size()] : primary->SilhouetteOf(static_cast<int>(i));
        if (!r || !sprite || i >= originalRendererDetails.size()) continue;
        r->sprite = sprite;
        const OriginalRendererDetails& o = originalRendererDetails[i];
        if (!o.originalSprite || o.originalSprite->pixelsPerUnit() <= 0) continue;
        // The new sprite's longer side fits the scene sprite's width, in world units.
        float longer = static_cast<float>(std::max(sprite->width(), sprite->height()));
        if (longer <= 0) continue;
        // For a scene sprite 200 pixels wide and a new one of 400 by 300, both at 100 pixels per
        // unit, f is 200 / 400 = 0.5, so the new one is 2 units wide like the old. At 200 pixels
        // per unit the new sprite is half as large already, and f becomes 1.
        float f = static_cast<float>(o.originalSprite->width()) / longer *
                  (sprite->pixelsPerUnit() / o.originalSprite->pixelsPerUnit());
        if (f <= 0) continue;
        // Scales from the recorded size, not the current one, so a second run doesn't shrink or
        // grow it further.
        r->transform()->SetLocalScale(o.originalLocalScale * f);
        // Dividing by f cancels the new scale for a box on the scaled object: a size of 2 with f
        // at 0.5 becomes 4.6, which the scale brings back to 2.3, or 15% over the recorded size.
        if (auto* box = FirstBelow<engine::BoxCollider>(drawables[i].get()))
            box->SetSize({o.originalColliderSize.x * 1.15f / f, o.originalColliderSize.y * 1.15f / f});
    }
}

}  // namespace nookery
