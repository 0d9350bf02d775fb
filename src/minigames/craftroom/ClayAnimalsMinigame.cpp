/*
 * Builds a clay cat one choice at a time. Each stage finds its picture set from the stage, animal
 * and colour chosen so far and deals it out to the choices. A tapped picture goes on the cat being
 * built and on the final cat, is reported to the challenge, and moves the game to the next stage.
 * After the last stage the choices vanish, the final cat is shown for a while, and a routine
 * resets everything for the next one.
 */
#include "src/minigames/craftroom/ClayAnimalsMinigame.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/core/QFLog.h"
#include "src/minigames/craftroom/ClayAnimalTap.h"
#include "src/minigames/framework/ChallengeManager.h"

namespace nookery {
ENGINE_REGISTER(ClayAnimalsMinigame)

using Quillforge::QFAudioManager;
using Quillforge::QFExtensions;
using Quillforge::QFLog;

namespace {

std::string Lower(std::string s) {
    // The character goes in as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool Holds(const std::string& text, const std::string& word) { return Lower(text).find(Lower(word)) != std::string::npos; }

// Later matches replace earlier ones, so a longer name must follow the one it contains:
// "Cat2_Body" matches Cat and then Cat2, giving Cat2. Without a match the first value is returned,
// so the list must not be empty.
template <class E>
E LastNamedIn(const std::string& name, std::initializer_list<E> order) {
    E found = *order.begin();
    for (E value : order)
        if (Holds(name, engine::EnumName(value))) found = value;
    return found;
}

// Drops empty references, so an index in the result need not match the index in the source.
template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs)
        if (r) out.push_back(r.get());
    return out;
}

void SetSprites(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, engine::Sprite* sprite) {
    for (const auto& r : renderers)
        if (r) r->sprite = sprite;
}

void SetActive(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, bool active) {
    for (const auto& r : renderers)
        if (r) r->gameObject()->SetActive(active);
}

void Play(const engine::Ref<engine::ParticleSystem>& particle) {
    if (particle) particle->Play();
}

}  // namespace

ClayAnimalsMinigame::Animal ClayAnimalsMinigame::AnimalIn(const std::string& name) {
    return LastNamedIn(name, {Animal::None, Animal::Cat, Animal::Cat2, Animal::Cat3});
}

ClayAnimalsMinigame::Colour ClayAnimalsMinigame::ColourIn(const std::string& name) {
    return LastNamedIn(name, {Colour::None, Colour::Blue, Colour::Green, Colour::Red, Colour::Yellow});
}

std::string ClayAnimalsMinigame::Where() const { return gameObject()->scene().name() + "/" + gameObject()->name; }

void ClayAnimalsMinigame::Start() {
    Minigame::Start();
    ResetGame();
}

void ClayAnimalsMinigame::ResetButtonPressed() {
    Minigame::ResetButtonPressed();
    ResetGame();
}

void ClayAnimalsMinigame::ResetGame() {
    Minigame::ResetGame();
    // A finished cat's own reset must not come after this one and wipe the next choice.
    if (finish_.IsRunning()) StopRoutine(finish_);
    // These choices drive the set lookup and the feet, so they must be back to None before
    // SetupStage runs.
    currentColour = Colour::None;
    currentStage = Stage::Base;
    currentAnimal = Animal::None;
    if (finalParent) finalParent->SetActive(false);
    SetActive(feetObjects, false);
    SetSprites(finalSprites, nullptr);
    if (ChallengeManager* challenges = ChallengeManager::IfAvailable()) challenges->ResetStage(id);
    SetupStage();
}

void ClayAnimalsMinigame::ShowSpriteSet(bool showBase) { ShowSpriteSet(showBase, !showBase); }

// Showing the base set also wipes the pictures of the cat being built, so a new one starts blank.
// With both arguments false everything is hidden but the pictures are kept.
void ClayAnimalsMinigame::ShowSpriteSet(bool showBase, bool showAnimals) {
    for (ClayAnimalTap* choice : Live(baseObjects)) choice->gameObject()->SetActive(showBase);
    for (ClayAnimalTap* choice : Live(animalObjects)) choice->gameObject()->SetActive(showAnimals);
    for (const auto* set : {&stage2Objects, &stage3Objects, &stage4Objects}) {
        if (showBase) SetSprites(*set, nullptr);
        SetActive(*set, showAnimals);
    }
}

// Narrows the sets by what has been chosen; None means not chosen yet and filters nothing. For a
// blue Cat2, the Extrem stage keeps only blue Cat2 sets, while the Face stage keeps Cat2 sets of
// every colour. The pointers lead into stages, so they hold only while that list is unchanged.
std::vector<const ClayAnimalsMinigame::StageData*> ClayAnimalsMinigame::CurrentSets() const {
    std::vector<const StageData*> data;
    for (const StageData& s : stages)
        if (s.id == currentStage) data.push_back(&s);
    auto keep = [&data](auto pred) { std::erase_if(data, [&](const StageData* s) { return !pred(*s); }); };
    if (currentColour != Colour::None && currentStage != Stage::Face)
        keep([this](const StageData& s) { return s.colour == currentColour; });
    if (currentAnimal != Animal::None) keep([this](const StageData& s) { return s.animal == currentAnimal; });
    return data;
}

void ClayAnimalsMinigame::SetupStage() {
    // This switches on the whole group of choices, so it must come before FillChoices, which hides
    // those left without a picture.
    ShowSpriteSet(currentStage == Stage::Base);
    std::vector<const StageData*> data = CurrentSets();
    // When several sets fit, the first in stages is used. Without one, FillChoices gets null and
    // hides every choice.
    const StageData* first = data.empty() ? nullptr : data.front();
    if (!first)
        QFLog::LogError(Where() + ": stages holds no " + engine::EnumName(currentStage) + " set for " +
                        engine::EnumName(currentAnimal) + " " + engine::EnumName(currentColour) +
                        "; its choices stay hidden");
    if (currentStage == Stage::Base) {
        FillChoices(Live(baseObjects), first, false);
    } else {
        FillChoices(Live(animalObjects), first, true);
        // Runs after the pictures are dealt, since the marks are chosen by sprite name, and stops
        // once a colour is known.
        if (currentColour == Colour::None)
            for (ClayAnimalTap* choice : Live(animalObjects)) MarkColour(choice);
    }
    ShowFeet();
}

// Each picture dealt is removed from a working copy, so one list entry serves one choice.
// Unshuffled, the choices follow the list order. With 3 pictures for 4 choices, the fourth is
// cleared and hidden; with 5 for 4, one is left over.
void ClayAnimalsMinigame::FillChoices(const std::vector<ClayAnimalTap*>& choices, const StageData* data,
                                      bool shuffled) {
    std::vector<engine::Sprite*> left;
    if (data)
        for (engine::Sprite* s : data->sprites)
            if (s) left.push_back(s);
    if (data && left.size() < choices.size())
        QFLog::LogError(Where() + ": the " + engine::EnumName(currentStage) + " set of stages has " +
                        std::to_string(left.size()) + " sprites for " + std::to_string(choices.size()) +
                        " choices; the rest stay hidden");
    for (ClayAnimalTap* choice : choices) {
        engine::Sprite* sprite = nullptr;
        if (!left.empty()) {
            // RandomItem gives the picture and not its position, so find locates it for the erase.
            auto at = shuffled ? std::find(left.begin(), left.end(), QFExtensions::RandomItem(left)) : left.begin();
            sprite = *at;
            left.erase(at);
        }
        choice->Initialize(sprite);
        if (!sprite) choice->gameObject()->SetActive(false);
    }
}

// Moves the particle for the picture's colour onto the choice. There is one particle per colour,
// so of two red choices the later keeps it; names without red, yellow or blue get no mark.
void ClayAnimalsMinigame::MarkColour(ClayAnimalTap* choice) {
    engine::Sprite* sprite = choice->GetSprite();
    if (!sprite || !choice->gameObject()->activeSelf()) return;
    engine::ParticleSystem* mark = nullptr;
    if (Holds(sprite->name(), "Red"))
        mark = PickColorRP.get();
    else if (Holds(sprite->name(), "Yellow"))
        mark = PickColorYP.get();
    else if (Holds(sprite->name(), "Blue"))
        mark = PickColorBP.get();
    if (!mark) return;
    engine::Vector3 at = choice->transform()->position();
    // Keeps the particle's own z, so its depth does not change with the choice.
    mark->transform()->SetPosition({at.x, at.y, mark->transform()->position().z});
    mark->Play();
}

// Entries must match both animal and colour exactly; if several do, the last with a sprite stays.
// Without a match nothing changes, so the feet remain hidden as ResetGame left them.
void ClayAnimalsMinigame::ShowFeet() {
    for (const StageData& entry : feet) {
        if (entry.animal != currentAnimal || entry.colour != currentColour) continue;
        if (entry.sprites.empty() || !entry.sprites.front()) {
            QFLog::LogError(Where() + ": a feet entry for " + engine::EnumName(entry.animal) + " " +
                            engine::EnumName(entry.colour) + " has no sprite");
            continue;
        }
        for (const auto& r : feetObjects)
            if (r) {
                r->gameObject()->SetActive(true);
                r->sprite = entry.sprites.front();
            }
    }
}

void ClayAnimalsMinigame::SelectedObject(engine::Sprite* sprite) {
    if (!sprite) return;
    switch (currentStage) {
        // The member numbers do not follow the order of play: Face fills stage4Objects, and
        // Extrem, which comes later, fills stage3Objects.
        case Stage::Colour: SetSprites(stage2Objects, sprite); break;
        case Stage::Face: SetSprites(stage4Objects, sprite); break;
        case Stage::Extrem: SetSprites(stage3Objects, sprite); break;
        case Stage::Base: break;
    }
    size_t at = static_cast<size_t>(currentStage);
    // The stage's number is also its index in finalSprites, so the order of that list must follow
    // the enum.
    if (at < finalSprites.size() && finalSprites[at]) finalSprites[at]->sprite = sprite;
    // Comes after the picture is stored, so the challenge sees the cat including this choice.
    if (ChallengeManager* challenges = ChallengeManager::IfAvailable())
        challenges->ProgressChallengeSpriteRendererList(GetChallenge(), Live(finalSprites));

    switch (currentStage) {
        case Stage::Base: currentAnimal = AnimalIn(sprite->name()); break;
        case Stage::Extrem:
            PlaySound(completeAnimalSound, "completeAnimalSound");
            // Hiding all choices keeps further taps from selecting anything while the finished cat
            // is shown.
            ShowSpriteSet(false, false);
            finish_ = StartRoutine(Finish());
            Play(PickFinalP);
            Celebrate();
            // Extrem has no following stage, so it leaves here; Finish starts the next cat.
            return;
        case Stage::Colour:
            currentColour = ColourIn(sprite->name());
            Play(PickShapeP);
            break;
        case Stage::Face: Play(PickFaceP); break;
    }
    PlaySound(chosenAnimalSound, "chosenAnimalSound");
    // Relies on the stages having consecutive values in order of play. SetupStage then reads the
    // new stage together with the animal or colour just set.
    currentStage = static_cast<Stage>(static_cast<int>(currentStage) + 1);
    SetupStage();
}

engine::Routine ClayAnimalsMinigame::Finish() {
    if (finalParent) finalParent->SetActive(true);
    co_await engine::Seconds{kFinishTime};
    // The handle is cleared first, because ResetGame stops a running finish_ and would otherwise
    // stop this routine from within itself.
    finish_ = {};
    ResetGame();
}

void ClayAnimalsMinigame::Celebrate() {
    // One draw decides for both characters, so their reactions stay paired: 0.2 gives the first
    // pair, 0.9 the second and 0.5 the last. Exactly 0.33 or 0.66 also falls to the last. Either
    // character may be missing.
    float v = engine::Random::value();
    auto tolla = [this](const std::string& trigger) {
        if (tollaAnimationController && tollaAnimationController->animator)
            tollaAnimationController->animator->SetTrigger(trigger);
    };
    TollaSpineRigAnimationController* t = tollaAnimationController.get();
    CrateySpineRigAnimationController* cratey = animationController.get();
    if (v < 0.33f) {
        if (cratey) cratey->SetDanceTrigger(0);
        if (t) tolla(t->celebrateTrigger);
    } else if (v > 0.66f) {
        if (cratey) cratey->SetDanceTrigger(1);
        if (t) tolla(t->tollaDressUpArmsOutTrigger);
    } else {
        if (cratey) cratey->SetCelebrationTrigger(0);
        if (t) tolla(t->jumpTrigger);
    }
}

// Looks the clip up first, so a missing or zero-length one is logged under its field name and
// skipped without holding up the game.
void ClayAnimalsMinigame::PlaySound(const std::string& sound, const char* field) {
    const auto* entry = sound.empty() ? nullptr : QFAudioManager::GetClip(sound, audioBankName);
    if (!entry || !entry->clip || entry->clip->length() <= 0) {
        QFLog::LogError(Where() + ": " + field + " \"" + sound + "\" has no clip in " + audioBankName +
                        "; it is skipped");
        return;
    }
    QFAudioManager::Play(sound, audioBankName);
}

}  // namespace nookery
