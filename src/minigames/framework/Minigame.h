#pragma once
// The base of every minigame: the one component of a minigame scene (loaded additively over its room),
// reached as the current minigame through Minigame::Instance(). It starts the minigame (its camera, the
// started event, the tutorial hint, the play counters and timer, the entry counted by the room manager)
// and, when the room manager leaves it, books its time and raises the ended event.
//
// Pausing (the unboxing, a photo viewed), the challenge calls the games make, the unique random draw and
// the challenge analytics live here too. A derived game runs the base Start first, then its own ResetGame.
//
// A minigame scene holds one (or a derived game), and a camera on an object tagged "MinigameCamera":
//   { "name": "Minigame", "components": [ { "type": "Minigame", "id": "FeedBunno", "roomSceneName": "Kitchen" } ] }
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "src/core/Singleton.h"
#include "src/core/Timer.h"
#include "src/minigames/framework/ChallengeAsset.h"
#include "src/minigames/framework/MinigameID.h"

namespace nookery {

class InteractiveObject;

class Minigame : public Singleton<Minigame> {
    ENGINE_OBJECT(Minigame, Singleton<Minigame>)
public:
    static constexpr const char* MinigamesPlayedKey = "MinigamesPlayed";

    // A scene object a derived game makes: its template, where and how big.
    struct MinigameObject {
        engine::Ref<engine::GameObject> obj;
        engine::Vector3 pos;
        engine::Vector3 scale{1, 1, 1};
        template <class V>
        void Fields(V& v) {
            v("obj", obj);
            v("pos", pos);
            v("scale", scale);
        }
    };

    MinigameID id = MinigameID::FeedBunno;
    engine::Ref<engine::Transform> objectParent;
    std::string roomSceneName;
    bool showResetButton = false;
    std::shared_ptr<engine::AudioClip> minigameClip;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("objectParent", objectParent);
        v("roomSceneName", roomSceneName);
        v("showResetButton", showResetButton);
        v("minigameClip", minigameClip);
    }

    // Run-time state.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::ui::PhysicsRaycaster> raycaster;  // the room's pointer events, off while the minigame runs
    engine::Ref<engine::Camera> minigameCamera;
    engine::Ref<Timer> minigameTimer;
    engine::Ref<Timer> challengeMinigameTimer;  // only while the challenge was open at start
    engine::Ref<engine::Object> lastObject;      // free for derived games
    bool Paused = false;
    engine::Event<MinigameID> MinigameStart;
    engine::Event<MinigameID> MinigameEnd;

    MinigameID ID() const { return id; }
    const std::string& RoomSceneName() const { return roomSceneName; }
    const std::shared_ptr<engine::AudioClip>& MinigameClip() const { return minigameClip; }
    engine::Camera* MinigameCamera() const { return minigameCamera.get(); }
    bool InputDisabled() const { return inputDisabled_; }

    // Virtual operations, in slot order (after the singleton's creation and destruction hooks).
    // The start operation; derived games run it first.
    void Start() override;
    virtual void ResetGame() {}
    virtual void ResetButtonPressed() {}
    virtual void CheckForCombination(InteractiveObject* obj1, InteractiveObject* obj2) {
        (void)obj1;
        (void)obj2;
    }
    // Time stands still and the sound pauses.
    virtual void Pause();
    // Time and sound go on (also after PauseWithMusic).
    virtual void Unpause();
    // Time stands still; the music plays on (a photo is being looked at).
    virtual void PauseWithMusic();

    // The exit hook, called by the room manager when the minigame is left.
    virtual void ExitPressed();
    // Derived games ignore taps for `time` seconds.
    void DisableInput(float time);

    // ---- The challenge ----
    ChallengeAsset* GetChallengeAsset() const;
    // The current tier of this minigame's challenge, or null.
    ChallengeAsset::Challenge* GetChallenge() const;
    void SetupChallengeUI();
    void CheckChallenge(const engine::Material* material);
    void CheckChallengeStep(int index);
    void ResetChallenge();
    // The challenge record for analytics; a failure is not sent for a complete challenge.
    void ChallengeEvent(bool success);
    // How often this minigame has been entered.
    int GetMinigameRounds() const;

    // `count` items drawn without repeats (the list is used again once exhausted); while the challenge is
    // open, includeItems[0] is put in at a random place unless it was drawn. The list is never changed.
    template <class T>
    std::vector<T> RandomUniqueItems(const std::vector<T>& list, int count, MinigameID challengeId,
                                     const std::vector<T>& includeItems = {});

private:
    engine::Routine DisableInputFor(float time);
    engine::Routine PlayWhenReady();
    void MinigameTimeEvent();
    void HideOwnPanels();
    bool IncludeWanted(MinigameID challengeId) const;

    bool inputDisabled_ = false;
};

namespace detail {
// An include item counts when it is set: a non-null pointer or reference, any plain value.
template <class T>
bool IsSet(const T& item) {
    if constexpr (std::is_pointer_v<T>)
        return item != nullptr;
    else if constexpr (requires { item.get(); })
        return item.get() != nullptr;
    else
        return true;
}
}  // namespace detail

template <class T>
std::vector<T> Minigame::RandomUniqueItems(const std::vector<T>& list, int count, MinigameID challengeId,
                                           const std::vector<T>& includeItems) {
    std::vector<T> result;
    if (list.empty()) {
        engine::Log::Error("Minigame: Cannot select a random item from an empty list");
        return result;
    }
    if (static_cast<int>(list.size()) < count)
        engine::Log::Warning("Minigame: Requesting more items than are available will return a non-unique set");
    std::vector<T> pool = list;
    for (int i = 0; i < count; ++i) {
        if (pool.empty()) pool = list;
        size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        result.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<long>(at));
    }
    if (!includeItems.empty() && detail::IsSet(includeItems.front()) && !result.empty() && IncludeWanted(challengeId) &&
        std::find(result.begin(), result.end(), includeItems.front()) == result.end())
        result[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(result.size())))] = includeItems.front();
    return result;
}

}  // namespace nookery
