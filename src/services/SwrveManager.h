#pragma once
// The engagement-service wrapper: named events with text parameters, each sent at once. The service's SDK
// is outside the game; until a device layer carries it, the events it would receive are kept in memory
// (SentEvents), in call order.
//
// Scene set-up (main scene): { "type": "SwrveManager" }
#include <string>
#include <utility>
#include <vector>

#include "src/core/Singleton.h"

namespace nookery {

class SwrveManager : public PersistentSingleton<SwrveManager> {
    ENGINE_OBJECT(SwrveManager, PersistentSingleton<SwrveManager>)
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;  // in insertion order
    struct SentEvent {
        std::string name;
        Parameters parameters;
    };

    // The service's named event, sent at once.
    void SendEvent(const std::string& name, const Parameters& parameters);
    // {timeKey: timeValue}, then "CurrentRoom" and "NextRoom" when given, and "Total" (the time as text)
    // when the time is above 0.
    void SendTimeEvent(const std::string& name, const std::string& timeKey, const std::string& timeValue,
                       const std::string& currentSceneName, const std::string& nextSceneName, float time);

    static const std::vector<SentEvent>& SentEvents();
    static void ClearSentEvents();
};

}  // namespace nookery
