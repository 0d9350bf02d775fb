/*
 * Numbers the minigames from 0 to 35 and registers their names with the reflection layer, so that
 * scene data can name a game and an id can be turned into text.
 */
#pragma once
// The minigame identities. Their value names are key texts ("<name> Played", "Minigame/Entered/<name>") and
// analytics texts, so names and numbers are fixed.
#include "engine/base/Enum.h"

namespace nookery {

// A renamed entry changes the keys built from it: the flag stored under "FeedBunno Played" would
// no longer be found and the game would count as unplayed.
enum class MinigameID {
    FeedBunno = 0,
    KitchenBubbles = 1,
    PancakeMaker = 2,
    FruitAnimals = 3,
    IceCreamStack = 4,
    Potions = 5,
    RubberDucks = 6,
    RugFishing = 7,
    BeautyParlor = 8,
    MirrorDrawing = 9,
    Origami = 10,
    ClayAnimals = 11,
    BouncyBall = 12,
    PianoPlaying = 13,
    BeadNecklace = 14,
    EaselPainting = 15,
    CombiningInstruments = 16,
    WhackAMole = 17,
    MirrorPose = 18,
    ClosetDressUp = 19,
    PopupBook = 20,
    MixingBoard = 21,
    MusicBand = 22,
    XylophoneCouch = 23,
    ShapeMatch = 24,
    MagicCones = 25,
    Basketball = 26,
    BlockBuilding = 27,
    Tennis = 28,
    VroomieDriving = 29,
    LilyPad = 30,
    SingingFlowers = 31,
    PirateTreasure = 32,
    FreeDrawing = 33,
    StarDrawing = 34,
    GrowPlants = 35
};
// A second list of the same 36 names, kept by hand in the enum's order; a new id has to be entered
// in both.
ENGINE_ENUM(MinigameID, FeedBunno, KitchenBubbles, PancakeMaker, FruitAnimals, IceCreamStack, Potions, RubberDucks,
            RugFishing, BeautyParlor, MirrorDrawing, Origami, ClayAnimals, BouncyBall, PianoPlaying, BeadNecklace,
            EaselPainting, CombiningInstruments, WhackAMole, MirrorPose, ClosetDressUp, PopupBook, MixingBoard,
            MusicBand, XylophoneCouch, ShapeMatch, MagicCones, Basketball, BlockBuilding, Tennis, VroomieDriving,
            LilyPad, SingingFlowers, PirateTreasure, FreeDrawing, StarDrawing, GrowPlants)

}  // namespace nookery
