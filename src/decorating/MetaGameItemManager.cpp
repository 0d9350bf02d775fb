/*
 * Groups the decor catalogue by pack and by type, and finds or deletes the editor items standing
 * in the active room. Awake fills the pack map and Start the two sorted lists. Edit mode is not
 * stored as a flag but read from the state of the decorating panel, so the two cannot disagree.
 */
#include "src/decorating/MetaGameItemManager.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "src/decorating/MetaGameEditorItem.h"
#include "src/decorating/MetagameObjectPlacementPanel.h"
#include "src/core/PlayMode.h"
#include "src/services/RoomLinks.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomPoolable.h"
#include "src/services/PanelLookup.h"

namespace nookery {

ENGINE_REGISTER(MetaGameItemManager)

namespace {
// The constant exists for its initialiser, which registers the answer at static initialisation. No
// manager need exist by then, so the lambda checks Available and reports edit mode as off without
// one.
[[maybe_unused]] const bool kAnswersPlayMode = PlayMode::AnswerEditMode(
    [] { return MetaGameItemManager::Available() && MetaGameItemManager::Instance()->IsInEditMode(); });
}  // namespace

void MetaGameItemManager::Awake() {
    PersistentSingleton::Awake();
    metagameItemScriptablesDict.clear();
    for (size_t i = 0; i < metagameItemScriptables.size(); ++i) {
        const ItemPtr& item = metagameItemScriptables[i];
        if (!item) {
            engine::Log::Error("Could not find item at index {}!!", i);
            continue;
        }
        metagameItemScriptablesDict[item->itemPack].push_back(item);
    }
}

void MetaGameItemManager::Start() { SortCurrentRoomScriptables(); }

MetagameObjectPlacementPanel* MetaGameItemManager::Panel() const {
    // The cache is mutable so that this const method can fill it. A search that finds no panel
    // leaves it empty and is repeated on the next call.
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

MetaGameEditorItem* MetaGameItemManager::GetEditorItemInRoom(const std::string& id) const {
    Room* room = ActiveRoom();
    if (!room) return nullptr;
    for (const RoomIndex& copy : room->ActiveInstances()) {
        if (!copy.instance || !copy.instance->MetagameObjects) continue;
        // An item deleted earlier in this frame is still in the hierarchy, so pending ones are
        // passed over and cannot be deleted a second time.
        for (auto* item : copy.instance->MetagameObjects->GetComponentsInChildren<MetaGameEditorItem>(true))
            if (item->PlayerPrefID == id && !item->IsPendingDestroy()) return item;
    }
    return nullptr;
}

void MetaGameItemManager::DeleteHeldEditorObject() {
    InputHandler* input = InputHandler::IfAvailable();
    // The held object may be another kind of interactive object. The cast then gives null and
    // nothing is deleted.
    auto* held = input ? dynamic_cast<MetaGameEditorItem*>(input->HeldObject()) : nullptr;
    if (!held) return;
    held->DeleteAssociatedItems();
    held->DeleteItem();
    // The panel's counter shows one set fewer at once (the object goes at the end of the frame).
}

void MetaGameItemManager::SortCurrentRoomScriptables() {
    using Type = MetagameItemScriptableObject::MetaGameObjectType;
    // Emptying both lists first lets this run again without duplicates.
    unlockedRoomFurniture.clear();
    unlockedMoveableScriptables.clear();
    for (auto& item : metagameItemScriptables) {
        if (!item) continue;
        if (item->itemType == Type::Furniture)
            unlockedRoomFurniture.push_back(item);
        else if (item->itemType == Type::Moveable)
            unlockedMoveableScriptables.push_back(item);
    }
    // Catalogue order survives within a pack: A (pack 2), B (pack 1), C (pack 2) become B, A, C.
    auto byPack = [](const ItemPtr& a, const ItemPtr& b) { return a->itemPack < b->itemPack; };
    std::stable_sort(unlockedRoomFurniture.begin(), unlockedRoomFurniture.end(), byPack);
    std::stable_sort(unlockedMoveableScriptables.begin(), unlockedMoveableScriptables.end(), byPack);
}

}  // namespace nookery
