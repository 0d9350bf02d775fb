/*
 * Turns each event into a log line and an entry in one list shared by the whole process. The timed
 * form only builds its parameters and then goes through the plain one.
 */
#include "src/services/SwrveManager.h"

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"

namespace nookery {

ENGINE_REGISTER(SwrveManager)

namespace {
std::vector<SwrveManager::SentEvent>& Sent() {
    static std::vector<SwrveManager::SentEvent> sent;
    return sent;
}
constexpr size_t kSentLimit = 1000;
}  // namespace

void SwrveManager::SendEvent(const std::string& name, const Parameters& parameters) {
    std::string text;
    for (auto& [k, v] : parameters) text += (text.empty() ? "" : ", ") + k + ": " + v;
    engine::Log::Debug("Sending Event: " + name + "\n Params: {" + text + "}");
    auto& sent = Sent();
    // Dropping the front before the append keeps the list at 1000 entries at most: event 1001
    // pushes out event 1.
    if (sent.size() >= kSentLimit) sent.erase(sent.begin());
    sent.push_back({name, parameters});
}

void SwrveManager::SendTimeEvent(const std::string& name, const std::string& timeKey, const std::string& timeValue,
                                 const std::string& currentSceneName, const std::string& nextSceneName, float time) {
    Parameters p{{timeKey, timeValue}};
    // An empty name or a time of 0 or less adds no key, so look parameters up by key, not
    // position.
    if (!currentSceneName.empty()) p.emplace_back("CurrentRoom", currentSceneName);
    if (!nextSceneName.empty()) p.emplace_back("NextRoom", nextSceneName);
    if (time > 0) p.emplace_back("Total", fmt::format("{}", time));
    SendEvent(name, p);
}

const std::vector<SwrveManager::SentEvent>& SwrveManager::SentEvents() { return Sent(); }

void SwrveManager::ClearSentEvents() { Sent().clear(); }

}  // namespace nookery
