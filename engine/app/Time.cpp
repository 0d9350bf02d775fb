/*
 * Turns each frame's real time into scaled and unscaled deltas and doles scaled time out in fixed
 * steps. BeginFrame must come first in a frame, then NextFixedStep is called until it returns
 * false.
 */
#include "engine/app/Time.h"

#include <algorithm>

namespace engine {

float Time::deltaTime() { return inFixed_ ? fixedDelta_ : delta_; }
float Time::unscaledDeltaTime() { return inFixed_ ? fixedDelta_ : unscaledDelta_; }
float Time::smoothDeltaTime() { return smoothDelta_; }

void Time::Reset() {
    fixedDelta_ = 0.02f;
    maxDelta_ = 1.0f / 3.0f;
    timeScale_ = 1.0f;
    delta_ = unscaledDelta_ = smoothDelta_ = 0;
    time_ = unscaledTime_ = fixedTime_ = realtime_ = accumulator_ = 0;
    frameCount_ = fixedSteps_ = 0;
    inFixed_ = false;
}

void Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++frameCount_;
    realtime_ += realDelta;
    // With the default limit a 2 s stall counts as a third of a second before scaling; only
    // realtime_ gets it whole.
    double clamped = std::min(realDelta, static_cast<double>(maxDelta_));
    unscaledDelta_ = static_cast<float>(clamped);
    delta_ = static_cast<float>(clamped * timeScale_);
    smoothDelta_ = frameCount_ == 1 ? delta_ : smoothDelta_ * 0.8f + delta_ * 0.2f;
    unscaledTime_ += clamped;
    time_ += delta_;
    accumulator_ += delta_;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps 0.02 s frames from drifting into a missed step.
    if (accumulator_ + 1e-9 < fixedDelta_) {
        inFixed_ = false;
        return false;
    }
    // What is left carries over: 0.05 s at a 0.02 step gives two steps and keeps 0.01 for the next
    // frame.
    accumulator_ -= fixedDelta_;
    fixedTime_ += fixedDelta_;
    ++fixedSteps_;
    inFixed_ = true;
    return true;
}

}  // namespace engine
