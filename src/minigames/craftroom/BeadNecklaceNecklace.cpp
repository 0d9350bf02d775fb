/*
 * Fills the string's places as one unbroken run that starts in the middle and grows by one at
 * either end. Every accepted bead lights its place, plays a particle and is counted; the last one
 * sets the finished flag and then tells the listeners. From then on beads are ignored until the
 * manager's reset clears both the places and the flag.
 */
#include "src/minigames/craftroom/BeadNecklaceNecklace.h"

#include <algorithm>

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"
#include "src/minigames/craftroom/WornNecklaceFiller.h"

namespace nookery {
ENGINE_REGISTER(BeadNecklaceNecklace)

using Quillforge::QFAudioManager;

void BeadNecklaceNecklace::Start() {
    if (NecklaceBeads.empty())
        Quillforge::QFLog::LogError(gameObject()->scene().name() + "/" + gameObject()->name +
                                    ": NecklaceBeads holds no bead places; nothing can be threaded on");
    // Integer division picks the middle: 9 places start at index 4, and 10 start at index 5,
    // leaving five to the left and four to the right.
    firstNecklaceSpriteToBeFilled = static_cast<int>(NecklaceBeads.size()) / 2;
    ResetNecklace();
}

void BeadNecklaceNecklace::ResetNecklace() {
    for (auto& place : NecklaceBeads)
        if (place) place->SetEnabled(false);
    NecklacePlacesFilled.clear();
    nextNecklaceSpriteToBeFilled = -1;
    if (finalNecklaceParticle) finalNecklaceParticle->Stop();
}

// The run is ascending, so its two ends are enough to tell. Any side other than Right is tested as
// Left, so callers settle Middle and None first.
bool BeadNecklaceNecklace::SideFull(NecklaceSide side) const {
    if (NecklacePlacesFilled.empty()) return false;
    if (side == NecklaceSide::Right) return NecklacePlacesFilled.back() >= static_cast<int>(NecklaceBeads.size()) - 1;
    return NecklacePlacesFilled.front() <= 0;
}

void BeadNecklaceNecklace::GiveNecklaceNewBead(engine::Sprite* sprite, NecklaceSide side) {
    if (IsNecklaceFinished || NecklaceBeads.empty()) return;
    if (NecklacePlacesFilled.empty()) {
        nextNecklaceSpriteToBeFilled = firstNecklaceSpriteToBeFilled;
        NecklacePlacesFilled.push_back(nextNecklaceSpriteToBeFilled);
    } else {
        int lowest = NecklacePlacesFilled.front(), last = NecklacePlacesFilled.back();
        int first = firstNecklaceSpriteToBeFilled;
        NecklaceSide tried = side;
        // Compares how far each end is from the start, with ties going left. Starting at 4, a run
        // of 4 to 4 grows to 3; then 0 < 1 holds, so the next bead goes right to 5.
        if (side == NecklaceSide::Middle || side == NecklaceSide::None)
            tried = (last - first) < (first - lowest) ? NecklaceSide::Right : NecklaceSide::Left;
        NecklaceSide other = tried == NecklaceSide::Right ? NecklaceSide::Left : NecklaceSide::Right;
        NecklaceSide use = !SideFull(tried) ? tried : (!SideFull(other) ? other : NecklaceSide::None);
        if (use == NecklaceSide::Right) {
            nextNecklaceSpriteToBeFilled = last + 1;
            NecklacePlacesFilled.push_back(nextNecklaceSpriteToBeFilled);
        } else if (use == NecklaceSide::Left) {
            nextNecklaceSpriteToBeFilled = lowest - 1;
            NecklacePlacesFilled.insert(NecklacePlacesFilled.begin(), nextNecklaceSpriteToBeFilled);
        }
    }

    if (nextNecklaceSpriteToBeFilled >= 0 && nextNecklaceSpriteToBeFilled < static_cast<int>(NecklaceBeads.size())) {
        // An empty reference shows nothing, but its index is already counted, so the necklace can
        // still be completed.
        if (engine::SpriteRenderer* place = NecklaceBeads[static_cast<size_t>(nextNecklaceSpriteToBeFilled)].get()) {
            place->sprite = sprite;
            place->SetEnabled(true);
            PlayPlacementParticle(place->transform()->position());
        }
    }

    if (NecklacePlacesFilled.size() < NecklaceBeads.size()) {
        QFAudioManager::Play(beadAddedSound, audioBankName);
        return;
    }
    // Set before the event is raised, so that the ReplaceBead call following this one finds the
    // necklace finished and adds no bead.
    IsNecklaceFinished = true;
    if (finalNecklaceParticle) finalNecklaceParticle->Play();
    QFAudioManager::Play(necklaceCompleteSound, audioBankName);
    if (animationController && animationController->animator)
        animationController->animator->SetTrigger(animationController->necklaceFinishedTrigger);
    onNecklaceFinished.Invoke();
}

void BeadNecklaceNecklace::PutNecklaceOnCharacter() {
    if (!wornNecklace) return;
    std::vector<engine::SpriteRenderer*> beads;
    // Empty references are passed on as null, so each bead keeps the index of its place.
    for (auto& place : NecklaceBeads) beads.push_back(place.get());
    wornNecklace->PutNewNecklaceOn(beads);
}

void BeadNecklaceNecklace::PlayPlacementParticle(engine::Vector3 position) {
    if (particles.empty()) return;
    // Particles take turns, so quick placements need not cut each other off: three of them play 0,
    // 1, 2, 0. An empty entry still uses up its turn.
    nextParticleToPlay %= static_cast<int>(particles.size());
    if (engine::ParticleSystem* p = particles[static_cast<size_t>(nextParticleToPlay)].get()) {
        p->transform()->SetPosition(position);
        p->Play();
    }
    nextParticleToPlay = (nextParticleToPlay + 1) % static_cast<int>(particles.size());
}

}  // namespace nookery
