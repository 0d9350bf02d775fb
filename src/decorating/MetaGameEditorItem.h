#pragma once
// A decor item in edit mode: the draggable proxy in the room copy closest to the middle of the screen. The
// touch dispatcher picks it up like any interactive object and, on release, calls DropObject: dropped
// where it may stand it stays (at z 0, under the copy's decor holder); dropped elsewhere it goes back to
// its saved position, or, never saved, is deleted with the rest of its set.
//
//   { "type": "MetaGameEditorItem", "PlayerPrefID": "TeaPot", "metaSpriteRenderer": "#21/SpriteRenderer",
//     "dragCollider": "#20/BoxCollider", "objectRenderers": ["#21/SpriteRenderer"],
//     "itemPlacementRestrictions": [ {"restrictionType": "FloorOnly",
//                                     "PercentageOfSpriteThatNeedsToBeWithinParameters": 0.2} ] }
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "src/decorating/EditorItemPlacementRestrictions.h"
#include "src/decorating/MetagameItemScriptableObject.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {

class MetagameArea;

class MetaGameEditorItem : public InteractiveObject {
    ENGINE_OBJECT(MetaGameEditorItem, InteractiveObject)
public:
    using EditorItemPlacementRestrictions = nookery::EditorItemPlacementRestrictions;

    engine::Color placementAllowedGlow = engine::Color::green();
    engine::Color placementBlockedGlow = engine::Color::red();
    std::string PlayerPrefID;
    engine::Ref<engine::SpriteRenderer> metaSpriteRenderer;
    engine::Ref<engine::BoxCollider> dragCollider;
    std::vector<EditorItemPlacementRestrictions> itemPlacementRestrictions;
    engine::AssetRef<MetagameItemScriptableObject> scriptableObject;
    template <class V>
    void Fields(V& v) {
        v("placementAllowedGlow", placementAllowedGlow);
        v("placementBlockedGlow", placementBlockedGlow);
        v("PlayerPrefID", PlayerPrefID);
        v("metaSpriteRenderer", metaSpriteRenderer);
        v("dragCollider", dragCollider);
        v("itemPlacementRestrictions", itemPlacementRestrictions);
        v("scriptableObject", scriptableObject);
    }

    // Released by the touch dispatcher in edit mode.
    void DropObject();

    // Where it may stand, against the decor area of the copy closest to the middle of the screen: its drag
    // shape between the barriers and its sprite meeting every placement restriction.
    bool IsInLegalDropZone() const;
    void SetGlowOpacity(float value);
    // This item and every other member of its set that has an editor item.
    void SetAllAssociatedGlowOpacities(float value);
    // Back to the saved position; with none, or an illegal one, the item and its set are deleted.
    void ResetObjectPosition();
    // Analytics, sound, saved position removed, object destroyed.
    void DeleteItem();
    void DeleteAssociatedItems();

    // Under the decor holder of the copy closest to the middle of the screen, world position kept.
    void ResetParent() override;
    // The asset's layer and order + 100 (+ the depth below y 0 and 4).
    void UpdateSortingOrder(int forceLayer = kNoForcedOrder) override;

    MetagameItemScriptableObject* GetScriptable() const { return scriptableObject.get(); }

private:
    static MetagameArea* MiddleArea();
    static engine::Transform* MiddleDecorHolder();
};

}  // namespace nookery
