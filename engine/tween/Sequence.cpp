/*
 * Builds a timeline by placing tweens and callbacks as timed items in a shared SequenceCore. Each
 * method first asks Seq whether the sequence can still be edited, and those taking a tween then
 * have Adopt claim it. After that they add the item and update two marks: duration, where the next
 * Append goes, and lastInsertTime, where the next Join goes. A refused call logs or does nothing
 * and still returns the sequence, so chains carry on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Get().Add(core);
    return Sequence(std::move(core));
}

// An empty handle yields null silently, while a started or killed sequence is also logged.
detail::SequenceCore* Sequence::Seq(const char* operation) const {
    auto* s = static_cast<detail::SequenceCore*>(core_.get());
    if (!s) return nullptr;
    if (s->started || s->killed) {
        Log::Error("Sequence::{}: the sequence has already started; nothing added", operation);
        return nullptr;
    }
    return s;
}

// The null test must come first, since the later ones read through c. A refused tween is left
// unchanged; an accepted one is marked so that no second sequence can take it.
bool Sequence::Adopt(const Tween& tween, const char* operation) const {
    auto& c = tween.core();
    const char* problem = nullptr;
    if (!c)
        problem = "an empty tween";
    else if (c == core_)
        problem = "the sequence itself";
    else if (c->killed)
        problem = "a tween that was killed";
    else if (c->inSequence)
        problem = "a tween that is in a sequence already";
    else if (c->started)
        problem = "a tween that has already started";
    if (problem) {
        Log::Error("Sequence::{}: cannot add {}", operation, problem);
        return false;
    }
    // Whatever follows on the timeline needs a finite span to be placed after.
    if (c->loops < 0) {
        Log::Warning("Sequence::{}: endless loops inside a sequence play once", operation);
        c->loops = 1;
    }
    c->inSequence = true;
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    // Seq runs before Adopt, so a sequence that refuses edits does not leave the tween marked as
    // taken.
    if (auto* s = Seq("Append"); s && Adopt(tween, "Append")) {
        double at = s->duration;
        s->Add({at, tween.core(), {}, 0}, false);
        s->lastInsertTime = at;
        s->duration = static_cast<float>(at + tween.core()->SpanInSequence());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq("AppendInterval")) {
        // The mark is the start of the gap: with duration 2, AppendInterval(1) followed by Join
        // starts the joined tween at 2, not 3.
        s->lastInsertTime = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Seq("AppendCallback")) {
        s->Add({s->duration, nullptr, std::move(fn), 0}, false);
        s->lastInsertTime = s->duration;
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = Seq("Join"); s && Adopt(tween, "Join")) {
        // lastInsertTime is left alone, so several Joins in a row share one start. Joining a 3 s
        // tween to an appended 1 s one at time 0 makes the duration 3.
        double at = s->lastInsertTime;
        s->Add({at, tween.core(), {}, 0}, false);
        s->duration = static_cast<float>(std::max<double>(s->duration, at + tween.core()->SpanInSequence()));
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (auto* s = Seq("Insert"); s && Adopt(tween, "Insert")) {
        double at = std::max(0.0f, time);
        s->Add({at, tween.core(), {}, 0}, false);
        s->lastInsertTime = at;
        s->duration = static_cast<float>(std::max<double>(s->duration, at + tween.core()->SpanInSequence()));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (auto* s = Seq("InsertCallback")) {
        double at = std::max(0.0f, time);
        s->Add({at, nullptr, std::move(fn), 0}, false);
        s->lastInsertTime = at;
        s->duration = static_cast<float>(std::max<double>(s->duration, at));
    }
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto* s = Seq("Prepend"); s && Adopt(tween, "Prepend")) {
        double span = tween.core()->SpanInSequence();
        // Shifting comes before adding, or the new item would be moved by its own span. With items
        // at 0 and 1 and a span of 0.5, they move to 0.5 and 1.5 and the new one takes 0.
        s->Shift(span);
        s->Add({0, tween.core(), {}, 0}, true);
        s->lastInsertTime = 0;
        s->duration = static_cast<float>(s->duration + span);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Seq("PrependInterval")) {
        float d = std::max(0.0f, seconds);
        s->Shift(d);
        s->lastInsertTime = 0;
        s->duration += d;
    }
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
    if (auto* s = Seq("PrependCallback")) {
        // The prepend flag places it ahead of items already at time 0.
        s->Add({0, nullptr, std::move(fn), 0}, true);
        s->lastInsertTime = 0;
    }
    return *this;
}

}  // namespace engine
