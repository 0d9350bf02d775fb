#pragma once
// A constellation in the window: a tap lights its stars one after another (the click step plays the star
// effects, which wait their own start delays), chimes a star sound as each lights and a completion sound
// with the final burst, and pauses the drifting sky of every constellation of its group (the
// ConstellationManager above it), each for its own pauseOnClickTime. One copy's version plays the sounds.
//   { "type": "ConstellationClickEvent", "pauseOnClickTime": 3, "wallObjectMovement": "#1300/WallObjectMovement",
//     "individualStars": ["#1311/ParticleSystem", "#1312/ParticleSystem", "#1313/ParticleSystem"],
//     "audioBank": "Sky_SFX", "soundNames": ["StarChime_1", "StarChime_2"], "finalBurst": "#1314/ParticleSystem",
//     "constellationCompleteAudioBank": "Sky_SFX", "constellationCompleteSounds": ["ConstellationDone"],
//     "TriggerTapTiming": "ShortTap", "repeatListWhenFinished": true, "triggerEvents": ["Steps/Bedroom/Constellation"] }
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "src/props/ConstellationManager.h"
#include "src/props/WallObjectMovement.h"
#include "src/shell/events/ClickEvent.h"

namespace nookery {

class ConstellationClickEvent : public ClickEvent {
    ENGINE_OBJECT(ConstellationClickEvent, ClickEvent)
public:
    // Constellation variables
    float pauseOnClickTime = 3;
    engine::Ref<WallObjectMovement> wallObjectMovement;
    std::vector<engine::Ref<engine::ParticleSystem>> individualStars;  // in lighting order
    // Individual star sounds
    std::string audioBank;
    std::vector<std::string> soundNames;
    // Constellation complete sound
    engine::Ref<engine::ParticleSystem> finalBurst;
    std::string constellationCompleteAudioBank;
    std::vector<std::string> constellationCompleteSounds;
    template <class V>
    void Fields(V& v) {
        v("pauseOnClickTime", pauseOnClickTime);
        v("wallObjectMovement", wallObjectMovement);
        v("individualStars", individualStars);
        v("audioBank", audioBank);
        v("soundNames", soundNames);
        v("finalBurst", finalBurst);
        v("constellationCompleteAudioBank", constellationCompleteAudioBank);
        v("constellationCompleteSounds", constellationCompleteSounds);
    }

    ConstellationClickEvent() { repeatListWhenFinished = true; }

    // Run-time state.
    engine::Ref<ConstellationManager> constellationManager;

    void Start() override;
    void AddExtraFunctionsToTriggers() override;

    // The tap (the object is not read): the group pauses and the star sounds start.
    void InvokeConstellationClickedEvent(InteractiveObject* tapped);
    void CallPauseMovement();
    engine::Routine PlayConstellationIndividualStarSounds();

private:
    void PlayRandom(const std::vector<std::string>& names, const std::string& bank);
    bool SpeaksForTheRoom() const;
};

}  // namespace nookery
