#pragma once
// The machinery of a sequence: tweens and callbacks placed on one timeline.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore : public TweenCore {
public:
    struct Item {
        double time = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        int order = 0;                     // insertion order; prepended items come first
    };

    bool IsSequence() const override { return true; }
    // Adds at `time`; `prepend` puts the item before others at the same time.
    void Add(Item item, bool prepend);
    // Moves everything later (prepending).
    void Shift(double seconds);

    std::vector<Item> items;  // by time, then order
    double lastInsertTime = 0;

protected:
    void Render(double pos) override;
    void OnRewind() override;
    void OnKilled() override;

private:
    int nextOrder_ = 0;
    int nextPrependOrder_ = -1;
};

}  // namespace engine::detail
