/*
 * Adds up fixed physics steps while started, and turns seconds into clock text or a rounded
 * number. Both go through whole milliseconds first, so they agree on the same rounded time.
 */
#include "src/core/Timer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/app/Time.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(Timer)

namespace {
int64_t Milliseconds(double seconds) { return std::llround(seconds * 1000.0); }  // halves away from zero
}  // namespace

void Timer::FixedUpdate() {
    if (started) time += engine::Time::fixedDeltaTime();
}

std::string Timer::FormatTime(double seconds) {
    int64_t ms = Milliseconds(seconds);
    // Whole seconds are cut from rounded milliseconds: 59.9996 becomes 60000 ms and shows
    // "00:01:00". 90000 s is 25 hours and shows "01:00:00".
    int64_t total = ms / 1000;
    int hours = static_cast<int>(total / 3600 % 24), minutes = static_cast<int>(total / 60 % 60),
        secs = static_cast<int>(total % 60);
    return fmt::format("{0:02d}:{1:02d}:{2:02d}", hours, minutes, secs);
}

double Timer::RoundedSeconds(double seconds, int decimalPlaces) {
    double s = static_cast<double>(Milliseconds(seconds)) / 1000.0;
    double scale = std::pow(10.0, decimalPlaces);
    // With two places, 0.125 scales to 12.5 and gives 0.12.
    return std::nearbyint(s * scale) / scale;  // the default rounding mode takes halves to even
}

std::string Timer::GetTime() const { return FormatTime(time); }
double Timer::GetTimeSeconds(int decimalPlaces) const { return RoundedSeconds(time, decimalPlaces); }

}  // namespace nookery
