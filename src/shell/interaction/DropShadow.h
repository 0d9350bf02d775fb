#pragma once
// A soft shadow sprite drawn behind a room or minigame object: a child named "Shadow" (adopted, or made
// from the object's sprite), on the sorting layer "Background" one order below the object, following the
// object's up direction each late frame. Outside rooms and minigames the shadow is removed.
//   { "type": "DropShadow", "ShadowOffset": [0, -0.1], "ShadowMaterial": "Materials/Shadow" }
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace nookery {

class DropShadow : public engine::Behaviour {
    ENGINE_OBJECT(DropShadow, engine::Behaviour)
public:
    engine::Vector2 ShadowOffset{0, -0.1f};
    engine::Ref<engine::Material> ShadowMaterial;
    template <class V>
    void Fields(V& v) {
        v("ShadowOffset", ShadowOffset);
        v("ShadowMaterial", ShadowMaterial);
    }

    // Run-time state.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::GameObject> shadowGameobject;
    engine::Ref<engine::SpriteRenderer> shadowRenderer;

    void Start() override;
    void LateUpdate() override;
    void UpdateShadowSprite();
    void UpdateShadowSpriteSorting();
    void SetShadowActive(bool setActive);
};

}  // namespace nookery
