#pragma once
// The bedroom projector: a click on any projector moves every projector to its next silhouette (one static
// event), with the projector's whirr and puffs, so every copy shows the same picture. The silhouette is
// scaled so that its longer side is what the first projector's silhouette was, and stands on the bottom of
// the wall of the copy in the middle of the screen (once the room has started; without a copy it keeps its
// height).
//   { "type": "Projector", "silhouettes": ["Bedroom_Projector_Silhouette_Unicorn", ...],
//     "silhouetteTransform": "#1012", "silhouetteRenderer": "#1012/SpriteRenderer",
//     "audioBankName": "Sky_SFX", "audioClipName": "ProjectorWhirr",
//     "projectorPfx": "#1018/ParticleSystem", "silhouettePfx": "#1019/ParticleSystem" }
// It hears clicks through the event system, so the camera needs a PhysicsRaycaster and the prop a collider.
#include <string>
#include <vector>

#include "engine/art/Sprite.h"
#include "engine/base/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class Projector : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(Projector, engine::Behaviour)
public:
    int index = 0;  // the silhouette shown; copied into a new room copy
    // Silhouettes
    std::vector<engine::Sprite*> silhouettes;
    engine::Ref<engine::Transform> silhouetteTransform;
    engine::Ref<engine::SpriteRenderer> silhouetteRenderer;
    // Audio
    std::string audioBankName;
    std::string audioClipName;
    // Effects (optional)
    engine::Ref<engine::ParticleSystem> projectorPfx;
    engine::Ref<engine::ParticleSystem> silhouettePfx;
    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("silhouettes", silhouettes);
        v("silhouetteTransform", silhouetteTransform);
        v("silhouetteRenderer", silhouetteRenderer);
        v("audioBankName", audioBankName);
        v("audioClipName", audioClipName);
        v("projectorPfx", projectorPfx);
        v("silhouettePfx", silhouettePfx);
    }

    // The first projector's silhouette scale, kept for the rest of the run (zero until then).
    static engine::Vector3 originalLocalScale;
    // A click on any projector.
    static engine::Event<> OnProjectorClicked;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    // Every enabled projector: the next silhouette, with effects.
    void OnClick();
    // Shows silhouette `index`, sized and standing on the wall; with effects and sound when asked.
    void SetSilhouette(bool playEffects);

private:
    void StandOnWall();
    engine::Routine StandOnWallOnceTheRoomHasStarted();
};

}  // namespace nookery
