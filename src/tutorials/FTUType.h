#pragma once
// The guided tutorials; reach it as FTUController::FTUType. Value names are key texts and log texts.
#include "engine/base/Enum.h"

namespace nookery {

enum class FTUType {
    None = 0,
    Beginner = 10,
    Photobooth = 30,
    Traversal = 40,
    Metagame = 50,
    ClickOnCharacter = 60,
    MagicPlatform = 61,
    TaskPanel = 70
};
ENGINE_ENUM(FTUType, None, Beginner, Photobooth, Traversal, Metagame, ClickOnCharacter, MagicPlatform, TaskPanel)

}  // namespace nookery
