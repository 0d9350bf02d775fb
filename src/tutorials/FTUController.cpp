/*
 * Picks, starts and skips the guided tutorials. A room load leads to the automatic start, which
 * takes the active room, filters the list by it and runs the first incomplete entry; a request by
 * type goes through GetFTU instead. Both paths record the started tutorial in CurrentFTU, which
 * blocks further starts until ResetFTUController clears it.
 */
#include "src/tutorials/FTUController.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFLog.h"
#include "src/minigames/framework/Minigame.h"
#include "src/progression/RewardSequenceAnimationPanel.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/services/PanelLookup.h"
#include "src/services/RoomLinks.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/tutorials/FTUSaveAssistant.h"

namespace nookery {

ENGINE_REGISTER(FTUController)

void FTUController::Awake() {
    PersistentSingleton::Awake();
    // StartFTU is overloaded, so the cast is needed to select the version without arguments.
    if (RoomManager* rooms = RoomManager::Instance())
        rooms->onRoomLoaded.Add(this, static_cast<void (FTUController::*)()>(&FTUController::StartFTU));
}

void FTUController::StartFTU() {
    if (isFTUActive()) return;
    if (PanelShowing<RewardSequenceAnimationPanel>()) return;
    if (Minigame::Available()) return;
    IndividualFTU* ftu = ChooseFTUToStart();
    if (!ftu) return;
    ftu->StartFTU();
    CurrentFTU = ftu->FTUType;
}

void FTUController::StartFTU(FTUType ftuType) {
    if (isFTUActive()) return;
    Quillforge::QFLog::Log("Starting ftu" + engine::EnumName(ftuType));
    IndividualFTU* ftu = GetFTU(ftuType);
    if (!ftu) {
        engine::Log::Error(this, "no tutorial of type {} in FTUs; nothing started", engine::EnumName(ftuType));
        return;
    }
    ftu->StartFTU();
    // Records the type of the tutorial found, not the one asked for, since GetFTU may have swapped
    // ClickOnCharacter for MagicPlatform.
    CurrentFTU = ftu->FTUType;
}

namespace {
bool PlatformTaskComplete() {
    // Without the task manager the task counts as not complete, so ClickOnCharacter keeps its own
    // tutorial.
    if (!UnlockContentTaskManager::Available()) return false;
    UnlockContentTask* task =
        UnlockContentTaskManager::Instance()->GetTask(UnlockContentTask::MainTaskType::TaskPack22);
    return task && task->IsComplete();
}
}  // namespace

IndividualFTU* FTUController::GetFTU(FTUType ftuType) {
    if (ftuType == FTUType::ClickOnCharacter && PlatformTaskComplete()) {
        Quillforge::QFLog::Log(
            "Getting FTU for Magic platform instead of Click On Character as Platform is the way to change outfit if "
            "it is unlocked.");
        ftuType = FTUType::MagicPlatform;
    }
    for (auto& ftu : FTUs)
        if (ftu && ftu->FTUType == ftuType) return ftu.get();
    return nullptr;
}

bool FTUController::GetIsFTUComplete(FTUType ftuType) {
    // GetFTU changes only its own copy of the type, so the same swap is repeated below before the
    // saved flag is read; otherwise the flag of ClickOnCharacter would answer for MagicPlatform.
    if (IndividualFTU* ftu = GetFTU(ftuType)) return ftu->IsComplete();
    // No tutorial of that type in the list: its saved flag answers.
    if (ftuType == FTUType::ClickOnCharacter && PlatformTaskComplete()) ftuType = FTUType::MagicPlatform;
    return FTUSaveAssistant::GetIsFTUComplete(ftuType);
}

std::vector<IndividualFTU*> FTUController::GetFTUsStartingInRoom(RoomNames roomName) const {
    std::vector<IndividualFTU*> out;
    for (auto& ftu : FTUs) {
        if (!ftu) continue;
        const auto& rooms = ftu->FTUStartingRooms;
        if (std::find(rooms.begin(), rooms.end(), roomName) != rooms.end()) out.push_back(ftu.get());
    }
    return out;
}

IndividualFTU* FTUController::ChooseFTUToStart() const {
    Room* room = ActiveRoom();
    if (!room) return nullptr;
    // The candidates keep the order of FTUs, so list order decides which of several incomplete
    // tutorials goes first.
    for (IndividualFTU* ftu : GetFTUsStartingInRoom(room->roomName))
        if (!ftu->IsComplete()) return ftu;
    return nullptr;
}

void FTUController::SkipCurrentFTU() {
    if (!isFTUActive()) return;
    if (IndividualFTU* ftu = GetFTU(CurrentFTU)) ftu->Skip();
}

void FTUController::SkipAllFTUs() {
    // Goes through the whole list, whether or not an entry is running or already complete.
    for (auto& ftu : FTUs)
        if (ftu) ftu->CompleteFTU(nullptr);
}

void FTUController::ResetAllFTUSaveStates() {
    // Flags are cleared under each entry's own type, without the swap in GetFTU. The start below
    // is still refused while a tutorial runs.
    for (auto& ftu : FTUs)
        if (ftu) FTUSaveAssistant::SaveFTUCompleted(ftu->FTUType, false);
    StartFTU(FTUType::Beginner);
}

}  // namespace nookery
