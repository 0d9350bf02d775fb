#pragma once
// Tolla at the beauty parlour's mirror, seen from behind (the ring-girl-hair rig) and in the mirror (the
// normal rig). Items dropped on her change her rigs' hair attachments or show accessory and coloured-hair
// objects; she admires herself, and the tray that gave the item is offered a new one from its pool,
// preferring what the photo challenge asks for. The scene's minigame is the plain Minigame.
//   { "type": "BeautyParlorTolla", "TollaSpineRingGirlHair": "#10/Skeleton", "TollaSpineNormal": "#20/Skeleton",
//     "possibleHairStyles": [ {...}, ... ], "rigHeadbands": [31, 32], "hairObjects": [41, 42],
//     "audioBankName": "BeautyParlor", "changeHairSound": "Swish", "changeAccessorySound": "Ting",
//     "tollaBackAnimator": "#10/TollaSpineRigAnimationController", "tollaFrontAnimator": "#20/..." }
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "src/characters/TollaSpineRigAnimationController.h"
#include "src/core/Singleton.h"
#include "src/minigames/bathroom/BeautyParlorItemStruct.h"

namespace nookery {

class BeautyParlorBeautyItem;

class BeautyParlorTolla : public Singleton<BeautyParlorTolla> {
    ENGINE_OBJECT(BeautyParlorTolla, Singleton<BeautyParlorTolla>)
public:
    using Item = BeautyParlorItemStruct;
    using ItemType = BeautyParlorItemStruct::BeautyParlorItemType;
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    engine::Ref<engine::Skeleton> TollaSpineRingGirlHair;
    engine::Ref<engine::Skeleton> TollaSpineNormal;
    std::vector<Item> possibleHairColors;
    std::vector<Item> possibleHairStyles;
    std::vector<Item> possiblePipeCleaners;
    std::vector<Item> possibleHeadbands;
    Objects rigHeadbands;
    Objects backRigHeadbands;
    Objects rigPipecleaners;
    Objects hairObjects;
    Objects fringeObjects;
    Objects hairBackObjects;
    std::string audioBankName;
    std::string changeHairSound;
    std::string changeAccessorySound;
    engine::Ref<TollaSpineRigAnimationController> tollaBackAnimator;
    engine::Ref<TollaSpineRigAnimationController> tollaFrontAnimator;
    template <class V>
    void Fields(V& v) {
        v("TollaSpineRingGirlHair", TollaSpineRingGirlHair);
        v("TollaSpineNormal", TollaSpineNormal);
        v("possibleHairColors", possibleHairColors);
        v("possibleHairStyles", possibleHairStyles);
        v("possiblePipeCleaners", possiblePipeCleaners);
        v("possibleHeadbands", possibleHeadbands);
        v("rigHeadbands", rigHeadbands);
        v("backRigHeadbands", backRigHeadbands);
        v("rigPipecleaners", rigPipecleaners);
        v("hairObjects", hairObjects);
        v("fringeObjects", fringeObjects);
        v("hairBackObjects", hairBackObjects);
        v("audioBankName", audioBankName);
        v("changeHairSound", changeHairSound);
        v("changeAccessorySound", changeAccessorySound);
        v("tollaBackAnimator", tollaBackAnimator);
        v("tollaFrontAnimator", tollaFrontAnimator);
    }

    static constexpr const char* kShirtSlot = "Shirt";
    static constexpr const char* kShirtBack = "Tolla_ShirtBack";
    // Rays from in front of the scene, against layers 0, 1 and 4 (Tolla's drop zone, not the trays).
    static constexpr int kDropMask = 19;

    void Start() override;

    // Shows the item on Tolla by its type; an empty attachment name clears that slot.
    void SetAttachment(const Item& item, const std::string& forward, const std::string& secondForward,
                       const std::string& backward, engine::ParticleSystem* particle, bool playSound);
    void UseItemOnTolla(BeautyParlorBeautyItem* tray);
    // What the tray shows next instead of `item`; `item` itself when its pool has nothing left.
    Item SwapItemInAndOutOfPossibleItems(const Item& item);
    // A pool item the open challenge steps ask for, else any; none from an empty pool.
    std::optional<Item> GetRandomItemFromList(ItemType type);
    void RemoveItemFromList(const Item& item);
    void AddItemToList(const Item& item);
    static std::vector<engine::Sprite*> GetSprites(const std::vector<Item>& items);
    static void DisableAll(const Objects& objects);
    void PlaySound(const std::string& sound);
    void PlayAdmirationAnimation();

    // The pool of a type; null for `error`.
    std::vector<Item>* PoolOf(ItemType type);

private:
    void SetSlot(engine::Skeleton* rig, const char* slot, const std::string& attachment);
    void SetHairColour(const Item& item);
    std::string Where() const;
};

}  // namespace nookery
