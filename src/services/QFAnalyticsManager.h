#pragma once
// The one place where game happenings become analytics events: each operation fills the event's record
// with the caller's values and hands it, with the event's name, to the backend client. It keeps no state.
// Callers reach it through Instance() after testing Available(), and send nothing when it is not there.
//
// Scene set-up (main scene): { "type": "QFAnalyticsManager" }
#include <memory>
#include <string>

#include "src/core/Singleton.h"
#include "src/services/backend/LegacyEvent.h"

namespace Quillforge {

class QFAnalyticsManager : public nookery::PersistentSingleton<QFAnalyticsManager> {
    ENGINE_OBJECT(QFAnalyticsManager, nookery::PersistentSingleton<QFAnalyticsManager>)
public:
    // Rooms.
    void SendRoomEnterEvent(const std::string& room, const std::string& previousRoom);
    void SendRoomExitEvent(const std::string& name, double timeInRoom);
    // Minigames and challenges.
    void SendMinigameStartEvent(const std::string& id, double time_in_room_before_mg, bool challenge,
                                const std::string& roomName);
    void SendMinigameEndEvent(const std::string& id, double time_in_minigame, const std::string& roomName);
    void SendChallengeEvent(bool success, int rounds, double time, const std::string& Id, const std::string& roomName);
    // Characters.
    void SendCharacterEvent(const std::string& characterName, const std::string& roomName);
    void SendCharacterItemEvent(const std::string& characterName, const std::string& roomName,
                                const std::string& itemName);
    void SendTraversalCharacterSpawnedEvent(const std::string& charactersName, const std::string& roomsName);
    void SendTraversalCharacterRemovedEvent(const std::string& charactersName, const std::string& roomsName);
    void SendTraversalPanelOpenedEvent(const std::string& roomsName);
    // Seasonal props.
    void SendEasterBasketEvent(const std::string& eggColour, const std::string& roomName);
    void SendEasterBasketCompleteEvent(const std::string& roomName);
    void SendEasterPosterEvent(const std::string& item, const std::string& room);
    // Tasks.
    void SendSubtaskCompletedEvent(const std::string& subtaskName, const std::string& room);
    void SendTaskCompletedEvent(const std::string& taskName, const std::string& room);
    void SendRewardUnlockedEvent(const std::string& rewardName, const std::string& unlockMethod);

    // Decorating.
    void SendMetagameItemDeletedEvent(const std::string& itemsName);

    // Hands the record to the backend client under the event name.
    void ReportQfNetEvent(const std::string& eventName, std::shared_ptr<const LegacyEvent> record);
    // Whether a guided tutorial is running (false while there is no tutorial controller).
    static bool IsTutorial();
    // The text with every run of characters other than ASCII letters and digits removed.
    static std::string TrimNonAlphanumeric(const std::string& text);
};

}  // namespace Quillforge
