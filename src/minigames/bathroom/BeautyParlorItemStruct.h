#pragma once
// One thing a tray of the beauty parlour can offer: a hairstyle (three hair attachments of Tolla's rigs), a
// hair colour (the colour is the last "_" part of its sprite's name), a pipe cleaner or a headband (shown
// by accessory objects named like the sprite when it is not part of the rig).
//   { "itemType": "HairStyle", "itemSprite": "BeautyParlor_Hair_Bob", "attachmentNameForward": "Bob",
//     "attachmentNameForwardSecond": "BobFringe", "attachmentNameBackward": "BobBack" }
#include <string>
#include <utility>

#include "engine/art/Sprite.h"
#include "engine/base/Enum.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"

namespace nookery {

struct BeautyParlorItemStruct {
    enum class BeautyParlorItemType { HairStyle = 0, PipeCleaner = 1, HeadBand = 2, HairColor = 3, error = 4 };

    BeautyParlorItemType itemType = BeautyParlorItemType::HairStyle;
    engine::Sprite* itemSprite = nullptr;
    std::string attachmentNameForward;
    std::string attachmentNameForwardSecond = "Only need to fill for hairstyle";
    std::string attachmentNameBackward;
    bool notPartOfRig = false;
    engine::Ref<engine::ParticleSystem> particleToPlay;
    template <class V>
    void Fields(V& v) {
        v("itemType", itemType);
        v("itemSprite", itemSprite);
        v("attachmentNameForward", attachmentNameForward);
        v("attachmentNameForwardSecond", attachmentNameForwardSecond);
        v("attachmentNameBackward", attachmentNameBackward);
        v("notPartOfRig", notPartOfRig);
        v("particleToPlay", particleToPlay);
    }

    BeautyParlorItemStruct() = default;
    // The particle is not kept: a copy made this way plays none.
    BeautyParlorItemStruct(BeautyParlorItemType type, engine::Sprite* sprite, std::string forward,
                           std::string forwardSecond, std::string backward, engine::ParticleSystem* particle = nullptr)
        : itemType(type),
          itemSprite(sprite),
          attachmentNameForward(std::move(forward)),
          attachmentNameForwardSecond(std::move(forwardSecond)),
          attachmentNameBackward(std::move(backward)) {
        (void)particle;
    }

    // Items are told apart by what they are and show.
    bool operator==(const BeautyParlorItemStruct& o) const {
        return itemType == o.itemType && itemSprite == o.itemSprite && attachmentNameForward == o.attachmentNameForward &&
               attachmentNameForwardSecond == o.attachmentNameForwardSecond &&
               attachmentNameBackward == o.attachmentNameBackward && notPartOfRig == o.notPartOfRig;
    }
};

ENGINE_ENUM(BeautyParlorItemStruct::BeautyParlorItemType, HairStyle, PipeCleaner, HeadBand, HairColor, error)

}  // namespace nookery
