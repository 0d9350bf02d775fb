/*
 * Start decides whether the object has a shadow child and fills shadowGameobject and
 * shadowRenderer, which the other methods treat as optional. LateUpdate only places the child; a
 * changed sprite or sorting order reaches it through UpdateShadowSprite or
 * UpdateShadowSpriteSorting.
 */
#include "src/shell/interaction/DropShadow.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/PlayMode.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/rooms/Room.h"

namespace nookery {
ENGINE_REGISTER(DropShadow)

namespace {
constexpr const char* kShadowName = "Shadow";
constexpr const char* kShadowLayer = "Background";

engine::Transform* ShadowChild(engine::Transform* t) {
    for (engine::Transform* c : t->children())
        if (c->gameObject()->name == kShadowName) return c;
    return nullptr;
}
}  // namespace

void DropShadow::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    engine::Transform* existing = ShadowChild(transform());
    bool inPlay = GetComponentInParent<Room>(true) || PlayMode::PartOfMinigame(gameObject());
    if (!inPlay) {
        if (existing) engine::DestroyImmediate(existing->gameObject());
        return;
    }
    // An object at order 5 gets a shadow at 4; without a sprite renderer the shadow goes to -1.
    int order = spriteRenderer ? spriteRenderer->sortingOrder - 1 : -1;
    if (existing) {
        shadowGameobject = existing->gameObject();
        // An adopted child keeps its own sprite and material; only its layer and order are brought
        // into line.
        shadowRenderer = existing->gameObject()->GetComponent<engine::SpriteRenderer>();
        if (shadowRenderer) {
            shadowRenderer->SetSortingLayerName(kShadowLayer);
            shadowRenderer->sortingOrder = order;
        }
        return;
    }
    engine::GameObject* go = engine::GameObject::Create(kShadowName, transform());
    go->layer = gameObject()->layer;
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = spriteRenderer ? spriteRenderer->sprite : nullptr;
    sr->SetSharedMaterial(ShadowMaterial.get());
    sr->SetSortingLayerName(kShadowLayer);
    sr->sortingOrder = order;
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetRotation(transform()->rotation());
    shadowGameobject = go;
    shadowRenderer = sr;
    if (auto* io = GetComponent<InteractiveObject>()) io->dropShadow = this;
}

void DropShadow::LateUpdate() {
    if (!shadowGameobject) return;
    engine::Vector3 up = transform()->up();
    // The offset is in the object's own axes. Upright, the default gives y -0.1. Upside down, up.y
    // is -1 and the local y becomes +0.1, which is again below the object in the world.
    shadowGameobject->transform()->SetLocalPosition({ShadowOffset.x * up.x, ShadowOffset.y * up.y, 0});
}

void DropShadow::UpdateShadowSprite() {
    if (!shadowRenderer) return;
    // Without a source renderer the shadow's sprite is cleared and its order stays as it was.
    shadowRenderer->sprite = spriteRenderer ? spriteRenderer->sprite : nullptr;
    UpdateShadowSpriteSorting();
}

void DropShadow::UpdateShadowSpriteSorting() {
    if (shadowRenderer && spriteRenderer) shadowRenderer->sortingOrder = spriteRenderer->sortingOrder - 1;
}

void DropShadow::SetShadowActive(bool setActive) {
    if (shadowGameobject) shadowGameobject->SetActive(setActive);
}

}  // namespace nookery
