/*
 * Settles what becomes of a dragged decor item once it is released, and how it glows and sorts.
 * DropObject puts the set's glow out, then tests the spot against the room copy closest to the
 * middle of the screen. A legal drop is flattened to z 0, while an illegal one falls back to the
 * saved position and, failing that, to deletion. The middle copy is looked up afresh by each
 * helper, so a result holds only for the moment it was asked.
 */
#include "src/decorating/MetaGameEditorItem.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "src/core/QFAudioManager.h"
#include "src/decorating/MetaGameItemManager.h"
#include "src/decorating/MetagameArea.h"
#include "src/decorating/MetagameSaveAssistant.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"

namespace nookery {

ENGINE_REGISTER(MetaGameEditorItem)

namespace {
RoomPoolable* MiddleCopy() {
    if (!RoomManager::Available()) return nullptr;
    return RoomManager::Instance()->GetRoomInstanceClosestToMiddleOfScreen().instance.get();
}
}  // namespace

MetagameArea* MetaGameEditorItem::MiddleArea() {
    RoomPoolable* copy = MiddleCopy();
    return copy ? copy->metagameArea.get() : nullptr;
}

engine::Transform* MetaGameEditorItem::MiddleDecorHolder() {
    RoomPoolable* copy = MiddleCopy();
    return copy && copy->MetagameObjects ? copy->MetagameObjects->transform() : nullptr;
}

bool MetaGameEditorItem::IsInLegalDropZone() const {
    MetagameArea* area = MiddleArea();
    if (!area || !dragCollider || !metaSpriteRenderer) return false;
    return area->IsAreBoundsWithinDropZone(dragCollider->bounds()) &&
           MeetsPlacementRestrictions(itemPlacementRestrictions, metaSpriteRenderer->bounds(), *area);
}

void MetaGameEditorItem::SetGlowOpacity(float value) {
    if (!metaSpriteRenderer) return;
    if (engine::Material* m = metaSpriteRenderer->material()) m->SetFloat("_GlowOpacity", value);
}

void MetaGameEditorItem::SetAllAssociatedGlowOpacities(float value) {
    SetGlowOpacity(value);
    if (!scriptableObject || !MetaGameItemManager::Available()) return;
    for (auto& member : scriptableObject->associatedScriptables)
        if (member)
            if (auto* item = MetaGameItemManager::Instance()->GetEditorItemInRoom(member->playerPrefID))
                item->SetGlowOpacity(value);
}

void MetaGameEditorItem::DropObject() {
    SetAllAssociatedGlowOpacities(0);
    if (engine::Rigidbody* body = GetRigidbody()) body->SetVelocity({0, 0});
    SetState(InteractionState::Dropped);
    if (IsInLegalDropZone()) {
        engine::Vector3 p = transform()->position();
        transform()->SetPosition({p.x, p.y, 0});
        engine::Vector3 l = transform()->localPosition();
        // The local z is cleared under the present parent. ResetParent comes after it and keeps
        // the world position, so changing the parent does not move the item.
        transform()->SetLocalPosition({l.x, l.y, 0});
        ResetParent();  // the position itself is saved by the item's mouse-up click event
    } else {
        // The saved position is a local one, so the item has to be under the decor holder before
        // that position is applied.
        ResetParent();
        engine::Log::Info("Resetting position - dropped illegally");
        ResetObjectPosition();
    }
    // This also runs after ResetObjectPosition has deleted the item, which works because the
    // object lasts until the end of the frame.
    ForceEndInteract();
    UpdateSortingOrder(kNoForcedOrder);
}

void MetaGameEditorItem::ResetObjectPosition() {
    engine::Vector2 saved;
    if (MetagameSaveAssistant::GetItemSavedPosition(PlayerPrefID, saved)) {
        transform()->SetLocalPosition({saved.x, saved.y, 0});
        // The restored spot is tested again, as the area now in the middle may not accept it. A
        // failure drops through to the same deletion as having no save.
        if (IsInLegalDropZone()) return;
    }
    DeleteAssociatedItems();
    DeleteItem();  // this is the item's own editor version
}

void MetaGameEditorItem::DeleteItem() {
    if (Quillforge::QFAnalyticsManager::Available())
        Quillforge::QFAnalyticsManager::Instance()->SendMetagameItemDeletedEvent(PlayerPrefID);
    Quillforge::QFAudioManager::Play("BBallBounce", "PlayroomMG_AudioBank");
    MetagameSaveAssistant::DeleteItemPositionSave(PlayerPrefID);
    engine::Destroy(gameObject());
}

void MetaGameEditorItem::DeleteAssociatedItems() {
    if (scriptableObject) scriptableObject->DeleteAssociatedEditorItems();
}

void MetaGameEditorItem::ResetParent() {
    if (engine::Transform* holder = MiddleDecorHolder()) transform()->SetParent(holder, true);
}

// The argument is ignored, and the order is assigned anew before the depth is added, so repeated
// calls do not pile up.
void MetaGameEditorItem::UpdateSortingOrder(int /*forceLayer*/) {
    auto* renderer = GetComponentInChildren<engine::SpriteRenderer>();
    if (!renderer) return;
    int order = scriptableObject ? scriptableObject->prefabSortingOrder : 0;
    renderer->sortingOrder = order + 100;
    if (scriptableObject && !scriptableObject->prefabLayerName.empty())
        renderer->SetSortingLayerName(scriptableObject->prefabLayerName);
    float y = renderer->transform()->position().y;
    // Lower items get a higher order, in whole units. With a base of 5, y -2.3 gives 105 + 3 + 4 =
    // 112, and y 0 or above stays at 105.
    if (y < 0) renderer->sortingOrder += static_cast<int>(std::ceil(std::fabs(y))) + 4;
}

}  // namespace nookery
