/*
 * Switches the map between large and small, with isShowingOverlay on the game manager as the
 * shared record of its state. A tap goes through ProcessTreasureMapClick, which obeys the flags
 * set by the animation events; ExpandMap and ShrinkMap do not check them. ShrinkMap also starts
 * the digging hint until it has been shown.
 */
#include "src/minigames/fairygarden/TreasureMapClick.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/minigames/fairygarden/PirateTreasureGameManager.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(TreasureMapClick)
ENGINE_METHOD(TreasureMapClick, CanShrinkMap)
ENGINE_METHOD(TreasureMapClick, CanExpandMap)

void TreasureMapClick::OnPointerClick(engine::ui::PointerEventData&) { ProcessTreasureMapClick(); }

void TreasureMapClick::ProcessTreasureMapClick() {
    if (!gameManager) return;
    bool changed = false;
    // The tap changes the overlay state at once but leaves the flags alone. After a shrink
    // canExpand is still false, so further taps do nothing until the animation raises
    // CanExpandMap.
    if (gameManager->isShowingOverlay) {
        if (canShrink) {
            ShrinkMap();
            changed = true;
        }
    } else if (canExpand) {
        ExpandMap(true);
        changed = true;
    }
    if (changed) Quillforge::QFAudioManager::Play(gameManager->mapSound, gameManager->audioBankName);
}

void TreasureMapClick::ExpandMap(bool setTrigger) {
    // With setTrigger false only this record changes and the animator is left as it is.
    if (gameManager) gameManager->isShowingOverlay = true;
    if (setTrigger && treasureMapAnimator) {
        // A shrink asked for and not yet taken would fold the map away again at once.
        treasureMapAnimator->ResetTrigger("minimise");
        treasureMapAnimator->SetTrigger("enlarge");
    }
}

void TreasureMapClick::ShrinkMap() {
    if (gameManager) gameManager->isShowingOverlay = false;
    if (treasureMapAnimator) {
        treasureMapAnimator->ResetTrigger("enlarge");
        treasureMapAnimator->SetTrigger("minimise");
    }
    if (!shownFTU) StartRoutine(ShowHint());
}

void TreasureMapClick::PositionXOntoCurrentMap(float fx, float fy) {
    if (!XImage) return;
    float w = size.x, h = size.y;
    // Measures from the map's centre and draws the result inwards, more so in height. With a size
    // of 9 by 6.4, fractions of 0.75 and 0.75 give x = (6.75 - 4.5) * 0.95 = 2.1375 and y = (4.8 -
    // 3.2) * 0.8 * 0.95 = 1.216.
    XImage->transform()->SetLocalPosition({(fx * w - w / 2) * 0.95f, (fy * h - h / 2) * 0.8f * 0.95f, -0.02f});
}

void TreasureMapClick::CanShrinkMap() {
    canExpand = false;
    canShrink = true;
}

void TreasureMapClick::CanExpandMap() {
    canExpand = true;
    canShrink = false;
}

engine::Routine TreasureMapClick::ShowHint() {
    // Set before the wait, so a second shrink during it starts no second hint. It stays set even
    // when there is no FTUManager.
    shownFTU = true;
    co_await engine::Seconds{0.1f};
    FTUManager* ftu = FTUManager::IfAvailable();
    if (!ftu) co_return;
    FTUAsset::FTUStage& stage = ftu->GetCurrentStage();
    stage.startPositions.clear();
    stage.endPositions.clear();
    engine::Vector2 at = PirateTreasureGameManager::treasureLocationForFTU;
    ftu->ShowFTU(MinigameID::PirateTreasure, false, {at.x, at.y, 0}, {at.x, at.y, 0});
}

}  // namespace nookery
