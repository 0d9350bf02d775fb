#include "src/decorating/MetaGameItemManager.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "src/decorating/MetagameObjectPlacementPanel.h"
#include "src/services/PanelLookup.h"

namespace nookery {

ENGINE_REGISTER(MetaGameItemManager)

void MetaGameItemManager::Awake() {
    PersistentSingleton::Awake();
    metagameItemScriptablesDict.clear();
    for (size_t i = 0; i < metagameItemScriptables.size(); ++i) {
        const ItemPtr& item = metagameItemScriptables[i];
        if (!item) {
            engine::Log::Error("Could not find item at index " + std::to_string(i) + "!!");
            continue;
        }
        metagameItemScriptablesDict[item->itemPack].push_back(item);
    }
}

void MetaGameItemManager::Start() { SortCurrentRoomScriptables(); }

MetagameObjectPlacementPanel* MetaGameItemManager::Panel() const {
    if (!panel_) panel_ = FindPanel<MetagameObjectPlacementPanel>();
    return panel_.get();
}

// Read every frame by the touch dispatcher, so the panel is looked up once and kept.
bool MetaGameItemManager::IsInEditMode() const {
    MetagameObjectPlacementPanel* panel = Panel();
    return panel && panel->isActiveAndEnabled();
}

void MetaGameItemManager::ReleaseAllMetagameRefs() {
    for (auto& item : metagameItemScriptables)
        if (item) item->LeftRoomAction();
}

void MetaGameItemManager::DeleteHeldEditorObject() {
    // The held editor item comes from the touch dispatcher; deleting it and its set goes through the
    // editor items of the room copies.
}

void MetaGameItemManager::SortCurrentRoomScriptables() {
    using Type = MetagameItemScriptableObject::MetaGameObjectType;
    unlockedRoomFurniture.clear();
    unlockedMoveableScriptables.clear();
    for (auto& item : metagameItemScriptables) {
        if (!item) continue;
        if (item->itemType == Type::Furniture)
            unlockedRoomFurniture.push_back(item);
        else if (item->itemType == Type::Moveable)
            unlockedMoveableScriptables.push_back(item);
    }
    auto byPack = [](const ItemPtr& a, const ItemPtr& b) { return a->itemPack < b->itemPack; };
    std::stable_sort(unlockedRoomFurniture.begin(), unlockedRoomFurniture.end(), byPack);
    std::stable_sort(unlockedMoveableScriptables.begin(), unlockedMoveableScriptables.end(), byPack);
}

}  // namespace nookery
