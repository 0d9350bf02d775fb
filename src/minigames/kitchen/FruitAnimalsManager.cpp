/*
 * Lays out a round of fruits and rewards the finished animal. Start and later calls of ResetGame
 * share one path: the templates are gathered, those matching the open challenge steps are put
 * forward, and copies of the drawn ones replace whatever the slots held. MakeFruitAnimal ends the
 * round by hiding the slots and the straws and reporting the animal's picture, so ResetGame has to
 * run before fruits show again.
 */
#include "src/minigames/kitchen/FruitAnimalsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFLog.h"
#include "src/minigames/framework/ChallengeManager.h"

namespace nookery {
ENGINE_REGISTER(FruitAnimalsManager)

using Quillforge::QFAudioManager;
using Quillforge::QFLog;

namespace {
// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

std::string FruitAnimalsManager::Where() const { return gameObject()->scene().name() + "/" + gameObject()->name; }

void FruitAnimalsManager::Start() {
    Minigame::Start();
    ResetGame();
}

void FruitAnimalsManager::ResetGame() {
    Minigame::ResetGame();
    std::vector<engine::GameObject*> templates;
    for (const auto& t : fruitObjects)
        if (t) templates.push_back(t.get());
    if (templates.empty())
        QFLog::LogError(Where() + ": fruitObjects holds no fruit to lay out");
    else if (templates.size() < fruitSlots.size())
        engine::Log::Warning(Where() + ": fruitObjects has " + std::to_string(templates.size()) + " fruits for " +
                          std::to_string(fruitSlots.size()) + " fruitSlots, so some repeat");

    // The fruits whose names the open steps' pictures carry, first step first.
    std::vector<engine::GameObject*> include;
    // A template counts when its name occurs anywhere in a picture's name, ignoring case: "orange"
    // matches "FruitAnimals_Orange". Two pictures that match one template enter it twice.
    if (auto* challenges = ChallengeManager::IfAvailable())
        for (const std::string& name : challenges->GetSpriteNames(GetChallenge()))
            for (engine::GameObject* t : templates)
                if (Lower(name).find(Lower(t->name)) != std::string::npos) include.push_back(t);

    std::vector<engine::GameObject*> drawn;
    // With no templates nothing is drawn, and the loop below only empties the slots.
    if (!templates.empty())
        drawn = RandomUniqueItems(templates, static_cast<int>(fruitSlots.size()), id, include);
    for (size_t i = 0; i < fruitSlots.size(); ++i) {
        engine::Transform* slot = fruitSlots[i].get();
        if (!slot) continue;
        // The child list is copied first, so destroying a child cannot disturb the loop over it.
        std::vector<engine::Transform*> old = slot->children();
        for (engine::Transform* child : old) engine::Destroy(child->gameObject());
        // The copy is switched on explicitly, as its template may be inactive. A slot beyond the
        // end of the draw stays empty.
        if (i < drawn.size()) engine::Instantiate(drawn[i], slot, false)->SetActive(true);
    }

    Show(particleObject, false);
    // Raised only after the new copies are in their slots.
    onSetFruitsActive.Invoke(true);
    Show(strawsObject, true);
    for (const auto& slot : fruitSlots)
        if (slot) slot->gameObject()->SetActive(true);
}

void FruitAnimalsManager::MakeFruitAnimal(FruitAnimalFruits fruit) {
    if (bunnoController) bunnoController->PlayFruitAnimalAnimation(fruit);
    if (!successSound.empty()) QFAudioManager::Play(successSound, audioBankName, false, 1.0f, 0.1f);
    StartRoutine(HandleMakeFruitAnimalParticle());
    for (const auto& slot : fruitSlots)
        if (slot) slot->gameObject()->SetActive(false);
    Show(strawsObject, false);
    if (auto* challenges = ChallengeManager::IfAvailable())
        challenges->ProgressChallengeGiveItem(GetChallenge(), GetToothpickAnimalSprite(fruit));
}

engine::Sprite* FruitAnimalsManager::GetToothpickAnimalSprite(FruitAnimalFruits fruit) const {
    // The enum value is the index itself, so value 2 takes the third picture, and reordering
    // either side mixes up the animals. The negative check has to precede the cast to size_t,
    // which would turn -1 into a huge index.
    int at = static_cast<int>(fruit);
    if (at < 0 || at >= static_cast<int>(toothpickAnimals.size()) || !toothpickAnimals[static_cast<size_t>(at)]) {
        QFLog::LogError(Where() + ": toothpickAnimals has no picture for " + std::string(engine::EnumName(fruit)));
        return nullptr;
    }
    return toothpickAnimals[static_cast<size_t>(at)];
}

engine::Routine FruitAnimalsManager::HandleMakeFruitAnimalParticle() {
    // The local reference makes the routine hide the same object it showed, even if the field
    // changes during the wait.
    engine::Ref<engine::GameObject> particles = particleObject;
    Show(particles, true);
    co_await engine::Seconds(1.0f);
    Show(particles, false);
}

}  // namespace nookery
