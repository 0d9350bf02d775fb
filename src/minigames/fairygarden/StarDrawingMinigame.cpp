/*
 * Runs the tracing game as a loop over finger lifts: Update sends each one either to CheckProgress
 * or, once the picture is complete, to ResetGame for a new picture. ChooseDrawing makes a copy of
 * one template as currentDrawing, which the tutorial and the progress check then read.
 * completeState decides which way a lift goes, and together with notFinished it decides whether
 * WrongTry may play its animation.
 */
#include "src/minigames/fairygarden/StarDrawingMinigame.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFLog.h"
#include "src/minigames/fairygarden/DrawableStarDraw.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(StarDrawingMinigame)

using Quillforge::QFAudioManager;
using Quillforge::QFLog;

namespace {
// Positions in the picture's checkpoint list, counted from 0, between which the tutorial hint is
// placed.
constexpr size_t kHintStartNode = 10;
constexpr size_t kHintEndNode = 13;
}  // namespace

void StarDrawingMinigame::Start() {
    Minigame::Start();
    if (!drawable) drawable = engine::FindObjectOfType<DrawableStarDraw>();
    // Chosen before the tutorial starts, because ShowTutorial gives up when there is no current
    // drawing.
    ChooseDrawing();
    StartRoutine(ShowTutorial());
}

void StarDrawingMinigame::ChooseDrawing() {
    std::vector<LineDrawing*> templates;
    for (const auto& d : drawings)
        if (d) templates.push_back(d.get());
    if (templates.empty()) {
        QFLog::LogError(gameObject()->scene().name() + "/" + gameObject()->name + ": drawings holds no picture to trace");
        return;
    }
    // While the challenge is open, a picture it asks for is preferred.
    std::vector<LineDrawing*> include;
    if (auto* challenges = ChallengeManager::IfAvailable()) {
        std::vector<std::string> wanted = challenges->GetGameObjectNames(GetChallenge());
        for (LineDrawing* t : templates)
            if (std::find(wanted.begin(), wanted.end(), t->gameObject()->name) != wanted.end()) include.push_back(t);
    }
    std::vector<LineDrawing*> drawn = RandomUniqueItems(templates, 1, id, include);
    if (drawn.empty()) return;
    LineDrawing* pick = drawn.front();
    currentDrawing = engine::Instantiate(pick, drawingSpawnPosition.get(), false);
}

engine::Routine StarDrawingMinigame::ShowTutorial() {
    co_await engine::Seconds{0.1f};
    FTUManager* ftu = FTUManager::IfAvailable();
    if (!ftu || !currentDrawing) co_return;
    const auto& nodes = currentDrawing->Nodes();
    // The size is tested before the two checkpoints are read, since a short list would be indexed
    // past its end. For index 13 to exist, kNodesForHint has to be at least 14.
    if (nodes.size() < LineDrawing::kNodesForHint || !nodes[kHintStartNode] || !nodes[kHintEndNode]) {
        QFLog::LogError(gameObject()->scene().name() + "/" + currentDrawing->ToString() + ": nodes holds " +
                        std::to_string(nodes.size()) + " checkpoints, too few to place the tracing hint");
        co_return;
    }
    // Held by reference, so the clearing below empties the positions in the stage itself before
    // ShowFTU is given the ones from this picture.
    FTUAsset::FTUStage& stage = ftu->GetCurrentStage();
    stage.startPositions.clear();
    stage.endPositions.clear();
    ftu->ShowFTU(id, false, nodes[kHintStartNode]->transform()->position(), nodes[kHintEndNode]->transform()->position());
}

void StarDrawingMinigame::Update() {
    if (!engine::Input::GetMouseButtonUp(0)) return;
    // Stopped before the branches, because CheckProgress may start the completion sound and a
    // later stop would cut it off.
    QFAudioManager::StopSounds();
    if (completeState)
        ResetGame();
    else
        CheckProgress();
}

void StarDrawingMinigame::CheckProgress() {
    if (!currentDrawing) return;
    const auto& nodes = currentDrawing->Nodes();
    // With 20 checkpoints and a threshold of 0.85, 17 touched ones complete the picture (0.85) and
    // 16 do not (0.8). A null entry still counts in the total but never as done.
    size_t done = 0;
    for (const auto& n : nodes)
        if (n && n->NodeComplete()) ++done;
    // A picture without checkpoints never completes.
    bool complete = !nodes.empty() &&
                    static_cast<float>(done) / static_cast<float>(nodes.size()) >= completionThreshold;
    if (complete) {
        if (animationController) animationController->SetCelebrationTrigger(0);
        completeState = true;
        // Stays false through ResetGame, so the lift that brings the next picture is not taken for
        // a wrong try. Only a later failed press sets it again.
        notFinished = false;
        if (auto* challenges = ChallengeManager::IfAvailable())
            challenges->ProgressChallengeByInstantiatedGameObject(GetChallenge(), currentDrawing->gameObject());
        currentDrawing->CompleteDrawing();
        if (drawable) drawable->ClearTrails();
        if (!drawingCompleteSound.empty()) QFAudioManager::Play(drawingCompleteSound, audioBankName);
    } else {
        for (const auto& n : nodes)
            if (n) n->SetNode(false);
        notFinished = true;
    }
}

void StarDrawingMinigame::ShowWrongOverlay() { StartRoutine(WrongTry()); }

engine::Routine StarDrawingMinigame::WrongTry() {
    // The wait lets Update judge the same lift first, so the flags below describe this press
    // whichever of the two ran earlier.
    co_await engine::Seconds{0.1f};
    if (!completeState && notFinished && failedAnimator) failedAnimator->SetTrigger("Wrong");
}

void StarDrawingMinigame::ResetGame() {
    Minigame::ResetGame();
    if (drawable) drawable->ClearTrails();
    // Only the copy is destroyed; its template stays in drawings and can be drawn again.
    if (currentDrawing) engine::Destroy(currentDrawing->gameObject());
    // ChooseDrawing can return without making a picture. The null then makes CheckProgress do
    // nothing.
    currentDrawing = nullptr;
    ChooseDrawing();
    completeState = false;
}

void StarDrawingMinigame::ResetButtonPressed() {
    Minigame::ResetButtonPressed();
    ResetGame();
}

}  // namespace nookery
