#pragma once
// The drawing wall: a row of canvases, each behind a silhouette drawn at random from `silhouettes`, and
// swatches that repaint every canvas. Every room copy holds a whole wall; the first made leads: it draws
// the silhouettes and keeps the canvases' scene sizes, and the others take both from it. A finished
// stroke, an undo or a clear on a canvas is replayed on the same canvas of every other copy.
//   { "type": "FreeDrawWallManager", "silhouettes": ["Craftroom_Silhouette_Cat", ...],
//     "drawables": ["#2010/FreeDrawingDrawable", "#2020/FreeDrawingDrawable", "#2030/FreeDrawingDrawable"] }
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "src/minigames/craftroom/FreeDrawingDrawable.h"
#include "src/props/PrimaryCopy.h"

namespace nookery {

class FreeDrawWallManager : public engine::Behaviour {
    ENGINE_OBJECT(FreeDrawWallManager, engine::Behaviour)
public:
    std::vector<engine::Sprite*> silhouettes;
    std::vector<engine::Ref<FreeDrawingDrawable>> drawables;
    template <class V>
    void Fields(V& v) {
        v("silhouettes", silhouettes);
        v("drawables", drawables);
    }

    // A canvas's silhouette as the scene had it.
    struct OriginalRendererDetails {
        engine::Sprite* originalSprite = nullptr;
        engine::Vector3 originalLocalScale{1, 1, 1};
        engine::Vector3 originalColliderSize{1, 1, 0};
    };
    std::vector<OriginalRendererDetails> originalRendererDetails;

    static PrimaryCopy<FreeDrawWallManager>& Copies();
    bool IsPrimaryManager() const { return Copies().IsPrimary(this); }

    int GetDrawableIndex(const FreeDrawingDrawable* drawable) const;
    void SetDrawableColor(engine::Material* material);
    void OnDrawingChange(FreeDrawingDrawable* caller, int index, const std::vector<engine::GameObject*>& drawings);

    void CacheOriginalDetails();
    void SyncOriginalDetails();
    void SetSilhouettes();

    // The sprite a canvas's silhouette shows, null without one.
    engine::Sprite* SilhouetteOf(int index) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int drawingToken_ = 0;
};

}  // namespace nookery
