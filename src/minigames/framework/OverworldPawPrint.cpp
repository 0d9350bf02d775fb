/*
 * Lights a room's stars from the front of the list, one per completed challenge, until the stars
 * run out. They go dark first, so the setup can be repeated.
 */
#include "src/minigames/framework/OverworldPawPrint.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/minigames/framework/ChallengeManager.h"

namespace nookery {
ENGINE_REGISTER(OverworldPawPrint)

void OverworldPawPrint::Start() { SetupStarTracker(); }

void OverworldPawPrint::SetupStarTracker() {
    auto* challenges = ChallengeManager::IfAvailable();
    if (!challenges) return;
    for (auto& s : stars)
        if (s) s->SetActive(false);
    // Counts places used, not challenges seen: with the first and third of three challenges
    // complete, stars 0 and 1 light up. A null star still uses up its place.
    size_t next = 0;
    for (ChallengeAsset* asset : challenges->GetChallengesByRoom(roomName)) {
        if (next >= stars.size()) break;
        if (!asset->GetChallenge()->IsChallengeComplete()) continue;
        if (stars[next]) stars[next]->SetActive(true);
        ++next;
    }
}

}  // namespace nookery
