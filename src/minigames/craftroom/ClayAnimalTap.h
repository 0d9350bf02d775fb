#pragma once
// One choice of the clay-animals game (a cat shape, a coloured body, a face, ears and tail): a tap hands
// its picture to the running game.
//   { "type": "ClayAnimalTap", "spriteRenderer": "#11020/SpriteRenderer" }   (with a collider)
#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventHandlers.h"

namespace nookery {

class ClayAnimalTap : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    ENGINE_OBJECT(ClayAnimalTap, engine::Behaviour)
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    template <class V>
    void Fields(V& v) {
        v("spriteRenderer", spriteRenderer);
    }

    void Initialize(engine::Sprite* sprite);
    engine::Sprite* GetSprite() const;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

}  // namespace nookery
