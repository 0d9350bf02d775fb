#pragma once
// A tray of the beauty parlour: it shows one item; dragged onto Tolla, she takes the item and the tray is
// given a new one. It always goes back to its place. Its first item, set in the scene, is put on Tolla at
// start (silently) and the tray starts with a fresh one.
//   { "type": "BeautyParlorBeautyItem", "itemRenderer": "#5/SpriteRenderer", "pickedUpSortingOrder": 30,
//     "currentItem": { "itemType": "HairColor" } }   (with a collider and a Rigidbody, off Tolla's drop layers)
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/minigames/bathroom/BeautyParlorItemStruct.h"
#include "src/minigames/framework/PickUpDragObject.h"

namespace nookery {

class BeautyParlorBeautyItem : public PickUpDragObject {
    ENGINE_OBJECT(BeautyParlorBeautyItem, PickUpDragObject)
public:
    BeautyParlorItemStruct currentItem;
    engine::Ref<engine::SpriteRenderer> itemRenderer;
    template <class V>
    void Fields(V& v) {
        v("currentItem", currentItem);
        v("itemRenderer", itemRenderer);
    }

    engine::Vector3 originalPosition;

    void Start() override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void SetCurrentItem(const BeautyParlorItemStruct& item);
    const BeautyParlorItemStruct& GetCurrentItem() const { return currentItem; }
    void ResetPosition();
};

}  // namespace nookery
