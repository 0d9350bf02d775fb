/*
 * Accumulates frame time while enabled and rewrites the text on each update, starting again from
 * zero whenever it is enabled.
 */
#include "src/props/ScoreboardTimer.h"

#include <fmt/format.h>

#include "engine/app/Time.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(ScoreboardTimer)

std::string ScoreboardTimer::Format(float seconds) {
    // Fractions are cut off and negatives become 0: 75.9 gives 75, shown as 01:15, while 6000
    // shows 00:00.
    int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    return fmt::format("{:02}:{:02}", (whole / 60) % 100, whole % 60);
}

void ScoreboardTimer::OnEnable() {
    timer = 0;
    if (timerText) timerText->SetText(Format(timer));
}

void ScoreboardTimer::Update() {
    timer += engine::Time::deltaTime();
    if (timerText) timerText->SetText(Format(timer));
}

}  // namespace nookery
