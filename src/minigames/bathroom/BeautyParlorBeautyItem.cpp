/*
 * Runs one tray of the beauty parlour, from its first item to each drop on Tolla. At start the
 * scene's item goes onto Tolla and the tray takes another from her pools. On release a ray decides
 * whether the tray is over Tolla; if so she uses the item and refills the tray, which then returns
 * to its starting place.
 */
#include "src/minigames/bathroom/BeautyParlorBeautyItem.h"

#include "engine/physics/Physics.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/bathroom/BeautyParlorTolla.h"
#include "src/minigames/framework/ObjectMovement.h"
#include "src/shell/input/InputExtension.h"

namespace nookery {
ENGINE_REGISTER(BeautyParlorBeautyItem)

void BeautyParlorBeautyItem::Start() {
    PickUpDragObject::Start();
    // Taken once at start; ResetPosition returns the tray here after a drop.
    originalPosition = transform()->position();
    BeautyParlorTolla* tolla = BeautyParlorTolla::Instance();
    if (!tolla) {
        // Without Tolla the tray keeps its scene item; this call only puts the item's sprite on
        // the renderer.
        SetCurrentItem(currentItem);
        return;
    }
    // A copy, because SetCurrentItem below overwrites currentItem.
    const BeautyParlorItemStruct first = currentItem;
    tolla->SetAttachment(first, first.attachmentNameForward, first.attachmentNameForwardSecond,
                         first.attachmentNameBackward, nullptr, false);
    SetCurrentItem(tolla->SwapItemInAndOutOfPossibleItems(first));
}

void BeautyParlorBeautyItem::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (InputExtension::PointerOverBoxDelivery()) return;
    ObjectMovement* mover = ObjectMovement::IfAvailable();
    PickUpDragObject* held = mover ? mover->HeldObject() : nullptr;
    if (held) {
        engine::Vector3 at = held->transform()->position();
        // The ray runs along z from 10 to -190 through the held object's x and y, so the depths of
        // tray and Tolla need not match. It must be cast before ResetPosition moves the tray away.
        std::vector<engine::RaycastHit> hits =
            engine::Physics::RaycastAll({at.x, at.y, 10}, {0, 0, -1}, 200, BeautyParlorTolla::kDropMask);
        if (!hits.empty())
            if (BeautyParlorTolla* tolla = BeautyParlorTolla::Instance()) tolla->UseItemOnTolla(this);
    }
    PickUpDragObject::OnPointerUp(eventData);
    ResetPosition();
}

void BeautyParlorBeautyItem::SetCurrentItem(const BeautyParlorItemStruct& item) {
    currentItem = item;
    if (itemRenderer) itemRenderer->sprite = item.itemSprite;
}

void BeautyParlorBeautyItem::ResetPosition() { transform()->SetPosition(originalPosition); }

}  // namespace nookery
