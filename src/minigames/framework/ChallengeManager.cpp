/*
 * Turns reports from play into completed challenge steps and shows the result. A report names a
 * challenge and something to match; matching steps are marked complete, the step particle is
 * considered, and Reconfigure refreshes the panel and bubble and announces a finished challenge.
 * TryBeginUnboxing then rewards that challenge, which ends its announcements. The asset list is
 * loaded on the first query that needs it, and the queries rely on the loader having kept only
 * assets with a valid current tier. Two step numbers, shared by the reports, decide when a step
 * particle plays.
 */
#include "src/minigames/framework/ChallengeManager.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "src/core/QFPlayerPrefs.h"
#include "src/minigames/framework/BoxDeliveryPanel.h"
#include "src/minigames/framework/HintPanel.h"
#include "src/minigames/framework/Minigame.h"
#include "src/progression/HintBubble.h"
#include "src/services/PanelLookup.h"
#include "src/shell/events/OpenPanelEvent.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/tutorials/FTUManager.h"

namespace nookery {
ENGINE_REGISTER(ChallengeManager)

namespace {
// Assets with an id above this are left out at load, so a MinigameID value added after GrowPlants
// needs this bound moved.
constexpr int kLastMinigameValue = static_cast<int>(MinigameID::GrowPlants);
// Compared with a squared distance, so colours may lie roughly 0.00001 apart before they stop
// matching.
constexpr float kColourTolerance = 9.9999994e-11f;

Minigame* Current() { return Minigame::IfAvailable(); }

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
    // hence the cast through unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Compares names, not pointers, so two sprite objects with the same name count as one. A null
// sprite matches nothing, not even another null.
bool SameName(const engine::Sprite* a, const engine::Sprite* b) {
    return a && b && a->name() == b->name();
}
}  // namespace

void ChallengeManager::Start() {
    auto make = [this](engine::ParticleSystem* templ) -> engine::ParticleSystem* {
        // An unset template leaves its instance null, which PlayAt and
        // SetParticleLocationsToHintPanel pass over.
        if (!templ) return nullptr;
        engine::GameObject* copy = engine::Instantiate(templ->gameObject(), transform()->position(),
                                                       transform()->rotation(), transform());
        copy->SetActive(true);  // templates wait switched off
        return copy->GetComponent<engine::ParticleSystem>();
    };
    stepInstance_ = make(completeStepParticle.get());
    fullInstance_ = make(completeFullChallengeParticle.get());
    resetInstance_ = make(resetChallengeParticle.get());
}

// ---- Loading and queries ----

void ChallengeManager::InitializeChallenges() {
    InitializeChallenges(engine::Resources::LoadAll<ChallengeAsset>(kAssetFolder));
}

void ChallengeManager::InitializeChallenges(const std::vector<ChallengeAsset*>& assets) {
    // Set even for an empty list, so EnsureLoaded neither replaces a list given by a caller nor
    // searches the folder again when nothing was kept.
    loaded_ = true;
    challenges.clear();
    for (ChallengeAsset* asset : assets) {
        if (!asset) continue;
        const std::string& file = asset->assetPath;
        int value = static_cast<int>(asset->id);
        if (value < 0 || value > kLastMinigameValue) {
            engine::Log::Error("ChallengeManager: " + file + ": unknown minigame id " + std::to_string(value) +
                               "; left out");
            continue;
        }
        if (asset->challengeTiers.empty()) {
            engine::Log::Error("ChallengeManager: " + file + ": no challenge tiers; left out");
            continue;
        }
        // The first asset for an id wins, so GetChallengeByID can stop at its first hit.
        if (std::any_of(challenges.begin(), challenges.end(), [&](ChallengeAsset* c) { return c->id == asset->id; })) {
            engine::Log::Error("ChallengeManager: " + file + ": a second challenge for " + engine::EnumName(asset->id) +
                               "; left out");
            continue;
        }
        // Asset objects can still hold progress from an earlier load. This comes before Initialize
        // because that call may change currentTier, and the tier to clear is the one that was in
        // use.
        if (ChallengeAsset::Challenge* before = asset->GetChallenge()) before->ClearSteps();
        asset->Initialize();
        // The counting queries, TryBeginUnboxing and ResetAllChallenges use GetChallenge() without
        // a null check and depend on this filter. A stored tier of 2 in an asset with two tiers (0
        // and 1) is left out here.
        if (!asset->GetChallenge()) {
            engine::Log::Error("ChallengeManager: " + file + ": stored tier " + std::to_string(asset->currentTier) +
                               " is past its " + std::to_string(asset->challengeTiers.size()) + " tiers; left out");
            continue;
        }
        challenges.push_back(asset);
    }
}

void ChallengeManager::EnsureLoaded() {
    if (!loaded_) InitializeChallenges();
}

ChallengeAsset* ChallengeManager::GetChallengeByID(MinigameID id) {
    EnsureLoaded();
    for (ChallengeAsset* c : challenges)
        if (c->id == id) return c;
    return nullptr;
}

std::vector<ChallengeAsset*> ChallengeManager::GetChallengesByRoom(RoomNames room) {
    EnsureLoaded();
    std::vector<ChallengeAsset*> out;
    for (ChallengeAsset* c : challenges)
        if (c->roomName == room) out.push_back(c);
    return out;
}

// Counts assets, not tiers: each contributes its current tier only.
int ChallengeManager::GetTotalCompletedChallenges() {
    EnsureLoaded();
    return static_cast<int>(std::count_if(challenges.begin(), challenges.end(), [](ChallengeAsset* c) {
        return c->GetChallenge()->IsChallengeComplete();
    }));
}

int ChallengeManager::GetTotalChallengesCount() {
    EnsureLoaded();
    return static_cast<int>(challenges.size());
}

// Looks at the current tier of each loaded challenge in the asset's room. A room with no loaded
// challenges counts as complete.
bool ChallengeManager::CheckRoomCompletion(ChallengeAsset* asset) {
    if (!asset) return false;
    for (ChallengeAsset* c : GetChallengesByRoom(asset->roomName))
        if (!c->GetChallenge()->IsChallengeComplete()) return false;
    return true;
}

RoomNames ChallengeManager::CurrentRoom() const {
    Minigame* game = Current();
    return RoomManager::FindRoomFromMinigame(game ? game->RoomSceneName() : std::string());
}

std::string ChallengeManager::GetChallengeNumber() {
    // Counted against the room's own number of photos: the play room has six.
    std::vector<ChallengeAsset*> room = GetChallengesByRoom(CurrentRoom());
    int complete = static_cast<int>(
        std::count_if(room.begin(), room.end(), [](ChallengeAsset* c) { return c->GetChallenge()->IsChallengeComplete(); }));
    return std::to_string(complete) + "/" + std::to_string(room.size());
}

std::string ChallengeManager::GetChallengeRoomName() { return "RoomNames/" + engine::EnumName(CurrentRoom()); }

engine::Sprite* ChallengeManager::GetChallengePawImage() {
    // A negative room value would turn into a huge size_t here and fail the range test below,
    // giving null like any room without a picture.
    size_t index = static_cast<size_t>(CurrentRoom());
    return index < pawPrintImageArray.size() ? pawPrintImageArray[index] : nullptr;
}

// Names what is still open, preferring the object name over the sprite name. Steps with neither
// are skipped, so the list can be shorter than the number of open steps; repeated names are kept,
// and GetChallengeObjects then returns the same item for each.
std::vector<std::string> ChallengeManager::GetGameObjectNames(Challenge* challenge) {
    std::vector<std::string> out;
    if (!challenge) return out;
    for (const ChallengeStep& s : challenge->challengeSteps) {
        if (s.complete) continue;
        if (!s.gameObjectName.empty())
            out.push_back(s.gameObjectName);
        else if (s.sprite)
            out.push_back(s.sprite->name());
    }
    return out;
}

std::vector<std::string> ChallengeManager::GetSpriteNames(Challenge* challenge) {
    std::vector<std::string> out;
    if (!challenge) return out;
    for (const ChallengeStep& s : challenge->challengeSteps)
        if (!s.complete && !s.SpriteName().empty()) out.push_back(s.SpriteName());
    return out;
}

// ---- Progress ----

bool ChallengeManager::Eligible(const Challenge& c, size_t index, bool honourOrder) {
    // The index == 0 test has to come before the look at index - 1, which would wrap around for
    // the first step. Only the direct predecessor is checked, and a step that is already complete
    // still counts as eligible.
    return !honourOrder || !c.mustCompleteInOrder || index == 0 || c.challengeSteps[index - 1].complete;
}

// Goes through the steps once, front to back, and marks matches at once, so a completed step can
// open the next one within the same report. With ordered steps A, A, B, one report of A completes
// steps 0 and 1. Steps already complete are matched again, so true means that something matched,
// not that something is new. The refresh at the end also happens when nothing matched.
template <class Match>
bool ChallengeManager::Walk(Challenge* challenge, bool honourOrder, Match match) {
    if (!challenge) return false;
    bool any = false;
    auto& steps = challenge->challengeSteps;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (Eligible(*challenge, i, honourOrder) && match(steps[i])) {
            steps[i].complete = true;
            completedStepNumber = static_cast<int>(i);
            any = true;
        }
        // Called for each step, matched or not; the comparison with currentStepNumber prevents
        // repeats. When step 0 of three completes, the first call plays and sets currentStepNumber
        // to 0, and the later calls find 0 instead of the expected 1 and return.
        PlayStepCompleteParticle(completedStepNumber, challenge);
    }
    Reconfigure(challenge);
    return any;
}

void ChallengeManager::ProgressChallengeGiveItem(Challenge* challenge, engine::Sprite* sprite,
                                                 std::optional<HeroCharacterID> hero) {
    // A hero other than the challenge's own ends the report without a refresh; no hero at all
    // means that the sprite alone decides.
    if (!challenge || (hero && *hero != challenge->heroID)) return;
    Walk(challenge, true, [&](const ChallengeStep& s) { return SameName(s.sprite, sprite); });
}

void ChallengeManager::ProgressChallengeGiveItemToSpecificHero(Challenge* challenge, engine::Sprite* sprite,
                                                               std::optional<HeroCharacterID> hero) {
    // Here the hero is compared per step. Without a hero no step matches, but the display is still
    // refreshed.
    Walk(challenge, true, [&](const ChallengeStep& s) {
        return hero && s.specificCharacterID == *hero && SameName(s.sprite, sprite);
    });
}

bool ChallengeManager::ProgressChallengeSpriteList(Challenge* challenge, const std::vector<engine::Sprite*>& sprites) {
    if (!challenge) return false;
    bool any = false;
    auto& steps = challenge->challengeSteps;
    // Steps form the outer loop, so the order of the sprites does not matter: for ordered steps A,
    // B and the list B, A, step 0 finds A and then step 1 finds B. Sprites are not used up, so one
    // can complete several steps.
    for (size_t i = 0; i < steps.size(); ++i)
        for (engine::Sprite* sprite : sprites) {
            if (Eligible(*challenge, i, true) && SameName(steps[i].sprite, sprite)) {
                steps[i].complete = true;
                completedStepNumber = static_cast<int>(i);
                any = true;
            }
            PlayStepCompleteParticle(completedStepNumber, challenge);
        }
    Reconfigure(challenge);
    return any;
}

void ChallengeManager::ProgressChallengeSpriteRendererList(Challenge* challenge,
                                                           const std::vector<engine::SpriteRenderer*>& renderers) {
    // Passes false for honourOrder: this report completes matching steps even in a challenge with
    // mustCompleteInOrder.
    Walk(challenge, false, [&](const ChallengeStep& s) {
        return std::any_of(renderers.begin(), renderers.end(),
                           [&](engine::SpriteRenderer* r) { return r && SameName(s.sprite, r->sprite); });
    });
}

void ChallengeManager::ProgressChallengeByMaterial(Challenge* challenge, const engine::Material* material) {
    // Materials are compared by pointer, not by name. The null test keeps a null report from
    // matching steps that have no material.
    Walk(challenge, true, [&](const ChallengeStep& s) { return material && s.matchingMaterial.get() == material; });
}

void ChallengeManager::ProgressChallengeByColouredSprite(Challenge* challenge, engine::Sprite* sprite,
                                                         engine::Color colour) {
    Walk(challenge, true, [&](const ChallengeStep& s) {
        const engine::Color& c = s.matchingColour;
        // Squared distance over all four channels, alpha included. A difference of 0.001 in one
        // channel gives 0.000001, already far above the limit.
        float d = (c.r - colour.r) * (c.r - colour.r) + (c.g - colour.g) * (c.g - colour.g) +
                  (c.b - colour.b) * (c.b - colour.b) + (c.a - colour.a) * (c.a - colour.a);
        return SameName(s.sprite, sprite) && d < kColourTolerance;
    });
}

void ChallengeManager::ProgressChallengeByInstantiatedGameObject(Challenge* challenge,
                                                                 const engine::GameObject* object) {
    // An instantiated copy carries "(Clone)" after its template's name, so a step named "Apple"
    // matches "Apple(Clone)" but not "Apple".
    Walk(challenge, true,
         [&](const ChallengeStep& s) { return object && s.gameObjectName + "(Clone)" == object->name; });
}

void ChallengeManager::ProgressChallengeByInstantiatedGameObjectDuplicates(Challenge* challenge,
                                                                           const engine::GameObject* object,
                                                                           int stepIndex) {
    if (!challenge || stepIndex < 0 || stepIndex >= static_cast<int>(challenge->challengeSteps.size())) return;
    // Only the step given by the caller is tested, so steps that share an object name can be
    // completed one at a time, unlike in Walk.
    size_t i = static_cast<size_t>(stepIndex);
    if (!Eligible(*challenge, i, true)) {
        Reconfigure(challenge);
        return;
    }
    ChallengeStep& s = challenge->challengeSteps[i];
    if (object && s.gameObjectName + "(Clone)" == object->name) {
        s.complete = true;
        completedStepNumber = stepIndex;
    }
    PlayStepCompleteParticle(completedStepNumber, challenge);
    Reconfigure(challenge);
}

void ChallengeManager::ProgressChallengeByInt(Challenge* challenge, int value) {
    // buttonIntIndex defaults to 0, so a report of 0 also matches steps whose data sets no index.
    Walk(challenge, true, [&](const ChallengeStep& s) { return s.buttonIntIndex == value; });
}

void ChallengeManager::ProgressChallengeByComplete(Challenge* challenge) {
    bool first = true;
    // Everything matches, and each completed step makes the next eligible, so a single report
    // finishes ordered challenges too.
    Walk(challenge, true, [&](const ChallengeStep&) {
        if (!first) engine::Log::Info("ChallengeManager: previous challenge complete");
        first = false;
        return true;
    });
}

void ChallengeManager::ProgressChallengeColourCheck(Challenge* challenge, const std::string& colour) {
    if (!challenge || !challenge->mustCompleteInOrder) return;
    auto& steps = challenge->challengeSteps;
    for (size_t i = 0; i < steps.size(); ++i) {
        // A finished step is passed over, so a colour asked for twice moves on to its second step.
        if (steps[i].complete || !Eligible(*challenge, i, true)) continue;
        // Only the sprite name is lowered, so the caller has to pass the colour in lower case. It
        // may stand anywhere in the name: "red" is found in "Cup_Red".
        if (Lower(steps[i].SpriteName()).find(colour) == std::string::npos) continue;
        steps[i].complete = true;
        completedStepNumber = static_cast<int>(i);
        Reconfigure(challenge);
        PlayStepCompleteParticle(completedStepNumber, challenge);
        return;
    }
}

void ChallengeManager::ProgressChallengeByStep(Challenge* challenge, int index) {
    if (!challenge || index < 0 || index >= static_cast<int>(challenge->challengeSteps.size())) return;
    auto& steps = challenge->challengeSteps;
    // The index is where the search starts, not necessarily the step completed. With steps 0 and 1
    // done, index 0 completes step 2. In an ordered challenge, an index whose predecessor is open
    // stops at once and changes nothing.
    for (size_t i = static_cast<size_t>(index); i < steps.size(); ++i) {
        if (!Eligible(*challenge, i, true)) break;
        if (!steps[i].complete) {
            steps[i].complete = true;
            completedStepNumber = static_cast<int>(i);
            break;
        }
    }
    PlayStepCompleteParticle(completedStepNumber, challenge);
    Reconfigure(challenge);
}

// ---- Display and reward ----

void ChallengeManager::Reconfigure(Challenge* challenge) {
    if (!challenge) return;
    if (auto* hints = FindPanel<HintPanel>()) hints->Configure(challenge);
    engine::GameObject* hint = engine::GameObject::FindWithTag(kHintTag);
    // The hint panel is refreshed regardless, but the announcement below needs the tagged hint
    // object. Without it completionReported stays false, so a later refresh can still send the
    // record.
    if (!hint) return;
    if (challenge->IsChallengeComplete() && !challenge->Rewarded()) {
        // Runs on each refresh while the challenge is complete and unrewarded; only the success
        // record below is limited to one.
        PlayAt(fullInstance_.get());
        if (auto* open = hint->GetComponentInParent<OpenPanelEvent>()) open->secondaryFunction = true;
        if (auto* ftu = FTUManager::IfAvailable()) ftu->ShowUnboxingFTUHand();
        // One success record per completion, however often the hint refreshes before the photo is taken.
        if (!challenge->completionReported) {
            // Set before the event goes out, so a refresh triggered from within ChallengeEvent
            // would not send a second record.
            challenge->completionReported = true;
            if (Minigame* game = Current()) game->ChallengeEvent(true);
        }
    }
    if (auto* bubble = hint->GetComponentInParent<HintBubble>()) bubble->Configure();
}

bool ChallengeManager::TryBeginUnboxing(bool exiting) {
    Minigame* game = Current();
    ChallengeAsset* asset = game ? GetChallengeByID(game->ID()) : nullptr;
    if (!asset) return false;
    Challenge* challenge = asset->GetChallenge();
    if (!challenge->IsChallengeComplete() || challenge->Rewarded()) return false;
    // Rewarding comes first, so a second call finds Rewarded() true and returns false instead of
    // opening the box again.
    challenge->Reward();
    game->Pause();
    if (auto* box = FindPanel<BoxDeliveryPanel>()) box->Show(exiting, asset->challengeImage);
    return true;
}

void ChallengeManager::PlayStepCompleteParticle(int completedStep, Challenge* challenge) {
    if (!challenge || challenge->IsChallengeComplete()) return;
    int last = static_cast<int>(challenge->challengeSteps.size()) - 1;
    // Plays only for the step right after the last one shown, and not for the final step. With
    // four steps and currentStepNumber -1, completing step 2 first shows nothing; completing step
    // 0 does, and then step 1 is next in line.
    if (completedStep >= last || completedStep != currentStepNumber + 1) return;
    // Only a step that is done gets the particle (a report that matched nothing leaves it for later).
    if (completedStep < 0 || !challenge->challengeSteps[static_cast<size_t>(completedStep)].complete) return;
    PlayAt(stepInstance_.get());
    currentStepNumber = completedStep;
}

void ChallengeManager::PlayAt(engine::ParticleSystem* particle) {
    // Moves the instances before each play, since the marker may have moved or appeared since the
    // last time. Without a marker they stay where they are.
    SetParticleLocationsToHintPanel();
    if (particle) particle->Play();
}

void ChallengeManager::SetParticleLocationsToHintPanel() {
    engine::GameObject* marker = engine::GameObject::FindWithTag(kHintPositionTag);
    if (!marker) return;
    for (auto* p : {stepInstance_.get(), fullInstance_.get(), resetInstance_.get()})
        if (p) p->transform()->SetPosition(marker->transform()->position());
}

// ---- Resets ----

bool ChallengeManager::ResetChallenge(Challenge* challenge) {
    // A complete challenge is left alone, so one waiting for its photo, or already rewarded, does
    // not lose its steps here.
    if (!challenge || challenge->IsChallengeComplete()) return false;
    challenge->ClearSteps();
    PlayAt(resetInstance_.get());
    // Lets the particle of step 0 play again. completedStepNumber keeps its old value, but that
    // step is open now, so PlayStepCompleteParticle ignores it.
    currentStepNumber = -1;
    Reconfigure(challenge);
    return true;
}

void ChallengeManager::ResetStage(MinigameID id) {
    ChallengeAsset* asset = GetChallengeByID(id);
    if (!asset) return;
    asset->ResetStage();
    Minigame* game = Current();
    // During a minigame its own challenge is shown, even when the stage reset belongs to another
    // id.
    Reconfigure(game ? game->GetChallenge() : asset->GetChallenge());
}

void ChallengeManager::ResetAllChallenges() {
    EnsureLoaded();
    // Covers the current tier of each loaded asset; other tiers keep their flags, unlike in
    // ChallengeAsset::ResetChallenge.
    for (ChallengeAsset* c : challenges) {
        Challenge* tier = c->GetChallenge();
        tier->UnReward();
        tier->ClearSteps();
    }
    Quillforge::QFPlayerPrefs::Save();
}

}  // namespace nookery
