/*
 * Runs the origami rounds. CheckForCombination accepts a matching pair and loads its colour,
 * sprites and sound, then calls EnableBigOrigami, which shows two layers per call. Both share
 * index, the position in currentSprites: the call that shows the last pair also reports the
 * challenge and starts the ending, and the call after that resets the game. With 6 entries the
 * calls show index 0, 2 and 4, and the fourth resets.
 */
#include "src/minigames/craftroom/OrigamiMinigame.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"
#include "src/minigames/framework/ChallengeManager.h"
#include "src/minigames/framework/CombinationManager.h"
#include "src/progression/HintBubble.h"

namespace nookery {
ENGINE_REGISTER(OrigamiMinigame)

using Quillforge::QFAudioManager;
using Quillforge::QFLog;

namespace {
void PlayOnce(const std::string& sound, const std::string& bank) {
    if (!sound.empty()) QFAudioManager::Play(sound, bank, false, 1.0f, 0.1f);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Compares the squared distance, so colours less than about 0.00001 apart count as equal. Rounding
// noise passes, while a single step of 1/255 in one channel, about 0.004, does not.
bool SameColour(engine::Color a, engine::Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}
}  // namespace

std::string OrigamiMinigame::Where() const { return gameObject()->scene().name() + "/" + gameObject()->name; }

void OrigamiMinigame::Start() {
    Minigame::Start();
    ResetGame();
    TintHintToAskedPaper();
}

void OrigamiMinigame::ResetGame() {
    Minigame::ResetGame();
    if (smallOrigamiParent) smallOrigamiParent->SetActive(true);
    Show(bigOrigamiWhite.get(), false);
    Show(bigOrigamiColour.get(), false);
    for (auto& result : resultObjects)
        if (result) result->gameObject()->SetActive(false);
    for (auto& piece : papers)
        if (piece) piece->ResetGame();
    index = 0;
}

void OrigamiMinigame::CheckForCombination(InteractiveObject* a, InteractiveObject* b) {
    auto* recipes = CombinationManager::IfAvailable();
    if (!recipes || !a || !b || !recipes->CheckForCombination(a, b)) return;
    auto* found = a->GetComponent<OrigamiDrag>();
    auto* dropped = b->GetComponent<OrigamiDrag>();
    if (!found || !dropped) return;
    index = 0;
    OrigamiDrag* shape = dropped;
    // Either piece may be the one dropped: the paper gives the colour and the other piece gives
    // the stages and the sound.
    if (found->ID() == ObjectID::Paper) {
        currentColor = found->Color();
    } else {
        currentColor = dropped->Color();
        shape = found;
    }
    currentSprites = shape->Stages();
    // EnableBigOrigami reads index and index + 1 together, so an odd count would run past the end;
    // 5 entries are cut to 4.
    if (currentSprites.size() % 2 != 0) {
        QFLog::LogError(Where() + ": stages of " + shape->gameObject()->name + " holds " +
                        std::to_string(currentSprites.size()) + " entries, not pairs; the last one is left out");
        currentSprites.pop_back();
    }
    selectedAnimal = shape->animalSound;
    animalType = dropped->Animal() != nookery::Animal::Paper ? dropped->Animal() : found->Animal();
    EnableBigOrigami();
}

void OrigamiMinigame::EnableBigOrigami() {
    // An empty stage list also ends here, so such a pair resets the game without showing a large
    // origami.
    if (index >= static_cast<int>(currentSprites.size())) {
        ResetGame();
        return;
    }
    if (smallOrigamiParent) smallOrigamiParent->SetActive(false);
    Show(bigOrigamiWhite.get(), true);
    Show(bigOrigamiColour.get(), true);
    if (bigOrigamiWhite)
        if (auto* animator = bigOrigamiWhite->GetComponent<engine::Animator>()) animator->SetTrigger("Pulse");

    const auto& colour = currentSprites[static_cast<size_t>(index)];
    const auto& lines = currentSprites[static_cast<size_t>(index) + 1];
    if (bigOrigamiColour) {
        bigOrigamiColour->sprite = colour.sprite;
        bigOrigamiColour->sortingOrder = colour.layer;
        bigOrigamiColour->color = currentColor;
    }
    if (bigOrigamiWhite) {
        bigOrigamiWhite->sprite = lines.sprite;
        bigOrigamiWhite->sortingOrder = lines.layer;
    }
    // Moved on before the test for the last fold: with 4 entries the second call makes it 4 and
    // continues into the ending, while the finished origami stays visible until the next call.
    index += 2;
    PlayOnce(foldSound, audioBankName);
    if (index < static_cast<int>(currentSprites.size())) return;

    // The last fold.
    if (auto* challenges = ChallengeManager::IfAvailable()) {
        challenges->ProgressChallengeByColouredSprite(GetChallenge(), bigOrigamiColour ? bigOrigamiColour->sprite : nullptr,
                                                      currentColor);
        // Tinted after the progress call, so that a step it has just completed is skipped and the
        // bubble takes the colour of the next open one.
        TintHintToAskedPaper();
    }
    PlayOnce(selectedAnimal, audioBankName);
    StartRoutine(AnimalSound());
    if (animalType == nookery::Animal::Paper) return;
    // The enum value is the list position, Cat 0 to Fish 5, so particleSystems must keep that
    // order; a short list or an empty entry is logged.
    size_t at = static_cast<size_t>(animalType);
    if (at < particleSystems.size() && particleSystems[at])
        particleSystems[at]->Play();
    else
        QFLog::LogError(Where() + ": particleSystems has none for " + std::string(engine::EnumName(animalType)));
}

// Lets the success sound overlap the end of the animal's call: a call of 1.5 seconds is followed
// after 1.1, and one of 0.4 seconds or less is not waited for. Crately's move starts together with
// that sound, a dance or a celebration with about equal chance.
engine::Routine OrigamiMinigame::AnimalSound() {
    float length = 0;
    if (const auto* c = QFAudioManager::GetClip(selectedAnimal, audioBankName); c && c->clip) length = c->clip->length();
    if (length <= 0)
        QFLog::LogError(Where() + ": animalSound \"" + selectedAnimal + "\" has no clip in " + audioBankName +
                        "; the success sound follows at once");
    else if (length > kSuccessBeforeCallEnds)
        co_await engine::Seconds(length - kSuccessBeforeCallEnds);
    PlayOnce(successSound, audioBankName);
    if (!animationController) co_return;
    if (engine::Random::value() >= 0.5f)
        animationController->SetDanceTrigger(0);
    else
        animationController->SetCelebrationTrigger(0);
}

// The bubble shows the asked animal in the colour of the paper it asks for, as the child will fold it.
void OrigamiMinigame::TintHintToAskedPaper() {
    engine::GameObject* hint = engine::GameObject::FindWithTag("ChallengeHint");
    HintBubble* bubble = hint ? hint->GetComponentInParent<HintBubble>() : nullptr;
    if (!bubble || !bubble->spriteRenderer) return;
    // White remains when there is no challenge, no open step or no paper in the step's colour,
    // which also clears an earlier tint.
    engine::Color tint = engine::Color::white();
    if (ChallengeAsset::Challenge* challenge = GetChallenge())
        for (const auto& step : challenge->challengeSteps) {
            if (step.complete) continue;
            for (auto& piece : papers)
                if (piece && piece->ID() == ObjectID::Paper && SameColour(piece->Color(), step.matchingColour))
                    tint = piece->Color();
            // The first incomplete step alone decides the tint, even if none of the papers matched
            // it.
            break;
        }
    bubble->spriteRenderer->color = tint;
}

}  // namespace nookery
