/*
 * Keeps a list of items and a list of hero renderers, and switches both between a hidden and a
 * reachable state as isCupboardOpen flips. Start queues a routine that brings colliders, shelves
 * and items in line with the flag at the end of the frame. After that, a step's trigger calls
 * three handlers, of which the first flips the flag and the others act on its new value. The Add
 * and Remove methods maintain the lists, and closing first sets each listed item on the shelf
 * picked by ChooseShelf.
 */
#include "src/props/TransparentCupboardEvents.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {
ENGINE_REGISTER(TransparentCupboardEvents)

namespace {
// Extents are half sizes, so this is the distance from the collider's centre to its top or bottom;
// a missing collider counts as 0.
float HalfHeight(engine::Collider* c) { return c ? c->bounds().extents.y : 0.0f; }

// The drop shadow's renderer of an item, if it has one.
engine::Renderer* ShadowRenderer(MoveableObject* item) {
    if (!item->dropShadow) return nullptr;
    return item->dropShadow->shadowRenderer.get();
}
}  // namespace

engine::Collider* TransparentCupboardEvents::OwnCollider() const {
    return interactiveObject && interactiveObject->thisCollider ? interactiveObject->thisCollider.get() : nullptr;
}

void TransparentCupboardEvents::Start() {
    ClickEvent::Start();
    StartRoutine(HideAtEndOfFrame());
}

// Waiting for the end of the frame lets other start-up work of the same frame go first.
engine::Routine TransparentCupboardEvents::HideAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    if (isCupboardOpen) {
        // A room copy made while the door was open starts open, as its original is.
        if (engine::Collider* own = OwnCollider()) own->SetEnabled(false);
        for (auto& shelf : otherObjectDetectionColliders)
            if (shelf) shelf->gameObject()->SetActive(true);
        // The handler ignores its argument, so null will do; with the flag already true it only
        // brings the items to the front.
        ToggleShelfObjectsActive(nullptr);
        co_return;
    }
    // Placing comes before hiding because it reads the items' collider bounds, and HideItem turns
    // those colliders off. It also activates the shelves it uses, so they are switched off last.
    PlaceItemsOnShelves();
    for (auto& item : itemsOnShelvesGOs)
        if (item) HideItem(item.get());
    if (engine::Collider* own = OwnCollider()) own->SetEnabled(true);
    for (auto& shelf : otherObjectDetectionColliders)
        if (shelf) shelf->gameObject()->SetActive(false);
}

// The order matters: ToggleShelfCollidersActive flips isCupboardOpen, and the two handlers after
// it read the flag as the door's new state.
void TransparentCupboardEvents::AddExtraFunctionsToTriggers() {
    for (auto& step : triggerEventInstances) {
        if (!step) continue;
        step->onTrigger.Add(this, &TransparentCupboardEvents::ToggleShelfCollidersActive);
        step->onTrigger.Add(this, &TransparentCupboardEvents::ToggleShelfObjectsActive);
        step->onTrigger.Add(this, &TransparentCupboardEvents::ToggleShelfHerosActive);
    }
}

// The cupboard's own collider and the shelves are opposites. Opening a shut cupboard has wasOpen
// false, so its own collider goes off and the shelves come on; closing reverses both.
void TransparentCupboardEvents::ToggleShelfCollidersActive(InteractiveObject*) {
    bool wasOpen = isCupboardOpen;
    isCupboardOpen = !isCupboardOpen;
    if (engine::Collider* own = OwnCollider()) own->SetEnabled(wasOpen);
    for (auto& shelf : otherObjectDetectionColliders)
        if (shelf) shelf->gameObject()->SetActive(!wasOpen);
}

// The body is made kinematic before its colliders go off, since a dynamic body without them would
// be free to fall through the shelf. Sorting puts the item just under the door and its shadow one
// further back: with doorBackgroundLayer 5, the item gets 4 and the shadow 3.
void TransparentCupboardEvents::HideItem(MoveableObject* item) {
    if (engine::Rigidbody* body = item->GetRigidbody()) body->SetIsKinematic(true);
    if (item->thisCollider) item->thisCollider->SetEnabled(false);
    if (item->thisTrigger) item->thisTrigger->SetEnabled(false);
    engine::Renderer* shadow = ShadowRenderer(item);
    for (auto& d : item->GetDefaultRendererValues()) {
        if (!d.spriteRendererReference) continue;
        d.spriteRendererReference->SetSortingLayerName("Background");
        d.spriteRendererReference->sortingOrder =
            d.spriteRendererReference.get() == shadow ? doorBackgroundLayer - 2 : doorBackgroundLayer - 1;
    }
}

// Runs after the flag has flipped, so a false flag means the door has just closed. Opening undoes
// what HideItem did, taking the sorting orders from the item's stored defaults; a shadow goes one
// below its own default, so 7 becomes 6.
void TransparentCupboardEvents::ToggleShelfObjectsActive(InteractiveObject*) {
    if (!isCupboardOpen) {
        PlaceItemsOnShelves();
        for (auto& item : itemsOnShelvesGOs)
            if (item) HideItem(item.get());
        return;
    }
    for (auto& item : itemsOnShelvesGOs) {
        if (!item) continue;
        if (engine::Rigidbody* body = item->GetRigidbody()) body->SetIsKinematic(false);
        if (item->thisCollider) item->thisCollider->SetEnabled(true);
        if (item->thisTrigger) item->thisTrigger->SetEnabled(true);
        engine::Renderer* shadow = ShadowRenderer(item.get());
        for (auto& d : item->GetDefaultRendererValues()) {
            if (!d.spriteRendererReference) continue;
            d.spriteRendererReference->SetSortingLayerName("Foreground");
            d.spriteRendererReference->sortingOrder =
                d.defaultSortOrder - (d.spriteRendererReference.get() == shadow ? 1 : 0);
        }
    }
}

// Heroes are handled in one of two ways. With turnsOffCharacters their whole object is switched
// with the door; otherwise they stay active, frozen and drawn in the background while it is shut.
// List entries hold the renderer, so a switched-off hero can be found again on opening.
void TransparentCupboardEvents::ToggleShelfHerosActive(InteractiveObject*) {
    if (!allowHerosInside) return;
    for (auto& hero : herosInCupboard) {
        if (!hero) continue;
        if (turnsOffCharacters) {
            hero->gameObject()->SetActive(isCupboardOpen);
            continue;
        }
        if (auto* body = hero->GetComponentInParent<engine::Rigidbody>()) body->SetIsKinematic(!isCupboardOpen);
        hero->SetSortingLayerName(isCupboardOpen ? "Foreground" : "Background");
        hero->sortingOrder = isCupboardOpen ? 5 : 2;
    }
}

// Compares squared distances in x and y only. Shelf 0 is the starting choice even when it lies
// above the item; later shelves must be strictly below it and strictly nearer, so ties keep the
// earlier one. For an item at height 3 over shelves at heights 0, 2 and 4, all at the same x,
// shelf 1 wins with 1 against 9, and shelf 2 is skipped as too high. Returns -1 when there is no
// usable shelf.
int TransparentCupboardEvents::ChooseShelf(const engine::Vector3& p) const {
    if (otherObjectDetectionColliders.empty()) return -1;
    auto distance2 = [&](size_t i) {
        engine::Vector3 s = otherObjectDetectionColliders[i]->transform()->position();
        float dx = s.x - p.x, dy = s.y - p.y;
        return dx * dx + dy * dy;
    };
    int best = 0;
    // An empty first slot starts at a huge distance, so any later shelf below the item can replace
    // it.
    float bestDistance = otherObjectDetectionColliders[0] ? distance2(0) : 1e30f;
    for (size_t i = 1; i < otherObjectDetectionColliders.size(); ++i) {
        if (!otherObjectDetectionColliders[i]) continue;
        if (otherObjectDetectionColliders[i]->transform()->position().y >= p.y) continue;
        float d = distance2(i);
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return otherObjectDetectionColliders[static_cast<size_t>(best)] ? best : -1;
}

void TransparentCupboardEvents::PlaceItemsOnShelves() {
    for (auto& item : itemsOnShelvesGOs) {
        if (!item) continue;
        engine::Vector3 p = item->transform()->position();
        int shelfIndex = ChooseShelf(p);
        if (shelfIndex < 0) continue;
        // An index that is not negative points to a shelf that exists, so no null check is needed
        // here.
        engine::Collider* shelf = otherObjectDetectionColliders[static_cast<size_t>(shelfIndex)].get();
        bool wasActive = shelf->gameObject()->activeSelf();
        shelf->gameObject()->SetActive(true);
        float shelfY = shelf->transform()->position().y;
        float half = HalfHeight(shelf);
        // A shelf that was off until now may not have current bounds, so half its box height is
        // used instead, as it is when the bounds are flat.
        if (!wasActive || half == 0)
            if (auto* box = dynamic_cast<engine::BoxCollider*>(shelf)) half = box->size().y * 0.5f;
        float itemHalf = 0;
        if (item->thisCollider) {
            itemHalf = HalfHeight(item->thisCollider.get());
            if (itemHalf == 0)
                if (auto* box = dynamic_cast<engine::BoxCollider*>(item->thisCollider.get())) itemHalf = box->size().y * 0.5f;
        }
        // Rests the item on the shelf's top edge, keeping x and z. A shelf at height 2 with half
        // height 0.1 and an item with half height 0.3 give 2.4.
        item->transform()->SetPosition({p.x, shelfY + half + itemHalf, p.z});
    }
}

// A collider that belongs to an item is never treated as a hero. Entries already listed are not
// added again, so an item with several colliders appears once and is handled once per step.
void TransparentCupboardEvents::AddColliderObjectToCupboard(engine::Collider* other) {
    if (!other) return;
    auto* item = other->GetComponent<MoveableObject>();
    if (!item) item = other->GetComponentInParent<MoveableObject>();
    if (item) {
        for (auto& i : itemsOnShelvesGOs)
            if (i.get() == item) return;
        itemsOnShelvesGOs.emplace_back(item);
        return;
    }
    if (!allowHerosInside) return;
    auto* hero = other->GetComponentInParent<engine::MeshRenderer>();
    if (!hero) return;
    for (auto& h : herosInCupboard)
        if (h.get() == hero) return;
    herosInCupboard.emplace_back(hero);
}

// Unlike adding, removal does not look at allowHerosInside, so a hero listed earlier can still
// leave after the flag is turned off.
void TransparentCupboardEvents::RemoveColliderObjectFromCupboard(engine::Collider* other) {
    if (!other) return;
    auto* item = other->GetComponentInParent<MoveableObject>();
    if (item) {
        std::erase_if(itemsOnShelvesGOs, [&](const engine::Ref<MoveableObject>& i) { return i.get() == item; });
        return;
    }
    if (auto* hero = other->GetComponentInParent<engine::MeshRenderer>())
        std::erase_if(herosInCupboard, [&](const engine::Ref<engine::MeshRenderer>& h) { return h.get() == hero; });
}

}  // namespace nookery
