/*
 * Puts each enabled hole on LilyPadManager's list, which the win routine walks to play the
 * particles.
 */
#include "src/minigames/fairygarden/LilyPadHole.h"

#include <algorithm>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/fairygarden/LilyPad.h"
#include "src/minigames/fairygarden/LilyPadManager.h"

namespace nookery {
ENGINE_REGISTER(LilyPadHole)

void LilyPadHole::OnEnable() {
    LilyPadManager* manager = LilyPadManager::Instance();
    if (!manager) return;
    auto& holes = manager->holes;
    // A hole enabled a second time is already listed and must not be entered twice.
    if (std::none_of(holes.begin(), holes.end(), [&](const auto& h) { return h.get() == this; }))
        holes.push_back(this);
}

}  // namespace nookery
