/*
 * Runs one tutorial from start to saved completion. The script and the skip are both routines, and
 * the skip ends in CompleteFTU, so both ways share one ending. That ending clears the controller's
 * current tutorial and saves the flag before the caller's action runs; the sound comes last.
 */
#include "src/tutorials/IndividualFTU.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/tutorials/FTUController.h"
#include "src/tutorials/FTUSaveAssistant.h"

namespace nookery {

ENGINE_REGISTER(IndividualFTU)

bool IndividualFTU::IsComplete() const { return FTUSaveAssistant::GetIsFTUComplete(FTUType); }

void IndividualFTU::StartFTU() {
    engine::Log::Info("Starting " + gameObject()->name + " ftu. Complete: " + (IsComplete() ? "True" : "False"));
    FtuRoutine = StartRoutine(FTURoutine());
}

void IndividualFTU::CompleteFTU(std::function<void()> action) {
    if (FtuRoutine) StopRoutine(FtuRoutine);
    StopAllRoutines();
    FtuRoutine = {};
    // Completion also works where no controller exists, because Available is asked before
    // Instance.
    if (FTUController::Available()) FTUController::Instance()->CurrentFTU = FTUType::None;
    SaveFTUComplete();
    // The action is optional, and calling an empty std::function would throw.
    if (action) action();
    PlayOnFTUCompleteSFX();
}

void IndividualFTU::SaveFTUComplete() { FTUSaveAssistant::SaveFTUCompleted(FTUType, true); }

void IndividualFTU::Skip() {
    if (FtuRoutine) StopRoutine(FtuRoutine);
    SkipFTU();
}

void IndividualFTU::SkipFTU() { StartRoutine(SkipRoutine()); }

engine::Routine IndividualFTU::SkipRoutine() {
    co_await engine::Seconds(kSkipAnimationSeconds);
    CompleteFTU();
}

void IndividualFTU::PlayOnFTUCompleteSFX() { Quillforge::QFAudioManager::Play("PackageOpen", "UnlockableAudiobank"); }

}  // namespace nookery
