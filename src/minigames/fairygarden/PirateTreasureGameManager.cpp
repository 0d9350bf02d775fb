/*
 * Runs the hunt as a loop over maps. Start and ResetGame share one order: clear the last round,
 * draw a map, pick hiding points from it, put its pictures up, then open the map overlay. Update
 * turns presses into world points for Dig, but only while isShowingOverlay is false. Finding the
 * chest raises that flag and starts NewMap, which waits and calls ResetGame; finding a trinket
 * leaves the round running.
 */
#include "src/minigames/fairygarden/PirateTreasureGameManager.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFLog.h"
#include "src/minigames/fairygarden/TreasureMapClick.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/Minigame.h"
#include "src/shell/input/InputExtension.h"

namespace nookery {
ENGINE_REGISTER(PirateTreasureGameManager)

using Quillforge::QFAudioManager;
using Quillforge::QFLog;

namespace {
// Removes what it draws, so repeated draws from one list do not return the same entry twice. The
// list must not be empty: list[at] would then read out of range.
template <class T>
T TakeRandom(std::vector<T>& list) {
    size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
    T item = list[at];
    list.erase(list.begin() + static_cast<long>(at));
    return item;
}
void Show(engine::SpriteRenderer* r, bool show) {
    if (r) r->gameObject()->SetActive(show);
}
}  // namespace

std::string PirateTreasureGameManager::Where() const { return gameObject()->scene().name() + "/" + gameObject()->name; }

void PirateTreasureGameManager::Start() {
    if (!minigameCamera)
        if (engine::GameObject* cam = engine::GameObject::FindWithTag("MinigameCamera"))
            minigameCamera = cam->GetComponent<engine::Camera>();
    if (minigameCamera) {
        cameraPos = minigameCamera->transform()->position();
        // Passing -cameraPos.z as the depth puts the points on the plane z = 0 for an unrotated
        // camera: at z = -10 the depth is 10. Half the distance between the two screen edges
        // becomes screenSize.x, a half-width in world units.
        engine::Vector3 left = minigameCamera->ScreenToWorldPoint({0, 0, -cameraPos.z});
        engine::Vector3 right =
            minigameCamera->ScreenToWorldPoint({static_cast<float>(minigameCamera->pixelWidth()), 0, -cameraPos.z});
        screenSize.x = (right - left).magnitude() / 2;
    }
    if (scrimp) {
        engine::Vector3 at = scrimp->transform()->position();
        // Scrimp stands 2.5 units inside the left edge: with the camera at x = 0 and a half-width
        // of 9, x is -6.5.
        scrimp->transform()->SetPosition({cameraPos.x - screenSize.x + 2.5f, at.y, zPosition});
        scrimpAnimator = scrimp->GetComponent<ScrimpSpineRigAnimationController>();
    }
    if (maps.empty()) QFLog::LogError(Where() + ": maps holds no treasure map; nothing is hidden");
    ResetVariables();
    ChooseMap();
    HideTreasures();
    ShowMap();
    ShowOverlay(false);
}

void PirateTreasureGameManager::ResetGame() {
    ResetVariables();
    ChooseMap();
    HideTreasures();
    ShowMap();
    ShowOverlay(true);
}

void PirateTreasureGameManager::ResetVariables() {
    Show(mainTreasureImage.get(), false);
    miniTreasureSpritesCopy = miniTreasureSprites;
    currentMiniTreasureWorldLocations.clear();
    numberOfMiniTreasuresFound = 0;
    for (auto& image : miniTreasureImages) Show(image.get(), false);
}

void PirateTreasureGameManager::ChooseMap() {
    // With a single map the list is empty after the first draw: that map is drawn again.
    if (maps.empty()) return;
    // The current map rejoins the list only after the draw, so this draw cannot pick it again. The
    // check on its points also keeps the blank starting currentMap out of the list.
    TreasureMapStruct drawn = TakeRandom(maps);
    if (!currentMap.itemLocations.empty()) maps.push_back(currentMap);
    currentMap = drawn;
}

engine::Vector2 PirateTreasureGameManager::WorldPoint(engine::Vector2 percent) const {
    // 50 percent is the world origin on either axis. With an area of 11 by 6.6, the point (75, 50)
    // becomes (25 * 11 / 100, 0) = (2.75, 0).
    return {(percent.x - 50) * allowedTreasureSpawnAreaSize.x / 100, (percent.y - 50) * allowedTreasureSpawnAreaSize.y / 100};
}

void PirateTreasureGameManager::HideTreasures() {
    // Draws are taken from a copy, because TakeRandom erases and the map needs its full list when
    // it comes up again.
    std::vector<engine::Vector2> points = currentMap.itemLocations;
    hasMainTreasure = !points.empty();
    if (!hasMainTreasure) {
        if (currentMap.mapImage || currentMap.roomImage)
            QFLog::LogError(Where() + ": the map's itemLocations holds no point; no treasure is hidden");
        return;
    }
    currentMainTreasureInspectorLocation = TakeRandom(points);
    currentMainTreasureWorldPosition = WorldPoint(currentMainTreasureInspectorLocation);
    if (worldSpaceRoomRenderer) {
        engine::Bounds b = worldSpaceRoomRenderer->bounds();
        engine::Vector3 size = b.size(), extents = b.extents;
        // A fraction, 0 to 1 for points inside the room picture, measured from its lower left
        // corner and taking the picture as centred on the origin: x = 2.75 in a width of 11 gives
        // (2.75 + 5.5) / 11 = 0.75.
        currentMainTreasureWorldPercentPosition = {
            size.x > 0 ? (currentMainTreasureWorldPosition.x + extents.x) / size.x : 0,
            size.y > 0 ? (currentMainTreasureWorldPosition.y + extents.y) / size.y : 0};
    }
    treasureLocationForFTU = currentMainTreasureWorldPosition;

    // Only as many trinkets as the map has points, trinket sprites and images for.
    size_t wanted = static_cast<size_t>(std::max(0, numberOfMiniTreasures));
    // The chest's point is already gone from points: a map with four leaves three, so five wanted
    // trinkets become three. The log adds the one back.
    size_t hidden = std::min({wanted, points.size(), miniTreasureSprites.size(), miniTreasureImages.size()});
    if (hidden < wanted)
        QFLog::LogError(Where() + ": only " + std::to_string(hidden) + " of " + std::to_string(wanted) +
                        " trinkets can be hidden (itemLocations " + std::to_string(points.size() + 1) +
                        ", miniTreasureSprites " + std::to_string(miniTreasureSprites.size()) +
                        ", miniTreasureImages " + std::to_string(miniTreasureImages.size()) + ")");
    for (size_t i = 0; i < hidden; ++i) {
        engine::Vector2 w = WorldPoint(TakeRandom(points));
        currentMiniTreasureWorldLocations.push_back({w.x, w.y, 0});
    }
}

void PirateTreasureGameManager::ShowMap() {
    if (roomImage) roomImage->sprite = currentMap.roomImage;
    if (mapImage) mapImage->sprite = currentMap.mapImage;
    if (worldSpaceRoomRenderer) worldSpaceRoomRenderer->sprite = currentMap.roomImage;
    if (worldSpaceTreasureMapRenderer) worldSpaceTreasureMapRenderer->sprite = currentMap.mapImage;
}

void PirateTreasureGameManager::ShowOverlay(bool setTrigger) {
    isShowingOverlay = true;
    if (treasureMapClick) {
        // Needs HideTreasures to have run first, as the X is placed from the fraction worked out
        // there.
        treasureMapClick->PositionXOntoCurrentMap(currentMainTreasureWorldPercentPosition.x,
                                                  currentMainTreasureWorldPercentPosition.y);
        treasureMapClick->ExpandMap(setTrigger);
    }
    QFAudioManager::Play(mapSound, audioBankName);
}

void PirateTreasureGameManager::HandleGettingMainTreasure() { StartRoutine(NewMap()); }

engine::Routine PirateTreasureGameManager::NewMap() {
    co_await engine::Seconds{timeBetweenMaps};
    if (mainTreasureParticle) mainTreasureParticle->Stop();
    ResetGame();
}

void PirateTreasureGameManager::Update() {
    // Presses over the interface (the shrunk map, the minigame's buttons) do not dig.
    if (isShowingOverlay || !minigameCamera || !InputExtension::GetMouseButtonDown(0)) return;
    engine::Vector2 m = engine::Input::mousePosition();
    engine::Vector3 w = minigameCamera->ScreenToWorldPoint({m.x, m.y, -minigameCamera->transform()->position().z});
    Dig({w.x, w.y});
}

void PirateTreasureGameManager::Dig(engine::Vector2 p) {
    if (hasMainTreasure && (p - currentMainTreasureWorldPosition).magnitude() <= maxDistanceClickFindsTreasure) {
        HandleGettingMainTreasure();
        if (mainTreasureImage) {
            mainTreasureImage->transform()->SetPosition({p.x, p.y, 0});
            Show(mainTreasureImage.get(), true);
        }
        // After the chest is shown: the sparkles may sit on it.
        if (mainTreasureParticle) mainTreasureParticle->Play();
        // index still holds the count before this find, so the first chest reports 0; ResetGame
        // leaves it alone, and it counts on across maps.
        if (auto* challenges = ChallengeManager::IfAvailable(); challenges && Minigame::Available())
            challenges->ProgressChallengeByStep(Minigame::Instance()->GetChallenge(), index);
        index += 1;
        // Blocks presses during the wait in NewMap; a second press on the chest would otherwise
        // start another routine and count another step.
        isShowingOverlay = true;
        if (scrimpAnimator) scrimpAnimator->SetCelebrationTrigger(0);
        QFAudioManager::Play(chestSound, audioBankName);
        QFAudioManager::Play(correctChoiceSound, audioBankName);
        return;
    }
    // Takes the first trinket in range, not the nearest. The return after the erase also ends the
    // loop before i is used on the shortened list.
    for (size_t i = 0; i < currentMiniTreasureWorldLocations.size(); ++i) {
        engine::Vector3 at = currentMiniTreasureWorldLocations[i];
        if ((p - engine::Vector2{at.x, at.y}).magnitude() > maxDistanceClickFindsTreasure) continue;
        size_t slot = static_cast<size_t>(numberOfMiniTreasuresFound);
        engine::SpriteRenderer* image = slot < miniTreasureImages.size() ? miniTreasureImages[slot].get() : nullptr;
        if (image && !miniTreasureSpritesCopy.empty()) {
            image->sprite = TakeRandom(miniTreasureSpritesCopy);
            image->transform()->SetPosition({p.x, p.y, 0});
            Show(image, true);
        }
        numberOfMiniTreasuresFound += 1;
        currentMiniTreasureWorldLocations.erase(currentMiniTreasureWorldLocations.begin() + static_cast<long>(i));
        if (scrimpAnimator) {
            engine::Animator* a = scrimpAnimator->scrimpAnimator ? scrimpAnimator->scrimpAnimator.get()
                                                                 : scrimpAnimator->animator.get();
            if (a) a->SetTrigger(scrimpAnimator->scrimpEnGuardeTrigger);
        }
        QFAudioManager::Play(incorrectChoiceSound, audioBankName);
        return;
    }
}

}  // namespace nookery
