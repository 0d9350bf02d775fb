#pragma once
// Frame time: scaled and unscaled deltas, the fixed step, time scale and frame count. Advanced by
// the application's Step on a real or a simulated clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();           // scaled; the fixed step inside fixed updates
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float dt) { fixedDelta_ = dt > 0 ? dt : fixedDelta_; }
    static float maximumDeltaTime() { return maxDelta_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static double time() { return time_; }                 // scaled seconds since start
    static double unscaledTime() { return unscaledTime_; }
    static double fixedTime() { return fixedTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static uint64_t frameCount() { return frameCount_; }
    static uint64_t fixedStepCount() { return fixedSteps_; }
    static bool inFixedTimeStep() { return inFixed_; }
    // True while the application runs a frame (between its input poll and deferred destroys).
    static bool inFrame() { return inFrame_; }
    static void SetInFrame(bool v) { inFrame_ = v; }

    // Used by the application's frame loop.
    static void Reset();
    static void BeginFrame(double realDelta);
    static bool NextFixedStep();  // true while the accumulator holds another step; advances fixed time
    static void EndFixedSteps() { inFixed_ = false; }

private:
    static inline float fixedDelta_ = 0.02f;
    static inline float maxDelta_ = 1.0f / 3.0f;
    static inline float timeScale_ = 1.0f;
    static inline float delta_ = 0, unscaledDelta_ = 0, smoothDelta_ = 0;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, realtime_ = 0, accumulator_ = 0;
    static inline uint64_t frameCount_ = 0, fixedSteps_ = 0;
    static inline bool inFixed_ = false;
    static inline bool inFrame_ = false;
};

}  // namespace engine
