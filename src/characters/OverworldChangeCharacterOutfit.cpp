/*
 * Steps a character through its clothing sets, applies the chosen one to skeleton and hands, and
 * stores its index in the preferences. Start holds tapping back and waits for the task manager;
 * AllowOutfitChanging then enables it if more than one outfit is available and restores the saved
 * one. The next, previous, saved, name and task routes all end in SetToOutfit(int), which updates
 * currentOutfitIndex, calls Apply and saves. Availability is tested only when stepping and
 * counting, so a direct SetToOutfit can show a locked outfit.
 */
#include "src/characters/OverworldChangeCharacterOutfit.h"

#include "engine/base/Enum.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/Methods.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/SpineRig.h"
#include "src/core/QFLog.h"
#include "src/progression/UnlockContentTask.h"
#include "src/progression/UnlockContentTaskManager.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(OverworldChangeCharacterOutfit)
ENGINE_METHOD(OverworldChangeCharacterOutfit, SetDefault)
ENGINE_METHOD(OverworldChangeCharacterOutfit, SetToPreviousOutfit)
ENGINE_METHOD(OverworldChangeCharacterOutfit, SetToSavedOutfit)
ENGINE_METHOD(OverworldChangeCharacterOutfit, AllowOutfitChanging)

bool OverworldChangeCharacterOutfit::InOverworld() {
    return RoomManager::Available() && RoomManager::Instance()->GetRoom() == RoomNames::Overworld;
}

bool OverworldChangeCharacterOutfit::WardrobeTaskComplete() {
    // A missing manager or task counts as not done, so the rooms then keep the tap handler and its
    // sound.
    if (!UnlockContentTaskManager::Available()) return false;
    UnlockContentTask* task = UnlockContentTaskManager::Instance()->GetTask(kWardrobeTask);
    return task && task->IsComplete();
}

engine::Skeleton* OverworldChangeCharacterOutfit::Skeleton() {
    if (!CharacterSkeletonMechanim) CharacterSkeletonMechanim = GetComponent<engine::Skeleton>();
    return CharacterSkeletonMechanim.get();
}

void OverworldChangeCharacterOutfit::Start() {
    ClickEvent::Start();
    if (!characterSpineRig) characterSpineRig = GetComponent<SpineRig>();
    indexOfCurrentTrigger = 0;
    triggerOnAllVersions = false;
    // Holds taps back until AllowOutfitChanging clears this flag. Set after ClickEvent::Start, so
    // it replaces whatever the base or the scene data left here.
    triggerOnNoVersions = true;
    // The HeroCharacterID field hides the enum of that name inside this class, hence the nookery::
    // prefix. In the overworld Tolla and Moffin skip the wait, so their flags stay as set above
    // until AllowOutfitChanging is called another way.
    bool huggers = HeroCharacterID == nookery::HeroCharacterID::Tolla || HeroCharacterID == nookery::HeroCharacterID::Moffin;
    if (!(InOverworld() && huggers)) WaitForTaskManager([this] { AllowOutfitChanging(); });
}

void OverworldChangeCharacterOutfit::AddExtraFunctionsToTriggers() {
    ClickEvent::AddExtraFunctionsToTriggers();
    if (!InOverworld() && WardrobeTaskComplete()) return;
    if (triggerEventInstances.empty() || !triggerEventInstances.front()) return;
    auto& onTrigger = triggerEventInstances.front()->onTrigger;
    // Removing before adding keeps a single subscription if this runs again; a double one would
    // skip an outfit on each tap. Only the first trigger event gets the handler.
    onTrigger.Remove(this, &OverworldChangeCharacterOutfit::SetNextOutfit);
    onTrigger.Add(this, &OverworldChangeCharacterOutfit::SetNextOutfit);
}

void OverworldChangeCharacterOutfit::TriggerSound() {
    // The exact opposite of the early return in AddExtraFunctionsToTriggers, so the sound plays
    // just where a tap may change the outfit. Change both together.
    if (InOverworld() || !WardrobeTaskComplete()) ClickEvent::TriggerSound();
}

void OverworldChangeCharacterOutfit::SetToOutfit(int outfitNumber) {
    if (outfitNumber < 0 || outfitNumber >= static_cast<int>(clothingSets.size())) {
        Quillforge::QFLog::LogError(gameObject()->name + " has no outfit number " + std::to_string(outfitNumber));
        return;
    }
    // Taken before the index moves, because the sparkle test below compares the old look with the
    // new one.
    int shown = currentOutfitIndex;
    if (shown != previousOutfit) previousOutfit = shown;
    currentOutfitIndex = outfitNumber;
    Apply(outfitNumber);
    // Sparkles whenever the look really changes, whichever way it goes.
    if (shown != outfitNumber && outfitParticleSystem) {
        outfitParticleSystem->Stop();
        outfitParticleSystem->Play();
    }
    // Characters without a key still change, but nothing is remembered. The index is what gets
    // stored, so reordering clothingSets changes what existing saves mean.
    if (!PlayerPrefsOutfitKey.empty()) {
        engine::PlayerPrefs::SetInt(PlayerPrefsOutfitKey, outfitNumber);
        engine::PlayerPrefs::Save();
    }
}

// Expects a valid index; SetToOutfit(int) has checked the range. A set changes only the slots it
// lists, so each outfit must also name the slots it wants emptied.
void OverworldChangeCharacterOutfit::Apply(int n) {
    const OverworldClothingSet& set = clothingSets[static_cast<size_t>(n)];
    if (engine::Skeleton* sk = Skeleton()) {
        for (const OverworldClothingItem& item : set.ClothingSet) {
            // An empty attachment name is passed as no value rather than as an attachment called
            // "".
            std::optional<std::string> attachment;
            if (!item.AttachmentName.empty()) attachment = item.AttachmentName;
            if (sk->SlotIndex(item.SlotName) < 0) {
                Quillforge::QFLog::LogError(gameObject()->name + " outfit " + set.setName + ": no slot \"" +
                                            item.SlotName + "\"; item left out");
                continue;
            }
            if (!sk->SetAttachment(item.SlotName, attachment))
                Quillforge::QFLog::LogError(gameObject()->name + " outfit " + set.setName + ": slot \"" + item.SlotName +
                                            "\" has no attachment \"" + item.AttachmentName + "\"; item left out");
        }
        if (set.SkinChange && !set.SkinName.empty()) sk->SetSkin(set.SkinName);
    }
    if (characterSpineRig) {
        // Both flags are sent on every change, false included, so a hand filled by the last outfit
        // does not stay marked as full.
        characterSpineRig->ForceArmToRejectItems(Direction::Left, set.LeftHandFull);
        characterSpineRig->ForceArmToRejectItems(Direction::Right, set.RightHandFull);
    }
}

void OverworldChangeCharacterOutfit::SetToOutfit(const std::string& outfitName) {
    // The first set with this name wins; later duplicates cannot be reached by name.
    for (size_t i = 0; i < clothingSets.size(); ++i)
        if (clothingSets[i].setName == outfitName) {
            SetToOutfit(static_cast<int>(i));
            return;
        }
    Quillforge::QFLog::LogError("Failed to set outfit to this outfit name: " + outfitName);
}

// Matches only sets that require an unlock, and does not ask whether the task is complete. No
// match leaves the outfit as it is, without a log entry.
void OverworldChangeCharacterOutfit::SetToOutfit(MainTaskType task) {
    for (size_t i = 0; i < clothingSets.size(); ++i)
        if (clothingSets[i].RequiresUnlock && clothingSets[i].UnlockTask == task) {
            Quillforge::QFLog::Log("Setting to outfit number " + clothingSets[i].setName);
            SetToOutfit(static_cast<int>(i));
            return;
        }
}

void OverworldChangeCharacterOutfit::SetNextOutfit(InteractiveObject*) {
    // While the assigned renderer is disabled the tap changes nothing; with none assigned the
    // check is skipped.
    if (tollaMeshRender && !tollaMeshRender->enabled()) return;
    int count = static_cast<int>(clothingSets.size());
    if (count == 0) return;
    previousOutfit = currentOutfitIndex;
    int candidate = currentOutfitIndex;
    // Walks forward with wrap-around until an outfit is available. With four sets, 1 and 2 locked,
    // a tap on 0 tries 1, 2 and stops at 3. If only the current one is available, the walk comes
    // back to it and SetToOutfit shows no sparkles. kMaxCandidates bounds the loop.
    for (int tries = 1; tries <= kMaxCandidates; ++tries) {
        candidate = candidate + 1 >= count ? 0 : candidate + 1;
        if (tries == kMaxCandidates || CheckOutfitAvailable(candidate)) break;
    }
    Quillforge::QFLog::Log("Set to outfit " + std::to_string(candidate));
    SetToOutfit(candidate);
}

// Steps backwards through the list; it does not return to previousOutfit. From 0 in a list of
// four, the first candidate is 3.
void OverworldChangeCharacterOutfit::SetToPreviousOutfit() {
    if (tollaMeshRender && !tollaMeshRender->enabled()) return;
    int count = static_cast<int>(clothingSets.size());
    if (count == 0) return;
    previousOutfit = currentOutfitIndex;
    int candidate = currentOutfitIndex;
    for (int tries = 1; tries <= kMaxCandidates; ++tries) {
        candidate = candidate - 1 < 0 ? count - 1 : candidate - 1;
        if (tries == kMaxCandidates || CheckOutfitAvailable(candidate)) break;
    }
    Quillforge::QFLog::Log("Set to outfit " + std::to_string(candidate));
    SetToOutfit(candidate);
}

int OverworldChangeCharacterOutfit::SavedOutfitOption() const {
    // Zero stands for three cases: no key, nothing stored yet, or the everyday look saved.
    if (PlayerPrefsOutfitKey.empty()) return 0;
    return static_cast<int>(engine::PlayerPrefs::GetInt(PlayerPrefsOutfitKey, 0));
}

void OverworldChangeCharacterOutfit::SetToSavedOutfit() {
    previousOutfit = currentOutfitIndex;
    int saved = SavedOutfitOption();
    // Nothing is applied for 0, so whatever is currently shown stays.
    if (saved == 0) return;
    if (saved < 0 || saved >= static_cast<int>(clothingSets.size())) {
        // An older save or a changed wardrobe: keep the everyday look rather than guess.
        Quillforge::QFLog::LogError(gameObject()->name + ": saved outfit " + std::to_string(saved) + " is not one of its " +
                                    std::to_string(clothingSets.size()) + " outfits; keeping the default");
        return;
    }
    SetToOutfit(saved);
}

// Out-of-range numbers are simply unavailable. Sets without a lock pass before the manager is
// consulted, so they remain available when it does not exist; locked ones do not.
bool OverworldChangeCharacterOutfit::CheckOutfitAvailable(int outfitNumber) const {
    if (outfitNumber < 0 || outfitNumber >= static_cast<int>(clothingSets.size())) return false;
    const OverworldClothingSet& set = clothingSets[static_cast<size_t>(outfitNumber)];
    if (!set.RequiresUnlock) return true;
    if (!UnlockContentTaskManager::Available()) return false;
    UnlockContentTask* task = UnlockContentTaskManager::Instance()->GetTask(set.UnlockTask);
    return task && task->IsComplete();
}

int OverworldChangeCharacterOutfit::GetNumberOfOutfitsAvailable() const {
    int n = 0;
    for (int i = 0; i < static_cast<int>(clothingSets.size()); ++i)
        if (CheckOutfitAvailable(i)) ++n;
    return n;
}

// Unlike SetToOutfit by task, this ignores RequiresUnlock. The pointer leads into clothingSets, so
// it must not be kept across changes to that vector.
const OverworldClothingSet* OverworldChangeCharacterOutfit::GetClothingSetForTask(MainTaskType task) const {
    for (const OverworldClothingSet& set : clothingSets)
        if (set.UnlockTask == task) return &set;
    Quillforge::QFLog::Log("Outfit not found.");
    return nullptr;
}

void OverworldChangeCharacterOutfit::AllowOutfitChanging() {
    // One outfit leaves nothing to cycle to, so taps stay off and the saved outfit is not
    // restored. An everyday look plus one finished unlock gives 2, which is enough.
    if (GetNumberOfOutfitsAvailable() <= 1) return;
    triggerOnNoVersions = false;
    // True in the rooms, false in the overworld.
    triggerOnAllVersions = !InOverworld();
    SetToSavedOutfit();
}

void OverworldChangeCharacterOutfit::WaitForTaskManager(std::function<void()> onComplete) {
    StartRoutine(WaitForTaskManagerRoutine(std::move(onComplete)));
}

// Checks once per frame until the manager exists; if it is already there, the callback runs
// without waiting a frame. The callback is taken by value so that it lives in the coroutine across
// the waits.
engine::Routine OverworldChangeCharacterOutfit::WaitForTaskManagerRoutine(std::function<void()> onComplete) {
    while (!UnlockContentTaskManager::Available()) co_await engine::NextFrame{};
    if (onComplete) onComplete();
}

}  // namespace nookery
