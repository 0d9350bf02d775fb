#pragma once
// The persistent manager of the decorating mode: the catalogue of decor items, split into the furniture and
// the movable lists the decorating panel shows, and the answer to whether edit mode is on.
//
// Scene set-up (main scene):
//   { "type": "MetaGameItemManager", "maxNumberOfItemsAllowedInRoom": 10,
//     "metagameItemScriptables": ["Metagame/TeaPot", "Metagame/Rug"] }
#include <map>
#include <vector>

#include "src/core/Singleton.h"
#include "src/decorating/MetagameItemScriptableObject.h"

namespace nookery {

class MetaGameEditorItem;
class MetagameObjectPlacementPanel;

class MetaGameItemManager : public PersistentSingleton<MetaGameItemManager> {
    ENGINE_OBJECT(MetaGameItemManager, PersistentSingleton<MetaGameItemManager>)
public:
    using ItemPtr = engine::AssetRef<MetagameItemScriptableObject>;
    using MetagameItemPack = MetagameItemScriptableObject::MetagameItemPack;

    int maxNumberOfItemsAllowedInRoom = 10;        // in item sets
    std::vector<ItemPtr> metagameItemScriptables;  // the catalogue, in authoring order
    template <class V>
    void Fields(V& v) {
        v("maxNumberOfItemsAllowedInRoom", maxNumberOfItemsAllowedInRoom);
        v("metagameItemScriptables", metagameItemScriptables);
    }

    std::map<MetagameItemPack, std::vector<ItemPtr>> metagameItemScriptablesDict;  // by pack, catalogue order
    std::vector<ItemPtr> unlockedRoomFurniture;                                    // all furniture, ordered by pack
    std::vector<ItemPtr> unlockedMoveableScriptables;                              // all movable items, ordered by pack

    void Awake() override;  // the singleton, then the pack grouping
    void Start() override;  // the two lists

    // True exactly while the decorating panel is active and enabled.
    bool IsInEditMode() const;
    // Every catalogue entry, in order, lets go of what it loaded for the room being left.
    void ReleaseAllMetagameRefs();
    // The decor item held by the touch dispatcher and the rest of its set are deleted and the counter
    // refreshed; nothing when nothing is held.
    void DeleteHeldEditorObject();
    // The first editor item with that id under the decor holders of the live room copies.
    MetaGameEditorItem* GetEditorItemInRoom(const std::string& id) const;
    // Rebuilds the furniture and movable lists (stable by pack).
    void SortCurrentRoomScriptables();

private:
    MetagameObjectPlacementPanel* Panel() const;
    mutable engine::Ref<MetagameObjectPlacementPanel> panel_;  // looked up again once it is gone
};

}  // namespace nookery
