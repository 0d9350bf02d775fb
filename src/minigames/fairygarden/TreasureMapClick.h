#pragma once
// The treasure map laid over the place. A tap shrinks it to the corner (then the child may dig) or
// enlarges it again; its animation says when each is allowed. It sits on the "UI" layer, so a press on it
// never digs the place underneath.
//   { "type": "TreasureMapClick", "treasureMapAnimator": "#1/Animator", "XImage": "#2/SpriteRenderer",
//     "size": [9, 6.4], "gameManager": "#3/PirateTreasureGameManager" }   (with a collider)
#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class PirateTreasureGameManager;

class TreasureMapClick : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(TreasureMapClick, engine::Behaviour)
public:
    engine::Ref<engine::Animator> treasureMapAnimator;
    engine::Ref<engine::SpriteRenderer> XImage;
    engine::Vector2 size{9, 6.4f};  // the map's rectangle in its own units
    engine::Ref<PirateTreasureGameManager> gameManager;
    template <class V>
    void Fields(V& v) {
        v("treasureMapAnimator", treasureMapAnimator);
        v("XImage", XImage);
        v("size", size);
        v("gameManager", gameManager);
    }

    bool canExpand = false;
    bool canShrink = false;
    bool shownFTU = false;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void ProcessTreasureMapClick();
    void ExpandMap(bool setTrigger);
    void ShrinkMap();
    // Fractions 0..1 across and up the place picture.
    void PositionXOntoCurrentMap(float fx, float fy);
    // Animation events of the map.
    void CanShrinkMap();
    void CanExpandMap();

private:
    engine::Routine ShowHint();
};

}  // namespace nookery
