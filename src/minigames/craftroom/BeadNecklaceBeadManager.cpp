/*
 * Keeps the tray stocked by moving beads between a free list and an in-use list. A reset frees all
 * beads, then shows random ones plus one drawn with the challenge in mind. Each bead threaded on
 * is swapped for a free one, which takes the first sprite the challenge still asks for, or a
 * random one. The bead reports its sprite before asking for a replacement, so the choice follows
 * the updated progress.
 */
#include "src/minigames/craftroom/BeadNecklaceBeadManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFLog.h"
#include "src/minigames/craftroom/BeadNecklaceNecklace.h"
#include "src/minigames/framework/ChallengeManager.h"

namespace nookery {
ENGINE_REGISTER(BeadNecklaceBeadManager)

namespace {
// Compares by pointer and removes the first match; a bead that is not listed changes nothing.
void Take(std::vector<engine::Ref<BeadNecklaceBead>>& list, BeadNecklaceBead* bead) {
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == bead; });
    if (at != list.end()) list.erase(at);
}
}  // namespace

void BeadNecklaceBeadManager::Start() {
    if (beadSprites.empty())
        Quillforge::QFLog::LogError(gameObject()->scene().name() + "/" + gameObject()->name +
                                    ": beadSprites holds no bead sprites; the tray stays empty");
    // The extra bead is the asked-for one, which is placed last: with 5 gems, 6 beads are needed,
    // and with only 5 it would find none free.
    if (static_cast<int>(Beads.size()) < numberOfGemsShown + 1)
        Quillforge::QFLog::LogError(gameObject()->scene().name() + "/" + gameObject()->name + ": Beads holds " +
                                    std::to_string(Beads.size()) + " beads, fewer than numberOfGemsShown + 1 (" +
                                    std::to_string(numberOfGemsShown + 1) + "); the tray shows what there is");
    ResetGame();
    Minigame::Start();
}

void BeadNecklaceBeadManager::ResetGame() {
    Minigame::ResetGame();
    BeadsNotInUse.clear();
    BeadsInUse.clear();
    auto* necklace = BeadNecklaceNecklace::IfAvailable();
    if (necklace) necklace->ResetNecklace();
    for (auto& bead : Beads)
        if (bead) bead->SetBeadEnabled(false);
    LayOut();
    // ResetNecklace leaves this flag alone, and while it is set the necklace refuses beads, so it
    // has to be cleared here.
    if (necklace) necklace->IsNecklaceFinished = false;
}

std::vector<engine::Sprite*> BeadNecklaceBeadManager::ChallengeSprites() {
    auto* challenges = ChallengeManager::IfAvailable();
    if (!challenges) return {};
    std::vector<engine::Sprite*> out;
    // Names without a matching bead sprite are skipped, so the result can be shorter than the list
    // of names or empty.
    for (const std::string& name : challenges->GetGameObjectNames(GetChallenge())) {
        auto at = std::find_if(beadSprites.begin(), beadSprites.end(),
                               [&](engine::Sprite* s) { return s && s->name() == name; });
        if (at != beadSprites.end()) out.push_back(*at);
    }
    return out;
}

engine::Sprite* BeadNecklaceBeadManager::RandomBeadSprite() {
    return beadSprites.empty() ? nullptr : Quillforge::QFExtensions::RandomItem(beadSprites);
}

bool BeadNecklaceBeadManager::UseFreeBead(engine::Sprite* sprite) {
    if (BeadsNotInUse.empty()) return false;
    size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(BeadsNotInUse.size())));
    engine::Ref<BeadNecklaceBead> bead = BeadsNotInUse[at];
    // Taken off the free list before use, so the same bead cannot be drawn twice.
    BeadsNotInUse.erase(BeadsNotInUse.begin() + static_cast<long>(at));
    if (!bead) return true;
    bead->SetBeadImage(sprite);
    bead->SetBeadEnabled(true);
    BeadsInUse.push_back(bead);
    return true;
}

void BeadNecklaceBeadManager::LayOut() {
    for (auto& bead : Beads)
        if (bead) BeadsNotInUse.push_back(bead);
    if (beadSprites.empty()) return;
    // The asked-for bead comes from the whole list, so a finished challenge still lays out a bead.
    std::vector<engine::Sprite*> drawn = RandomUniqueItems(beadSprites, 1, id, ChallengeSprites());
    engine::Sprite* asked = drawn.empty() ? RandomBeadSprite() : drawn.front();
    for (int i = 0; i < numberOfGemsShown; ++i)
        if (!UseFreeBead(RandomBeadSprite())) return;
    UseFreeBead(asked);
}

void BeadNecklaceBeadManager::ReplaceBead(BeadNecklaceBead* bead) {
    auto* necklace = BeadNecklaceNecklace::IfAvailable();
    // The bead that completes the necklace also arrives here; returning keeps the tray empty until
    // the next reset.
    if (necklace && necklace->IsNecklaceFinished) return;
    std::vector<engine::Sprite*> asked = ChallengeSprites();
    engine::Sprite* sprite = asked.empty() ? RandomBeadSprite() : asked.front();
    // The used bead joins the free list only after the draw, so it cannot replace itself while
    // another is free. With 8 beads and 6 shown, the counts stay at 6 in use and 2 free.
    if (UseFreeBead(sprite)) {
        Take(BeadsInUse, bead);
        if (bead) BeadsNotInUse.emplace_back(bead);
        return;
    }
    // Every bead is in the tray: the one just used comes back with the new look.
    if (!bead) return;
    bead->SetBeadImage(sprite);
    bead->SetBeadEnabled(true);
}

void BeadNecklaceBeadManager::CheckBeadChallenge(engine::Sprite* sprite) {
    auto* challenges = ChallengeManager::IfAvailable();
    if (challenges && sprite) challenges->ProgressChallengeSpriteList(GetChallenge(), {sprite});
}

}  // namespace nookery
