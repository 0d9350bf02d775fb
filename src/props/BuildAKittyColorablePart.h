#pragma once
// A part of the build-a-kitty figure (body, ears, tail) that a crayon recolours: one sprite per crayon
// colour. Its object carries a collider and the tag "SpecialObject".
//   { "type": "BuildAKittyColorablePart", "redPartSprite": "Craft_Kitty_Body_Red", ... }
#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/props/CrayonColour.h"

namespace nookery {

class BuildAKittyColorablePart : public engine::Behaviour {
    ENGINE_OBJECT(BuildAKittyColorablePart, engine::Behaviour)
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Sprite* blackPartSprite = nullptr;
    engine::Sprite* bluePartSprite = nullptr;
    engine::Sprite* clayPartSprite = nullptr;
    engine::Sprite* redPartSprite = nullptr;
    engine::Sprite* pinkPartSprite = nullptr;
    engine::Sprite* purplePartSprite = nullptr;
    engine::Sprite* whitePartSprite = nullptr;
    template <class V>
    void Fields(V& v) {
        v("spriteRenderer", spriteRenderer);
        v("blackPartSprite", blackPartSprite);
        v("bluePartSprite", bluePartSprite);
        v("clayPartSprite", clayPartSprite);
        v("redPartSprite", redPartSprite);
        v("pinkPartSprite", pinkPartSprite);
        v("purplePartSprite", purplePartSprite);
        v("whitePartSprite", whitePartSprite);
    }

    void Start() override;
    engine::Sprite* SpriteFor(CrayonColour colour) const;
    // True when the part changed colour.
    bool ChangePartToColor(CrayonColour colour);
};

}  // namespace nookery
