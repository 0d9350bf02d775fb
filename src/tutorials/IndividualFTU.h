#pragma once
// The base of one guided tutorial: a scene component whose routine FTURoutine is the tutorial's script of
// steps. The base gives every tutorial the same start, completion (flag saved, sound) and skip. The
// tutorial controller starts and skips them through these virtual operations.
//
//   { "type": "BeginnerFTU", "FTUType": "Beginner", "FTUStartingRooms": ["Overworld"] }
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "src/shell/rooms/RoomNames.h"
#include "src/tutorials/FTUType.h"

namespace nookery {

class IndividualFTU : public engine::Behaviour {
    ENGINE_OBJECT(IndividualFTU, engine::Behaviour)
public:
    static constexpr float kSkipAnimationSeconds = 0.3f;

    ::nookery::FTUType FTUType = ::nookery::FTUType::None;
    std::vector<RoomNames> FTUStartingRooms;  // the rooms in whose load the automatic start may pick it
    float dragGoalDistance = 0.3f;
    template <class V>
    void Fields(V& v) {
        v("FTUType", FTUType);
        v("FTUStartingRooms", FTUStartingRooms);
        v("dragGoalDistance", dragGoalDistance);
    }

    engine::RoutineHandle FtuRoutine;  // the running script, empty when not running

    // The saved completion flag of FTUType.
    bool IsComplete() const;

    virtual void Skip();
    // The tutorial's script.
    virtual engine::Routine FTURoutine() = 0;
    virtual void StartFTU();
    // Stops the routines, hands the game back, saves the flag, runs the action, plays the sound.
    virtual void CompleteFTU(std::function<void()> action = nullptr);
    virtual void SaveFTUComplete();

    // Starts the skip: the hand's skip animation, 0.3 s, then the completion.
    void SkipFTU();
    void PlayOnFTUCompleteSFX();

private:
    engine::Routine SkipRoutine();
};

}  // namespace nookery
