#pragma once
// The persistent manager of the guided first-time tutorials: owns the scene's list of tutorials, starts at
// most one at a time (automatically after a room load, or on request), skips them, and tells the game
// whether one runs and whether a given one is complete. With an empty list no tutorial ever runs.
//
// Scene set-up (main scene): { "type": "FTUController", "FTUs": ["#31/BeginnerFTU", "#32/TaskPanelFTU"] }
#include <string>
#include <vector>

#include "src/core/Singleton.h"
#include "src/tutorials/FTUType.h"
#include "src/tutorials/IndividualFTU.h"

namespace nookery {

class FTUController : public PersistentSingleton<FTUController> {
    ENGINE_OBJECT(FTUController, PersistentSingleton<FTUController>)
public:
    using FTUType = ::nookery::FTUType;

    std::vector<engine::Ref<IndividualFTU>> FTUs;  // in the order the automatic start searches them
    template <class V>
    void Fields(V& v) {
        v("FTUs", FTUs);
    }

    FTUType CurrentFTU = FTUType::None;  // the running tutorial's type

    // Hooks the automatic start to the room manager's room-loaded event (never removed).
    void Awake() override;
    bool isFTUActive() const { return CurrentFTU != FTUType::None; }

    // The automatic start after a room load: the first incomplete tutorial listed for the room, unless a
    // tutorial runs, the reward panel is showing or a minigame is present.
    void StartFTU();
    // Starts that tutorial unless one runs (a completed one runs again).
    void StartFTU(FTUType ftuType);
    // The tutorial of that type; ClickOnCharacter gives the magic-platform tutorial once TaskPack22 is done.
    IndividualFTU* GetFTU(FTUType ftuType);
    bool GetIsFTUComplete(FTUType ftuType);
    std::vector<IndividualFTU*> GetFTUsStartingInRoom(RoomNames roomName) const;
    IndividualFTU* ChooseFTUToStart() const;
    void SkipCurrentFTU();
    void SkipAllFTUs();
    // Clears every flag of the list, then starts Beginner.
    void ResetAllFTUSaveStates();
    void ResetFTUController() { CurrentFTU = FTUType::None; }
};

}  // namespace nookery
