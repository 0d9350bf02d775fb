/*
 * Turns a released bead into a threaded one. Letting go casts a ray from the camera through the
 * pointer; if it meets a string part, the bead's sprite goes to the necklace, the bead returns
 * hidden to its tray place, and the manager brings out a replacement. A miss leaves the bead where
 * it was dropped. The necklace also calls back when it is complete, which hides every subscribed
 * bead.
 */
#include "src/minigames/craftroom/BeadNecklaceBead.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/craftroom/BeadNecklaceBeadManager.h"
#include "src/minigames/craftroom/BeadNecklaceNecklace.h"
#include "src/minigames/craftroom/BeadNecklaceNecklaceCollider.h"

namespace nookery {
ENGINE_REGISTER(BeadNecklaceBead)

void BeadNecklaceBead::Awake() {
    beadRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    beadCollider = gameObject()->GetComponent<engine::Collider>();
    shadow.clear();
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        shadow.emplace_back(r);
}

void BeadNecklaceBead::Start() {
    // The place in the scene counts as the tray place, so it must be read before the first drag.
    originalPosition = transform()->position();
    if (auto* necklace = BeadNecklaceNecklace::IfAvailable())
        finishedToken_ = necklace->onNecklaceFinished.AddOwned(this, [this] { SetBeadEnabledFalse(); });
}

void BeadNecklaceBead::OnDestroy() {
    // The token stays -1 when no necklace existed at Start, and then there is nothing to remove.
    if (auto* necklace = BeadNecklaceNecklace::IfAvailable(); necklace && finishedToken_ >= 0)
        necklace->onNecklaceFinished.Remove(finishedToken_);
}

void BeadNecklaceBead::OnPointerDown(engine::ui::PointerEventData&) {
    isBeingDragged = true;
    auto* necklace = BeadNecklaceNecklace::IfAvailable();
    // Each pick-up takes the next drawing order, so the bead last touched is drawn over the
    // others. The first gets 2 and leaves the counter at 3.
    if (necklace && beadRenderer) beadRenderer->sortingOrder = necklace->currentSpriteNumber++;
}

void BeadNecklaceBead::OnPointerUp(engine::ui::PointerEventData&) {
    if (!isBeingDragged) return;
    isBeingDragged = false;
    auto* necklace = BeadNecklaceNecklace::IfAvailable();
    engine::Vector3 p = transform()->position();
    // The counter was already raised at pick-up, so that first bead lands at z = -0.003 and later
    // ones at larger negative values.
    if (necklace) transform()->SetPosition({p.x, p.y, static_cast<float>(necklace->currentSpriteNumber) * -0.001f});

    auto* game = dynamic_cast<BeadNecklaceBeadManager*>(Minigame::IfAvailable());
    engine::Camera* cam = game ? game->MinigameCamera() : nullptr;
    if (!cam || !necklace) return;
    engine::Vector2 m = engine::Input::mousePosition();
    engine::Ray ray = cam->ScreenPointToRay({m.x, m.y, 0});
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction)) {
        engine::Collider* c = hit.collider;
        auto* part = c ? c->gameObject()->GetComponent<BeadNecklaceNecklaceCollider>() : nullptr;
        if (!part) continue;
        // The sprite is read first because ReplaceBead may give this same bead a new one. For the
        // same reason the bead is moved home and hidden before that call, which may show it again.
        engine::Sprite* sprite = GetBeadSprite();
        necklace->GiveNecklaceNewBead(sprite, part->necklaceSide);
        ResetToOriginalPosition();
        SetBeadEnabled(false);
        game->CheckBeadChallenge(sprite);
        game->ReplaceBead(this);
        // One bead is one place, however many string parts the finger was over.
        break;
    }
}

void BeadNecklaceBead::SetBeadImage(engine::Sprite* sprite) {
    if (beadRenderer) beadRenderer->sprite = sprite;
    if (shadow.size() > 1 && shadow[1]) shadow[1]->sprite = sprite;
}

// Only the renderers and the collider are switched; the object stays active and keeps its
// subscription to the necklace.
void BeadNecklaceBead::SetBeadEnabled(bool enabled) {
    if (beadRenderer) beadRenderer->SetEnabled(enabled);
    if (beadCollider) beadCollider->SetEnabled(enabled);
    if (shadow.size() > 1 && shadow[1]) shadow[1]->SetEnabled(enabled);
}

void BeadNecklaceBead::ResetToOriginalPosition() { transform()->SetPosition(originalPosition); }

engine::Sprite* BeadNecklaceBead::GetBeadSprite() const { return beadRenderer ? beadRenderer->sprite : nullptr; }

bool BeadNecklaceBead::IsEnabled() const { return beadRenderer && beadRenderer->enabled(); }

}  // namespace nookery
