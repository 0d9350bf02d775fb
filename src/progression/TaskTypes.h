/*
 * Builds three task enumerations from macro tables whose rows each pair a name with an explicit
 * number. A table produces nothing where it is defined; UnlockContentTaskTypes uses it twice, once
 * for the enumerators and once for the engine's enumeration macro, so an added row reaches both.
 * Because the numbers are written out, moving a row changes no value, while renumbering one
 * changes what already saved data means. The namespace does not enclose the macros: they are
 * visible to each file that includes this header, so their names must stay unique across the
 * program.
 */
#pragma once
// The task enumerations, kept apart from the task asset so that the reward panel can name them too.
// Reach them as UnlockContentTask::MainTaskType and so on. Their value names are preference-key and
// analytics texts, and their numbers are saved: each table below gives both, once.
#include "engine/base/Enum.h"

// One task per toy pack.
#define NOOKERY_MAIN_TASK_TYPES(X) \
    X(TaskPack00, 0)               \
    X(TaskPack01, 1)               \
    X(TaskPack02, 2)               \
    X(TaskPack03, 3)               \
    X(TaskPack04, 4)               \
    X(TaskPack05, 5)               \
    X(TaskPack06, 6)               \
    X(TaskPack07, 7)               \
    X(TaskPack08, 8)               \
    X(TaskPack09, 9)               \
    X(TaskPack10, 10)              \
    X(TaskPack11, 11)              \
    X(TaskPack12, 12)              \
    X(TaskPack13, 13)              \
    X(TaskPack14, 14)              \
    X(TaskPack15, 15)              \
    X(TaskPack16, 16)              \
    X(TaskPack17, 17)              \
    X(TaskPack18, 18)              \
    X(TaskPack19, 19)              \
    X(TaskPack20, 20)              \
    X(TaskPack21, 21)              \
    X(TaskPack22, 22)              \
    X(TaskPack23, 23)              \
    X(TaskPack24, 24)              \
    X(TaskPack25, 25)              \
    X(TaskPack26, 26)              \
    X(TaskPack27, 27)              \
    X(TaskPack28, 28)              \
    X(TaskPack29, 29)              \
    X(TaskPack30, 30)              \
    X(TaskPack31, 31)              \
    X(TaskPack32, 32)

// What the child does for one step of a task; UNDEFINED (54) means none. 34 to 40 are the room visits of
// the minigame tour.
#define NOOKERY_SUB_TASK_TYPES(X)                           \
    X(Football, 0)                                          \
    X(TennisBall, 1)                                        \
    X(TrafficCone, 2)                                       \
    X(CylindricalBlock, 3)                                  \
    X(GrowSunflower, 4)                                     \
    X(CompleteRock, 5)                                      \
    X(ChangePlantChilli, 6)                                 \
    X(ChangePlantOrange, 7)                                 \
    X(ChangePlantSunflower, 8)                              \
    X(YellowBalloon, 9)                                     \
    X(GreenBalloon, 10)                                     \
    X(PurpleBalloon, 11)                                    \
    X(BlueBalloon, 12)                                      \
    X(Flute, 13)                                            \
    X(Guitar, 14)                                           \
    X(Tamborines, 15)                                       \
    X(Tuba, 16)                                             \
    X(YellowBush, 17)                                       \
    X(BlueBush, 18)                                         \
    X(GreenBush, 19)                                        \
    X(ElevatorTop, 20)                                      \
    X(ElevatorMiddle, 21)                                   \
    X(ElevatorBottom, 22)                                   \
    X(PirateHat, 23)                                        \
    X(PurpleBook, 24)                                       \
    X(PlushHeart, 25)                                       \
    X(BlueDogPlush, 26)                                     \
    X(Bin, 27)                                              \
    X(Closet, 28)                                           \
    X(Clam, 29)                                             \
    X(Toilet, 30)                                           \
    X(LightLeft, 31)                                        \
    X(LightRight, 32)                                       \
    X(LightRed, 33)                                         \
    X(Garden, 34)                                           \
    X(Playroom, 35)                                         \
    X(CraftRoom, 36)                                        \
    X(Bathroom, 37)                                         \
    X(Bedroom, 38)                                          \
    X(Kitchen, 39)                                          \
    X(MusicRoom, 40)                                        \
    X(SoapBar, 41)                                          \
    X(RubberCatDucky, 42)                                   \
    X(RainbowPerfume, 43)                                   \
    X(Submarine, 44)                                        \
    X(Block1, 45)                                           \
    X(Block2, 46)                                           \
    X(Block3, 47)                                           \
    X(Block4, 48)                                           \
    X(Block5, 49)                                           \
    X(VanillaIceCream, 50)                                  \
    X(Fish, 51)                                             \
    X(ChilliSauce, 52)                                      \
    X(Strawberry, 53)                                       \
    X(UNDEFINED, 54)                                        \
    X(BedroomLampYellow, 55)                                \
    X(BedroomLampPink, 56)                                  \
    X(BedroomLampPurple, 57)                                \
    X(BedroomLampRed, 58)                                   \
    X(BedroomLampOrange, 59)                                \
    X(BedroomLampGreen, 60)                                 \
    X(BedroomLampBlue, 61)                                  \
    X(TapStringLights01, 62)                                \
    X(TapStringLights02, 63)                                \
    X(TapStringLights03, 64)                                \
    X(TapStringLights04, 65)                                \
    X(DunkBasketball, 66)                                   \
    X(DunkFootball, 67)                                     \
    X(DunkTennisBall, 68)                                   \
    X(DunkWrench, 69)                                       \
    X(TapPopcornMachine, 70)                                \
    X(TapStandMixer, 71)                                    \
    X(TapHangingPotplant, 72)                               \
    X(TapHangingSpatula, 73)                                \
    X(GiveDJRose, 74)                                       \
    X(GiveDJTamborine, 75)                                  \
    X(GiveDJMaracaGuitar, 76)                               \
    X(GiveDJFlute, 77)                                      \
    X(GiveCTOrigamiDog, 78)                                 \
    X(GiveCTOrigamiCat, 79)                                 \
    X(GiveCTOrigamiMouse, 80)                               \
    X(GiveCTOrigamiButterfly, 81)                           \
    X(GiveCTOrigamiFish, 82)                                \
    X(CraftroomPictureFrameCratey, 83)                      \
    X(CraftroomPictureFrameHamster, 84)                     \
    X(CraftroomPictureFramePlanet, 85)                      \
    X(CraftroomPictureFrameUFO, 86)                         \
    X(CraftroomPaperRollBlue, 87)                           \
    X(CraftroomPaperRollOrange, 88)                         \
    X(CraftroomPaperRollPink, 89)                           \
    X(CraftroomPaperRollYellow, 90)                         \
    X(CraftroomPaperMacheUnicorn, 91)                       \
    X(CraftroomPaperMacheCat, 92)                           \
    X(CraftroomPaperMacheGiraffe, 93)                       \
    X(GardenGiveScrimpCoin, 94)                             \
    X(GardenGiveGoldenPotCoin, 95)                          \
    X(GardenGiveMoffinBankCoin, 96)                         \
    X(BedroomTapBlockA, 97)                                 \
    X(BedroomTapBlockB, 98)                                 \
    X(BedroomTapBlockC, 99)                                 \
    X(MusicRoomMatchDiscoBall, 100)                         \
    X(MusicRoomMatchLeftMicrophone, 101)                    \
    X(MusicRoomMatchRightMicrophone, 102)                   \
    X(PlayRoomVroomieBallPit, 103)                          \
    X(PlayRoomVroomieTennisGarage, 104)                     \
    X(PlayRoomVroomieTireCastle, 105)                       \
    X(KitchenGiveTollaSprinkles, 106)                       \
    X(KitchenGiveTollaMixingBowl, 107)                      \
    X(KitchenGiveMoffinCookingPot, 108)                     \
    X(KitchenGiveMoffinRollingPin, 109)                     \
    X(BathroomFinnetDuckieBathtub, 110)                     \
    X(BathroomFinnetBoatPuddleRug, 111)                     \
    X(BathroomFinnetBeachBallClamChair, 112)                \
    X(BathroomFinnetUNUSED, 113)                            \
    X(BedroomBunnoPirateHat, 114)                           \
    X(BedroomBunnoStarPillow, 115)                          \
    X(BedroomPetalwingWitchHat, 116)                        \
    X(BedroomPetalwingDogPlushie, 117)                      \
    X(BambooGrow01, 118)                                    \
    X(BambooGrow02, 119)                                    \
    X(BambooGrow03, 120)                                    \
    X(MatchDuckMiniGame01, 121)                             \
    X(MatchDuckMiniGame02, 122)                             \
    X(MatchDuckMiniGame03, 123)                             \
    X(GardenGiveFinnetAndPetalwingPinkMushroom, 124)        \
    X(GardenGiveFinnetAndPetalwingWhitePuffBallFlower, 125) \
    X(GardenGiveFinnetAndPetalwingTurnip, 126)              \
    X(GardenGiveFinnetAndPetalwingCarrot, 127)              \
    X(BunnoWantsFriends, 128)                               \
    X(CTWantsFriends, 129)                                  \
    X(VroomieWantsFriends, 130)                             \
    X(PetalwingWantsFriends, 131)                           \
    X(DJWantsFriends, 132)                                  \
    X(FinnetWantsFriends, 133)                              \
    X(SnoozleWantsFriends, 134)                             \
    X(CraftroomFinnetPinkCylindricalPaintBottle, 135)       \
    X(CraftroomFinnetOrangeCylindricalPaintBottle, 136)     \
    X(CraftroomFinnetBlueCylindricalPaintBottle, 137)       \
    X(CraftroomFinnetYellowRoundInkJar, 138)                \
    X(CraftroomFinnetPurpleRoundInkJar, 139)                \
    X(CraftroomMoffinPinkCylindricalPaintBottle, 140)       \
    X(CraftroomMoffinOrangeCylindricalPaintBottle, 141)     \
    X(CraftroomMoffinBlueCylindricalPaintBottle, 142)       \
    X(CraftroomMoffinYellowRoundInkJar, 143)                \
    X(CraftroomMoffinPurpleRoundInkJar, 144)                \
    X(MusicRoomDJJamGuitarMaraca, 145)                      \
    X(MusicRoomDJJamOrangeFlute, 146)

// The numbers step by ten, so they cannot serve as array indexes or be walked by adding one: 10 is
// Outfit and 20 is RoomObject, but 11 to 19 name nothing. Casting a stored 15 still compiles and
// gives a value equal to no enumerator, so a switch over the type needs a path for that. Zero is
// Unassigned, which is what a value-initialised reward type holds. A row added at the end needs a
// backslash on the row before it. A line comment inside the table would swallow the rows after it,
// because lines are joined before comments are removed.
#define NOOKERY_TASK_REWARD_TYPES(X) \
    X(Unassigned, 0)                 \
    X(Outfit, 10)                    \
    X(RoomObject, 20)                \
    X(Wall, 30)                      \
    X(MetagamePack, 40)

namespace nookery {

// Holds no data and serves only as a scope, so code can name an enumeration without the task
// asset's header, as RewardSequence does. The enumerations are scoped, so SubTaskType::Garden and
// RewardRoom::Garden can exist side by side and do not compare or convert without a cast. Their
// numbers do not run in parallel either: taking 32 from Garden (34) and Playroom (35) gives the
// matching RewardRoom values 2 and 3, but CraftRoom (36) gives 4, which is Bathroom there. Map
// rooms one by one, not by arithmetic.
struct UnlockContentTaskTypes {
    // The values run from 0 to 32 without a gap, and none of them means "no task". A
    // zero-initialised variable therefore names a real task, TaskPack00, and a missing task has to
    // be expressed in another way, such as the null pointer that ItemUnlocked checks for after
    // GetTask. The requiredTask field of ContentUnlockObject starts at TaskPack00 too, so an
    // object that leaves it unset follows that task. TaskPack10 is not interchangeable with the
    // others: SubtaskManager::Rebuild skips it by name.
    enum class MainTaskType { NOOKERY_MAIN_TASK_TYPES(ENGINE_ENUM_TABLE_VALUE) };
    // Comes after the declaration because it names MainTaskType. Handing over the same table keeps
    // this list in step with the enumerators; RewardRoom, which spells its names out a second
    // time, needs each new value added in two places. RewardSequence writes the name of a
    // MainTaskType to the log through EnumName, so renaming a row changes that text as well.
    ENGINE_NESTED_ENUM_TABLE(MainTaskType, NOOKERY_MAIN_TASK_TYPES)

    enum class SubTaskType { NOOKERY_SUB_TASK_TYPES(ENGINE_ENUM_TABLE_VALUE) };
    // The numbers run from 0 to 146 without a gap, but UNDEFINED sits in the middle at 54. A loop
    // over all values must skip it, and a range test against it is wrong: 55 (BedroomLampYellow)
    // and above are real subtasks. Zero is Football, so a variable meant to hold no subtask must
    // be set to UNDEFINED explicitly. The next free number is 147. C++ lets two enumerators share
    // a number, so reusing one compiles without an error and makes the two subtasks equal in every
    // comparison and in saved data.
    ENGINE_NESTED_ENUM_TABLE(SubTaskType, NOOKERY_SUB_TASK_TYPES)

    enum class TaskRewardType { NOOKERY_TASK_REWARD_TYPES(ENGINE_ENUM_TABLE_VALUE) };
    // The table named here must be the one that filled the enumeration just above. The three pairs
    // look alike, so when copying one for a new enumeration, change the type name and the table
    // name in both of its lines.
    ENGINE_NESTED_ENUM_TABLE(TaskRewardType, NOOKERY_TASK_REWARD_TYPES)
};

}  // namespace nookery
