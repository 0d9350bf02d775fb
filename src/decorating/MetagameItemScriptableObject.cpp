/*
 * Releases a decor item's loads and deletes its editor version, found by id through the item
 * manager. Without a manager or a matching item, deletion does nothing.
 */
#include "src/decorating/MetagameItemScriptableObject.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/decorating/MetaGameEditorItem.h"
#include "src/decorating/MetaGameItemManager.h"

namespace nookery {

ENGINE_REGISTER(MetagameItemScriptableObject)

void MetagameItemScriptableObject::LeftRoomAction() {
    editorVersionLoad.Release();
    realVersionLoad.Release();
    editorSpriteLoad.Release();
    editorVersionLoad = {};
    realVersionLoad = {};
    editorSpriteLoad = {};
}

void MetagameItemScriptableObject::DeleteEditorItem() {
    if (!MetaGameItemManager::Available()) return;
    if (MetaGameEditorItem* item = MetaGameItemManager::Instance()->GetEditorItemInRoom(playerPrefID)) item->DeleteItem();
}

void MetagameItemScriptableObject::DeleteAssociatedEditorItems() {
    // Members delete only their own item and do not follow their own lists, so assets that name
    // each other cannot recurse.
    for (auto& member : associatedScriptables)
        if (member) member->DeleteEditorItem();
}

}  // namespace nookery
