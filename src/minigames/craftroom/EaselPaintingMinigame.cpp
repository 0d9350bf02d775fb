/*
 * Runs the easel as a small state machine around two tap handlers. OnPaintTap stores a colour and
 * its word; OnCanvasTap applies both to a region, then asks PictureDone whether the picture still
 * has unpainted regions. When none is left, the End coroutine waits and calls ResetGame, which
 * swaps in the next picture. The handle end_ and the flag pictureDone_ tie these together, so a
 * picture is reported once and a manual reset cancels a pending one. Pots are laid out once in
 * Start and outlive resets.
 */
#include "src/minigames/craftroom/EaselPaintingMinigame.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFLog.h"
#include "src/minigames/craftroom/PaintTap.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(EaselPaintingMinigame)

using Quillforge::QFAudioManager;
using Quillforge::QFExtensions;
using Quillforge::QFLog;

std::string EaselPaintingMinigame::Where() const { return gameObject()->scene().name() + "/" + gameObject()->name; }

int EaselPaintingMinigame::ParticleIndex(const std::string& colourWord) {
    // The search starts at 1 because index 0 is also the fallback: "Green" falls through the loop
    // just like an unknown or empty word. The order must match paintParticles.
    static const char* kWords[] = {"Green", "Navy", "Orange", "Pink", "Purple", "Red", "SkyBlue", "Yellow"};
    for (int i = 1; i < 8; ++i)
        if (colourWord == kWords[i]) return i;
    return 0;
}

void EaselPaintingMinigame::Start() {
    Minigame::Start();
    LayOutPots();
    ResetGame();
}

void EaselPaintingMinigame::ResetButtonPressed() {
    Minigame::ResetButtonPressed();
    ResetGame();
}

// Draws without replacement: each pick leaves the pool, so with 8 templates and 5 slots, 5
// different pots appear and 3 stay out.
void EaselPaintingMinigame::LayOutPots() {
    std::vector<PaintTap*> left;
    for (const auto& p : paints)
        if (p) left.push_back(p.get());
    // Unset slots are skipped below, so only the set ones count towards the shortage message.
    size_t slots = std::count_if(paintSlots.begin(), paintSlots.end(), [](const auto& s) { return bool(s); });
    if (left.size() < slots)
        QFLog::LogError(Where() + ": paints has " + std::to_string(left.size()) + " pot templates for " +
                        std::to_string(slots) + " paintSlots; the last slots stay empty");
    for (const auto& slot : paintSlots) {
        if (!slot) continue;
        // Clearing comes before the check for an empty pool, so a slot left without a pot is still
        // emptied.
        QFExtensions::ClearChildren(slot.get());
        if (left.empty()) continue;
        PaintTap* pick = QFExtensions::RandomItem(left);
        left.erase(std::find(left.begin(), left.end(), pick));
        engine::Instantiate(pick, slot.get(), false);
    }
}

void EaselPaintingMinigame::ResetGame() {
    Minigame::ResetGame();
    // A reset in the pause after a finished picture replaces that pause's own reset.
    if (end_.IsRunning()) StopRoutine(end_);
    // Must be cleared for the new picture, or OnCanvasTap would never report it as finished.
    pictureDone_ = false;
    std::vector<engine::GameObject*> templates;
    for (const auto& p : paintings)
        if (p) templates.push_back(p->gameObject());
    if (templates.empty()) {
        QFLog::LogError(Where() + ": paintings holds no picture; the easel stays as it is");
        return;
    }
    // A picture the challenge asks for goes first; the random pick is used only when there is no
    // manager or it returns no match.
    engine::GameObject* next = nullptr;
    if (ChallengeManager* challenges = ChallengeManager::IfAvailable()) {
        std::vector<engine::GameObject*> asked = challenges->GetChallengeObjects(GetChallenge(), templates);
        if (!asked.empty()) next = asked.front();
    }
    if (!next) next = QFExtensions::RandomItemExcept(templates, paintingInstance ? paintingInstance->gameObject() : nullptr);
    if (paintingSlot) QFExtensions::ClearChildren(paintingSlot.get());
    engine::GameObject* made = engine::Instantiate(next, paintingSlot.get(), false);
    paintingInstance = made ? made->transform() : nullptr;
}

void EaselPaintingMinigame::OnPaintTap(engine::Color colour, engine::Transform* pot, const std::string& colourWord) {
    currentPaintColor = colour;
    colourString = colourWord;
    // All pots return to normal size first, so only the tapped one stands out at 1.2. The pot is
    // the slot's first child, as LayOutPots places it.
    for (const auto& slot : paintSlots)
        if (slot && slot->childCount() > 0) slot->GetChild(0)->SetLocalScale({1, 1, 1});
    if (pot) pot->SetLocalScale({1.2f, 1.2f, 1.2f});
    PlaySound(markerSelectedSound, "markerSelectedSound");
    if (!shownFTU) {
        if (FTUManager* ftu = FTUManager::IfAvailable()) ftu->ShowFTU(id, true);
        shownFTU = true;
    }
}

void EaselPaintingMinigame::OnCanvasTap(PaintTap* region) {
    if (!region) return;
    // Zero alpha means no pot has been tapped yet. The region is marked unpainted so that
    // PictureDone keeps waiting for it.
    if (currentPaintColor.a == 0) {
        region->SetPainted(false);
        return;
    }
    if (region->SpriteRenderer()) region->SpriteRenderer()->color = currentPaintColor;

    size_t index = static_cast<size_t>(ParticleIndex(colourString));
    // A short list or an unset entry costs only the splash; the region is painted and the sound
    // plays regardless.
    if (index < paintParticles.size() && paintParticles[index]) {
        engine::ParticleSystem* splash = paintParticles[index].get();
        if (engine::Camera* cam = MinigameCamera()) {
            engine::Vector2 finger = engine::Input::mousePosition();
            // The third value is the depth: a camera at z = -10 passes 10, its distance from the
            // plane z = 0. The splash then keeps its own z so that its layering does not change.
            engine::Vector3 at = cam->ScreenToWorldPoint({finger.x, finger.y, -cam->transform()->position().z});
            splash->transform()->SetPosition({at.x, at.y, splash->transform()->position().z});
        }
        splash->Play();
    }
    PlaySound(markerSound, "markerSound");

    // Once per picture: taps while the finished one waits for its successor paint but report nothing.
    if (pictureDone_ || !PictureDone()) return;
    pictureDone_ = true;
    if (ChallengeManager* challenges = ChallengeManager::IfAvailable())
        challenges->ProgressChallengeByInstantiatedGameObject(GetChallenge(), paintingInstance->gameObject());
    end_ = StartRoutine(End());
    PlaySound(completeSound, "completeSound");
}

// Looks at direct children only and ignores those without a PaintTap, such as an outline. A
// picture with no regions at all counts as done.
bool EaselPaintingMinigame::PictureDone() const {
    if (!paintingInstance) return false;
    for (engine::Transform* child : paintingInstance->children())
        if (auto* region = child->gameObject()->GetComponent<PaintTap>(); region && !region->Painted()) return false;
    return true;
}

engine::Routine EaselPaintingMinigame::End() {
    co_await engine::Seconds{kBurstDelay};
    if (completeParticle) completeParticle->Play();
    co_await engine::Seconds{kNextPictureDelay};
    // Cleared before ResetGame, which would otherwise find this routine still running and stop it
    // from inside itself.
    end_ = {};
    ResetGame();
}

// An empty name, an unknown sound and a clip of zero length all end in a logged error naming the
// field, and the game carries on silently.
void EaselPaintingMinigame::PlaySound(const std::string& sound, const char* field) {
    const auto* entry = sound.empty() ? nullptr : QFAudioManager::GetClip(sound, audioBankName);
    if (!entry || !entry->clip || entry->clip->length() <= 0) {
        QFLog::LogError(Where() + ": " + field + " \"" + sound + "\" has no clip in " + audioBankName +
                        "; it is skipped");
        return;
    }
    QFAudioManager::Play(sound, audioBankName);
}

}  // namespace nookery
