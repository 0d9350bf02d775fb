/*
 * Lays out the pads and holes, judges each drop and starts a new round when all are placed. Start
 * turns the scene's position markers into points and deals them out through SetAllLilysRandom.
 * After that LilyPad::OnDrop calls CheckDistanceToCorrectHole, which counts the matches; when the
 * count reaches the number of lilies, Win celebrates, waits and deals again. The layout does not
 * touch liliesCorrectlyPlaced, so whoever deals a new round also sets it to 0.
 */
#include "src/minigames/fairygarden/LilyPadManager.h"

#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFLog.h"
#include "src/minigames/fairygarden/LilyPad.h"
#include "src/minigames/fairygarden/LilyPadHole.h"
#include "src/minigames/fairygarden/LilyPadMinigame.h"
#include "src/minigames/framework/ChallengeManager.h"

namespace nookery {
ENGINE_REGISTER(LilyPadManager)

using Quillforge::QFAudioManager;
using Quillforge::QFExtensions;
using Quillforge::QFLog;

namespace {
// A random entry of `pool`, taken out of it.
template <class T>
T TakeRandom(std::vector<T>& pool) {
    // The pool must not be empty, as there would be no entry to take; callers check or refill it
    // first.
    size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
    T item = pool[at];
    // Erasing the entry keeps later draws from giving it again: a pool of 6 holds 5 after this.
    pool.erase(pool.begin() + static_cast<long>(at));
    return item;
}
}  // namespace

std::string LilyPadManager::Where() const { return gameObject()->scene().name() + "/" + gameObject()->name; }

void LilyPadManager::Start() {
    // Cleared first, so that a further run of Start would not double the places.
    potentialLilyPositionsConverted.clear();
    for (const auto& t : potentialLilyPositions)
        if (t) potentialLilyPositionsConverted.push_back(t->position());
    // Has to follow the conversion above, which supplies the places, and come before the hint
    // below, which points from the first pad to its hole.
    SetAllLilysRandom();

    auto* minigame = dynamic_cast<LilyPadMinigame*>(Minigame::Instance());
    if (minigame && !currentLilys.empty() && currentLilys.front() && currentLilys.front()->matchingHole)
        minigame->PlayLilyPadFTU(currentLilys.front()->transform()->position(),
                                 currentLilys.front()->matchingHole->transform()->position());

    minigameCamera = minigame ? minigame->minigameCamera : engine::Ref<engine::Camera>();
    // With another kind of minigame, or no camera set, the character is left where the scene put
    // it.
    if (!minigameCamera) return;
    cameraPos = minigameCamera->transform()->position();
    // The depth is measured from the camera: at z = -10 it is 10, which reaches the plane z = 0
    // when the camera looks straight along z.
    engine::Vector3 left = minigameCamera->ViewportToWorldPoint({0, 0, -cameraPos.z});
    engine::Vector3 right = minigameCamera->ViewportToWorldPoint({1, 0, -cameraPos.z});
    // Half the visible width: edges 16 units apart give 8.
    screenSize.x = (right - left).magnitude() / 2;
    if (animationController) {
        engine::Transform* cat = animationController->transform();
        // Counts from the left edge of the view. With the camera at x = 0, a half width of 8 and a
        // scale of 1 this gives 0 - 8 - 0.5 + 3 = -5.5.
        float x = cameraPos.x - screenSize.x - 0.5f * cat->localScale().x + 3;
        cat->SetPosition({x, cat->position().y, zPosition});
    }
}

void LilyPadManager::SetAllLilysRandom() {
    // Working copies: drawing empties these, while the full lists stay whole for the next round.
    unusedLilyTypes = LilyTypes;
    unusedPositions = potentialLilyPositionsConverted;
    // Each lily takes one place for the pad and one for the hole. With 5 lilies and 8 places, four
    // are dealt and the fifth stays put.
    if (unusedPositions.size() < 2 * currentLilys.size())
        QFLog::LogError(Where() + ": potentialLilyPositions holds " + std::to_string(unusedPositions.size()) +
                        " places, fewer than two for each of the " + std::to_string(currentLilys.size()) +
                        " lilys; the rest stay where they are");
    if (LilyTypes.empty())
        QFLog::LogError(Where() + ": LilyTypes holds no pictures; the lilys keep the ones they have");
    else if (!allowPictureRepeats && LilyTypes.size() < currentLilys.size())
        QFLog::Log("There are less pictures available than we have lilys, either allow lily repeating, add more "
                   "poctures, or lessen the amount of lillies");

    for (const auto& ref : currentLilys) {
        LilyPad* pad = ref.get();
        if (!pad) continue;
        if (!LilyTypes.empty()) {
            engine::Sprite* picture = nullptr;
            // With repeats each pad draws from the full list. Without them, 3 pictures for 5 pads
            // give three different ones, then two more from the refilled list.
            if (allowPictureRepeats) {
                picture = QFExtensions::RandomItem(LilyTypes);
            } else {
                // Out of distinct pictures: the whole list again rather than an empty pool.
                if (unusedLilyTypes.empty()) unusedLilyTypes = LilyTypes;
                picture = TakeRandom(unusedLilyTypes);
            }
            pad->SetAsNewLily(picture);
        }
        if (unusedPositions.size() >= 2) {
            // Pad and hole draw from the same pool, so no entry is used twice within a layout.
            engine::Vector3 padAt = TakeRandom(unusedPositions);
            engine::Vector3 holeAt = TakeRandom(unusedPositions);
            pad->SetLilyPosition(padAt, holeAt);
        } else {
            // A pad that got no new place still needs one to return to, so its present position is
            // taken.
            pad->resetPosition = pad->transform()->position();
        }
        pad->SetLilySize(engine::Random::Range(minimumLilySize, maximumLilySize));
        // Pads that snapped in during the last round have their collider off and could not be
        // matched by bounds again without this.
        pad->ResetLilySnap();
        if (pad->particle) pad->particle->Play();
    }
}

void LilyPadManager::CheckDistanceToCorrectHole(LilyPad* pad) {
    if (!pad || !pad->matchingHole) return;
    LilyPadHole* hole = pad->matchingHole.get();
    engine::Vector3 holeAt = hole->transform()->position();
    // The distance must be strictly below the limit, and it counts z too, so a difference in depth
    // between pad and hole uses up part of it.
    if ((pad->transform()->position() - holeAt).magnitude() < furtherestDistanceToEnterHole) {
        pad->OnLilyMatch(holeAt);
        ++liliesCorrectlyPlaced;
        if (hole->particle) hole->particle->Play();
        if (pad->particle) pad->particle->Stop();
        if (animationController && animationController->animator)
            animationController->animator->SetTrigger(animationController->bopLeftTrigger);
        // The step is reported before index rises. Unlike liliesCorrectlyPlaced, index is not set
        // back by Win or ResetGame, so it runs on through later rounds.
        if (ChallengeManager* challenges = ChallengeManager::IfAvailable(); challenges && Minigame::Available())
            challenges->ProgressChallengeByStep(Minigame::Instance()->GetChallenge(), index);
        ++index;
        // The count has already risen, so the first match plays the sound name ending in 1, the
        // second the one ending in 2.
        QFAudioManager::Play(lilyPadMatch + std::to_string(liliesCorrectlyPlaced), audioBankName);
        if (liliesCorrectlyPlaced == static_cast<int>(currentLilys.size())) {
            if (animationController) animationController->SetCelebrationTrigger(0);
            StartRoutine(Win());
            QFAudioManager::Play(lilyPadWin, audioBankName);
        }
    } else {
        QFAudioManager::Play(lilyPadDrop, audioBankName);
    }
}

// Runs as a routine, so the drop that won returns at once and the finished pond stays in view for
// 1.5 s while the holes' particles play.
engine::Routine LilyPadManager::Win() {
    for (const auto& h : holes)
        if (h && h->particle) h->particle->Play();
    co_await engine::Seconds{1.5f};
    // Deals only after the wait; doing it sooner would move the matched pads away during the
    // celebration.
    SetAllLilysRandom();
    liliesCorrectlyPlaced = 0;
}

// Starts a new round at once, without the particles and the wait of Win.
void LilyPadManager::ResetGame() {
    SetAllLilysRandom();
    liliesCorrectlyPlaced = 0;
}

}  // namespace nookery
