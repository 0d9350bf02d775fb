/*
 * Keeps the items sorted by time, then order, and plays them between lastPos and the new position,
 * forwards or backwards. Rewinding and killing pass on to the child tweens.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::detail {

void SequenceCore::Add(Item item, bool prepend) {
    // Prepended items count down and others count up, so among equal times the latest prepend
    // comes first.
    item.order = prepend ? nextPrependOrder_-- : nextOrder_++;
    auto at = std::upper_bound(items.begin(), items.end(), item, [](const Item& a, const Item& b) {
        return a.time < b.time || (a.time == b.time && a.order < b.order);
    });
    items.insert(at, std::move(item));
}

void SequenceCore::Shift(double seconds) {
    for (auto& i : items) i.time += seconds;
}

void SequenceCore::Render(double pos) {
    const double prev = lastPos;
    const bool fresh = loopFresh;
    if (pos >= prev) {
        // A callback fires when its time lies in (prev, pos], so a step ending exactly on it does
        // not repeat it in the next. Time 0 can never exceed prev, hence the loopFresh case.
        // Checking killed each round stops the pass if a callback kills the sequence.
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            Item& it = items[i];
            if (it.tween) {
                if (pos < it.time) continue;
                // Tweens finished before this step are left alone, so they do not fight later ones.
                if (it.tween->completed && prev >= it.time + it.tween->SpanInSequence()) continue;
                it.tween->GotoTime(pos - it.time);
            } else if ((prev < it.time && it.time <= pos) || (fresh && it.time == 0 && prev == 0)) {
                Call(it.callback);
            }
        }
    } else {
        // Backwards, later items are undone first, and clamping at 0 returns a tween stepped past
        // to its start.
        for (size_t i = items.size(); i-- > 0 && !killed;) {
            Item& it = items[i];
            if (it.tween) {
                if (prev > it.time) it.tween->GotoTime(std::max(0.0, pos - it.time));
            } else if (pos <= it.time && it.time < prev) {
                Call(it.callback);
            }
        }
    }
}

void SequenceCore::OnRewind() {
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].tween) items[i].tween->Rewind();
}

void SequenceCore::OnKilled() {
    for (auto& i : items)
        if (i.tween) i.tween->Kill();
}

}  // namespace engine::detail
