#pragma once
// A decor item (furniture or movable item) of the decorating mode: one data asset per item
// (assets/data/Metagame/<id>.json). Its real version is the playable object placed in every room copy; its
// editor version is the draggable proxy of edit mode.
//
//   { "type": "MetagameItemScriptableObject", "itemType": "Furniture", "itemPack": "DecorPack01",
//     "playerPrefID": "TeaPot", "editorItemSprite_AssetReference": "Decor/TeaPotIcon",
//     "realVersionPrefab_AssetReference": "Decor/TeaPot", "editorVersionPrefab_AssetReference": "Decor/TeaPotEditor" }
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace nookery {

class MetagameItemScriptableObject : public engine::Asset {
    ENGINE_OBJECT(MetagameItemScriptableObject, engine::Asset)
public:
    enum class MetaGameObjectType { Moveable = 0, Furniture = 1 };
    ENGINE_NESTED_ENUM(MetaGameObjectType, Moveable, Furniture)
    // Every pack is available; the pack only orders and groups the catalogue. DecorPack00 is the free pack.
    enum class MetagameItemPack {
        DecorPack00 = 0,
        DecorPack01,
        DecorPack02,
        DecorPack03,
        DecorPack04,
        DecorPack05,
        DecorPack06,
        DecorPack07,
        DecorPack08,
        DecorPack09,
        DecorPack10,
        DecorPack11,
        DecorPack12,
        DecorPack13,
        DecorPack14,
        DecorPack15,
        DecorPack16,
        DecorPack17,
        DecorPack18,
        DecorPack19,
        DecorPack20,
        DecorPack21,
        DecorPack22,
        DecorPack23,
        DecorPack24,
        DecorPack25,
        DecorPack26,
        DecorPack27,
        DecorPack28,
        DecorPack29,
        DecorPack30
    };
    ENGINE_NESTED_ENUM(MetagameItemPack, DecorPack00, DecorPack01, DecorPack02, DecorPack03, DecorPack04, DecorPack05,
                       DecorPack06, DecorPack07, DecorPack08, DecorPack09, DecorPack10, DecorPack11, DecorPack12,
                       DecorPack13, DecorPack14, DecorPack15, DecorPack16, DecorPack17, DecorPack18, DecorPack19,
                       DecorPack20, DecorPack21, DecorPack22, DecorPack23, DecorPack24, DecorPack25, DecorPack26,
                       DecorPack27, DecorPack28, DecorPack29, DecorPack30)

    MetaGameObjectType itemType = MetaGameObjectType::Moveable;
    MetagameItemPack itemPack = MetagameItemPack::DecorPack00;
    std::string playerPrefID;  // the item's identity; unique among the assets
    engine::AssetReference editorItemSprite_AssetReference;
    engine::AssetReference realVersionPrefab_AssetReference;
    engine::AssetReference editorVersionPrefab_AssetReference;
    std::string prefabLayerName;  // sorting layer of the editor version's sprite
    int prefabSortingOrder = 0;   // its base sorting order
    std::vector<engine::AssetRef<MetagameItemScriptableObject>> associatedScriptables;  // the rest of its set
    template <class V>
    void Fields(V& v) {
        v("itemType", itemType);
        v("itemPack", itemPack);
        v("playerPrefID", playerPrefID);
        v("editorItemSprite_AssetReference", editorItemSprite_AssetReference);
        v("realVersionPrefab_AssetReference", realVersionPrefab_AssetReference);
        v("editorVersionPrefab_AssetReference", editorVersionPrefab_AssetReference);
        v("prefabLayerName", prefabLayerName);
        v("prefabSortingOrder", prefabSortingOrder);
        v("associatedScriptables", associatedScriptables);
    }

    // Loads made for the room being shown; the spawns keep their handles here.
    engine::AssetHandle<engine::GameObject> editorVersionLoad;
    engine::AssetHandle<engine::GameObject> realVersionLoad;
    engine::AssetHandle<engine::Object> editorSpriteLoad;

    // Lets go of the three loads (the room is left for the overworld).
    void LeftRoomAction();
    // Deletes the item's editor version in the room (its saved position goes with it), when there is one.
    void DeleteEditorItem();
    // The same for every other member of its set.
    void DeleteAssociatedEditorItems();
};

}  // namespace nookery
