#pragma once
// A stopwatch advanced on the physics step, for the time spent in a room or a minigame.
#include <string>

#include "engine/object/Behaviour.h"

namespace nookery {

class Timer : public engine::Behaviour {
    ENGINE_OBJECT(Timer, engine::Behaviour)
public:
    float time = 0.0f;
    bool started = false;

    void FixedUpdate() override;
    void StartTimer() { started = true; }  // goes on from the current time
    void StopTimer() {
        started = false;
        time = 0.0f;
    }
    float GetTimeValue() const { return time; }
    // "HH:MM:SS" of the time rounded to the millisecond (hours wrap at 24): 3725.4 s gives "01:02:05".
    std::string GetTime() const;
    // Total seconds of that rounded time, rounded to `decimalPlaces` with halves to even.
    double GetTimeSeconds(int decimalPlaces = 2) const;

    static std::string FormatTime(double seconds);
    static double RoundedSeconds(double seconds, int decimalPlaces);
};

}  // namespace nookery
