/*
 * Turns each record into JSON text at the moment it is reported and queues that text beside the
 * record, so Data shows the fields as they stood at the call.
 */
#include "src/services/backend/QFNetAnalytics.h"

#include "engine/base/Log.h"

namespace Quillforge {

namespace {
std::deque<QFNetAnalytics::QueuedEvent>& Queue() {
    static std::deque<QFNetAnalytics::QueuedEvent> queue;
    return queue;
}
}  // namespace

void QFNetAnalytics::ReportEventLegacy(const std::string& eventName) { ReportEventLegacy(eventName, nullptr); }

void QFNetAnalytics::ReportEventLegacy(const std::string& eventName, std::shared_ptr<const LegacyEvent> record) {
    // A bare record gives {} as its data, so the lines below need no null test.
    if (!record) record = std::make_shared<LegacyEvent>();
    // Braced initialisers run left to right, so the JSON is taken before the record is moved away.
    QueuedEvent e{eventName, record->OwnFields().dump(), std::move(record)};
    engine::Log::Debug("QFNet: " + e.Name + " " + e.Data);
    auto& queue = Queue();
    if (queue.size() >= kQueueLimit) {
        engine::Log::Once(engine::LogLevel::Warning, "QFNetAnalytics.QueueFull",
                          "QFNet: analytics queue full; the oldest events are dropped");
        queue.pop_front();
    }
    queue.push_back(std::move(e));
}

const std::deque<QFNetAnalytics::QueuedEvent>& QFNetAnalytics::QueuedEvents() { return Queue(); }

void QFNetAnalytics::ClearQueuedEvents() { Queue().clear(); }

}  // namespace Quillforge
