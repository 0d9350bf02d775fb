#pragma once
// The characters' identities, the hands of the rig and the wearable item ids. Their value names are
// analytics texts and localisation keys ("CharacterNames/" + name), so names and numbers are fixed.
#include "engine/base/Enum.h"

namespace nookery {

enum class HeroCharacterID {
    Bunno = 0,
    Tolla = 1,
    Finnet = 2,
    DJBopple = 3,
    Scrimp = 4,
    Moffin = 5,
    Snoozle = 6,
    Vroomie = 7,
    Cratey = 8,
    Petalwing = 9
};
ENGINE_ENUM(HeroCharacterID, Bunno, Tolla, Finnet, DJBopple, Scrimp, Moffin, Snoozle, Vroomie, Cratey, Petalwing)

// The rig's hands are Left and Right; the other values name no arm.
enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };
ENGINE_ENUM(Direction, Up, Down, Left, Right)

// Wearable items (InteractiveObject::wearID).
enum class ObjID {
    None = 0,
    PirateHat = 1,
    SpaceHat = 2,
    WitchHat = 3,
    SantaHat = 4,
    PipeCleanerGasses = 5,
    MetaGameHat1 = 6,
    MetaGameHat2 = 7,
    MetaGameHat3 = 8,
    Visor = 9,
    ShutterShades = 10,
    Headphones = 11,
    MoffinEars = 12,
    FlowerCrown = 13,
    FinnetEyeMask = 14,
    FluffyHeadband = 15
};
ENGINE_ENUM(ObjID, None, PirateHat, SpaceHat, WitchHat, SantaHat, PipeCleanerGasses, MetaGameHat1, MetaGameHat2,
            MetaGameHat3, Visor, ShutterShades, Headphones, MoffinEars, FlowerCrown, FinnetEyeMask, FluffyHeadband)

}  // namespace nookery
