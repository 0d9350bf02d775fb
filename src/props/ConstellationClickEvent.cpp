/*
 * Answers a tap on a constellation by pausing the skies of its group and playing a timed run of
 * sounds. The tap raises the manager's event, to which each constellation subscribes in Start, so
 * the tapped one pauses through the same call as its neighbours. A routine then reads the start
 * delays of the particle systems and times the chimes by them; it does not play the effects
 * itself. Every version runs the routine, and PlayRandom decides whether it is heard.
 */
#include "src/props/ConstellationClickEvent.h"

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/core/QFAudioManager.h"
#include "src/core/QFExtensions.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"

namespace nookery {
ENGINE_REGISTER(ConstellationClickEvent)

namespace {
// A missing particle system counts as a delay of 0.
float StartDelay(const engine::ParticleSystem* ps) { return ps ? ps->main.startDelay.constant() : 0.0f; }
}  // namespace

void ConstellationClickEvent::Start() {
    ClickEvent::Start();
    constellationManager = GetComponentInParent<ConstellationManager>(true);
    if (constellationManager)
        constellationManager->ConstallationClicked.Add(this, &ConstellationClickEvent::CallPauseMovement);
    else
        engine::Log::Error(this, "no ConstellationManager above it: a tap pauses no sky");
    if (soundNames.empty()) engine::Log::Error(this, "soundNames is empty: the stars light without a sound");
    if (constellationCompleteSounds.empty())
        engine::Log::Error(this, "constellationCompleteSounds is empty: the constellation completes without a sound");
}

void ConstellationClickEvent::AddExtraFunctionsToTriggers() {
    ClickEvent::AddExtraFunctionsToTriggers();
    if (triggerEventInstances.empty() || !triggerEventInstances.front()) return;
    auto& onTrigger = triggerEventInstances.front()->onTrigger;
    // Removing first keeps a single subscription when this is called again; a second one would
    // start the sound routine twice for one tap.
    onTrigger.Remove(this, &ConstellationClickEvent::InvokeConstellationClickedEvent);
    onTrigger.Add(this, &ConstellationClickEvent::InvokeConstellationClickedEvent);
}

void ConstellationClickEvent::InvokeConstellationClickedEvent(InteractiveObject*) {
    // Without a manager only the pause is lost; the sounds still start.
    if (constellationManager) constellationManager->ConstallationClicked.Invoke();
    StartRoutine(PlayConstellationIndividualStarSounds());
}

void ConstellationClickEvent::CallPauseMovement() {
    if (wallObjectMovement) wallObjectMovement->PauseMovement(pauseOnClickTime);
}

bool ConstellationClickEvent::SpeaksForTheRoom() const {
    RoomManager* rooms = RoomManager::IfAvailable();
    Room* room = rooms ? rooms->ActiveRoom() : nullptr;
    // With no active room there is no primary copy to leave the sound to, so this version plays
    // it.
    return !room || room->IsInPrimaryCopy(interactiveObject.get());
}

void ConstellationClickEvent::PlayRandom(const std::vector<std::string>& names, const std::string& bank) {
    // Every copy's version lights its stars; only the primary copy's is heard, so a tap chimes once.
    if (names.empty() || !SpeaksForTheRoom()) return;
    Quillforge::QFAudioManager::Play(Quillforge::QFExtensions::RandomItem(names), bank);
}

engine::Routine ConstellationClickEvent::PlayConstellationIndividualStarSounds() {
    float previous = 0;
    for (size_t i = 0; i < individualStars.size(); ++i) {
        float d = StartDelay(individualStars[i].get());
        // Start delays count from the tap, so each wait is only the difference from the star
        // before. Delays of 0.5, 0.8 and 1.5 give waits of 0.5, 0.3 and 0.7 s, which is why the
        // stars have to be listed by rising delay.
        co_await engine::Seconds(d - previous);
        previous = d;
        PlayRandom(soundNames, audioBank);
    }
    // Without a final burst the remaining wait is 0 and the completion sound follows the last
    // chime at once. With a burst at 2.0 after a last star at 1.5, it waits 0.5 s.
    float burst = finalBurst ? StartDelay(finalBurst.get()) : previous;
    co_await engine::Seconds(burst - previous);
    PlayRandom(constellationCompleteSounds, constellationCompleteAudioBank);
}

}  // namespace nookery
