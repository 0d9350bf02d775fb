#pragma once
// The backend client's analytics reporter. Every game event arrives here as a name and a record derived
// from LegacyEvent; each becomes one analytics event of the backend. Until the request layer posts them,
// the events wait in an in-memory queue in call order (the oldest are dropped beyond kQueueLimit).
#include <deque>
#include <memory>
#include <string>

#include "src/services/backend/LegacyEvent.h"

namespace Quillforge {

class QFNetAnalytics {
public:
    static constexpr size_t kQueueLimit = 1000;

    struct QueuedEvent {
        std::string Name;  // the event name
        std::string Data;  // the record's JSON
        std::shared_ptr<const LegacyEvent> record;
    };

    // An event that carries only the common fields.
    static void ReportEventLegacy(const std::string& eventName);
    // An event with its record; none becomes a bare LegacyEvent.
    static void ReportEventLegacy(const std::string& eventName, std::shared_ptr<const LegacyEvent> record);

    static const std::deque<QueuedEvent>& QueuedEvents();
    static void ClearQueuedEvents();
};

}  // namespace Quillforge
