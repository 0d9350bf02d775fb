#pragma once
// A season as a data asset (assets/data/Seasons/<name>.json): from its start day at 00:00:00 to its end
// day at 23:59:59, local time, in the current year. A range that would run over the turn of the year is
// never on; an impossible date (31 April, 29 February outside a leap year) is logged and the season is off.
// In development builds the season forced on at the manager is on whatever the date.
//   { "type": "SeasonalEvent", "eventType": "Christmas", "startDay": 1, "startMonth": 12,
//     "endDay": 31, "endMonth": 12 }
#include "engine/resources/Asset.h"
#include "src/shell/seasonal/SeasonEventType.h"

namespace nookery {

class SeasonalEvent : public engine::Asset {
    ENGINE_OBJECT(SeasonalEvent, engine::Asset)
public:
    SeasonEventType eventType = SeasonEventType::NoneAvailable;
    int startDay = 1;
    int startMonth = 1;
    int endDay = 1;
    int endMonth = 1;
    template <class V>
    void Fields(V& v) {
        v("eventType", eventType);
        v("startDay", startDay);
        v("startMonth", startMonth);
        v("endDay", endDay);
        v("endMonth", endMonth);
    }

    SeasonEventType EventType() const { return eventType; }
    // On now (the engine's wall clock), or forced on in a development build.
    bool IsEventActive();

private:
    bool DateIsValid(int year, int month, int day, const char* which);
    int loggedYear_ = 0;  // an impossible date is reported once a year
};

}  // namespace nookery
