/*
 * Decides whether a season is on now: a forced season wins at once, otherwise the local time must
 * fall between two month-and-day limits applied to the current year.
 */
#include "src/shell/seasonal/SeasonalEvent.h"

#include <tuple>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/seasonal/SeasonalEventManager.h"

namespace nookery {
ENGINE_REGISTER(SeasonalEvent)

bool SeasonalEvent::DateIsValid(int year, int month, int day, const char* which) {
    if (engine::Clock::IsValidDate(year, month, day)) return true;
    // One log per year, shared by both limits: if start and end are both bad, only the start is
    // reported. A 29 February limit fails only in years without that day.
    if (loggedYear_ != year) {
        loggedYear_ = year;
        engine::Log::Error("Season \"{}\" ({}): {} day {}/{} does not exist in {}; the season is off",
                           (assetPath.empty() ? name : assetPath), engine::EnumName(eventType), which, day, month,
                           year);
    }
    return false;
}

bool SeasonalEvent::IsEventActive() {
    if (SeasonalEventManager::Available() && SeasonalEventManager::Instance()->IsForced(eventType)) return true;
    engine::CivilTime now = engine::Clock::ToLocal(engine::Clock::Now());
    bool startOk = DateIsValid(now.year, startMonth, startDay, "start");
    bool endOk = DateIsValid(now.year, endMonth, endDay, "end");
    if (!startOk || !endOk) return false;
    // Whole seconds, local time: start 00:00:00 <= now <= end 23:59:59.
    auto at = std::make_tuple(now.month, now.day, now.hour, now.minute, now.second);
    // Tuples compare month first, then day, then time. With an end of 26/12, (12, 26, 23, 59, 59)
    // still passes and (12, 27, 0, 0, 0) does not.
    return std::make_tuple(startMonth, startDay, 0, 0, 0) <= at && at <= std::make_tuple(endMonth, endDay, 23, 59, 59);
}

}  // namespace nookery
