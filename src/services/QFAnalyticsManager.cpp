/*
 * Turns calls from the game into analytics records and passes them to QFNetAnalytics. Each Send
 * method makes a fresh record, copies its arguments into it, adds the tutorial state if the record
 * has that field, and ends in ReportQfNetEvent with the event's name. No state is kept between
 * calls, so the order of events, such as a start before its end, is up to the callers. The names
 * are literals here while the keys live in the records, so a change to an event may touch both
 * files.
 */
#include "src/services/QFAnalyticsManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/backend/QFNetAnalytics.h"
#include "src/tutorials/FTUController.h"

namespace Quillforge {

ENGINE_REGISTER(QFAnalyticsManager)

namespace {
// The record is writable while a Send method fills it, and becomes a pointer to const when it is
// passed to ReportQfNetEvent.
template <class R>
std::shared_ptr<R> Make() {
    return std::make_shared<R>();
}
}  // namespace

bool QFAnalyticsManager::IsTutorial() {
    // Available is asked first so that Instance is not called without a controller; in that case
    // the answer is false.
    return nookery::FTUController::Available() && nookery::FTUController::Instance()->isFTUActive();
}

// Drops unwanted characters everywhere, not only at the ends: "Red Hat_2" becomes "RedHat2". The
// ranges are plain ASCII and do not depend on the locale, so a name written wholly in other
// letters comes out empty.
std::string QFAnalyticsManager::TrimNonAlphanumeric(const std::string& text) {
    std::string out;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    return out;
}

void QFAnalyticsManager::ReportQfNetEvent(const std::string& eventName, std::shared_ptr<const LegacyEvent> record) {
    // The one way out for the events of this class; the pointer is moved on, so no extra reference
    // is taken.
    QFNetAnalytics::ReportEventLegacy(eventName, std::move(record));
}

void QFAnalyticsManager::SendRoomEnterEvent(const std::string& room, const std::string& previousRoom) {
    auto r = Make<RoomEnterEvent>();
    r->room = room;
    r->previous_room = previousRoom;
    // Read at the moment of sending, so the event shows the tutorial state now, not when the
    // previous room was entered.
    r->tutorial = IsTutorial();
    ReportQfNetEvent("room_enter", r);
}

void QFAnalyticsManager::SendRoomExitEvent(const std::string& name, double timeInRoom) {
    auto r = Make<RoomExitEvent>();
    // The parameter called name is the room being left.
    r->room = name;
    r->time_in_room = timeInRoom;
    r->tutorial = IsTutorial();
    ReportQfNetEvent("room_exit", r);
}

void QFAnalyticsManager::SendMinigameStartEvent(const std::string& id, double time_in_room_before_mg, bool challenge,
                                                const std::string& roomName) {
    auto r = Make<MiniGameStartEvent>();
    r->mg_id = id;
    // Sent under the shorter key time_pre_mg.
    r->time_pre_mg = time_in_room_before_mg;
    r->challenge = challenge;
    r->room = roomName;
    r->tutorial = IsTutorial();
    ReportQfNetEvent("mg_start", r);
}

void QFAnalyticsManager::SendMinigameEndEvent(const std::string& id, double time_in_minigame,
                                              const std::string& roomName) {
    auto r = Make<MiniGameEndEvent>();
    r->mg_id = id;
    r->time_in_minigame = time_in_minigame;
    r->room = roomName;
    r->tutorial = IsTutorial();
    ReportQfNetEvent("mg_end", r);
}

// Success picks only the event name. A failed challenge of 3 rounds is sent as challenge_failed
// with mg_rounds 3, and its other fields are filled just as for a completed one.
void QFAnalyticsManager::SendChallengeEvent(bool success, int rounds, double time, const std::string& Id,
                                            const std::string& roomName) {
    auto r = Make<ChallengeEvent>();
    r->mg_rounds = rounds;
    r->time_spent = time;
    r->name = Id;
    r->room = roomName;
    r->tutorial = IsTutorial();
    ReportQfNetEvent(success ? "challenge_complete" : "challenge_failed", r);
}

void QFAnalyticsManager::SendCharacterEvent(const std::string& characterName, const std::string& roomName) {
    auto r = Make<CharacterEvent>();
    r->name = characterName;
    r->room = roomName;
    r->tutorial = IsTutorial();
    ReportQfNetEvent("character", r);
}

void QFAnalyticsManager::SendCharacterItemEvent(const std::string& characterName, const std::string& roomName,
                                                const std::string& itemName) {
    auto r = Make<CharacterItemEvent>();
    r->name = characterName;
    r->room = roomName;
    // Only the item is stripped; the character and room names go out unchanged.
    r->item = TrimNonAlphanumeric(itemName);
    r->tutorial = IsTutorial();
    ReportQfNetEvent("character_item", r);
}

// The traversal events carry no tutorial state, so IsTutorial is not asked here or in the two
// methods after this one.
void QFAnalyticsManager::SendTraversalCharacterSpawnedEvent(const std::string& charactersName,
                                                            const std::string& roomsName) {
    auto r = Make<TraversalCharacterSpawnedEvent>();
    r->characterName = charactersName;
    r->roomName = roomsName;
    ReportQfNetEvent("traversal_character_spawned", r);
}

void QFAnalyticsManager::SendTraversalCharacterRemovedEvent(const std::string& charactersName,
                                                            const std::string& roomsName) {
    auto r = Make<TraversalCharacterRemovedEvent>();
    r->characterName = charactersName;
    r->roomName = roomsName;
    ReportQfNetEvent("traversal_character_removed", r);
}

void QFAnalyticsManager::SendTraversalPanelOpenedEvent(const std::string& roomsName) {
    auto r = Make<TraversalPanelOpenedEvent>();
    r->roomName = roomsName;
    ReportQfNetEvent("traversal_panel_opened", r);
}

void QFAnalyticsManager::SendEasterBasketEvent(const std::string& eggColour, const std::string& roomName) {
    auto r = Make<EasterBasketEvent>();
    r->egg_color = eggColour;
    r->room = roomName;
    ReportQfNetEvent("easter_basket", r);
}

// Sends the room alone; the egg colours are known only from the separate easter_basket events.
void QFAnalyticsManager::SendEasterBasketCompleteEvent(const std::string& roomName) {
    auto r = Make<EasterBasketCompleteEvent>();
    r->room = roomName;
    ReportQfNetEvent("easter_basket_complete", r);
}

void QFAnalyticsManager::SendEasterPosterEvent(const std::string& item, const std::string& room) {
    auto r = Make<EasterPosterEvent>();
    r->item = item;
    r->room = room;
    ReportQfNetEvent("easeter_poster", r);
}

// Differs from a finished task in both event name and key: subtaskName here, taskName there.
void QFAnalyticsManager::SendSubtaskCompletedEvent(const std::string& subtaskName, const std::string& room) {
    auto r = Make<SubTaskCompletedEvent>();
    r->subtaskName = subtaskName;
    r->room = room;
    ReportQfNetEvent("subtask_complete", r);
}

void QFAnalyticsManager::SendTaskCompletedEvent(const std::string& taskName, const std::string& room) {
    auto r = Make<TaskCompletedEvent>();
    r->taskName = taskName;
    r->room = room;
    ReportQfNetEvent("task_complete", r);
}

// Both texts go out as given, with no check against a list of known rewards or methods.
void QFAnalyticsManager::SendRewardUnlockedEvent(const std::string& rewardName, const std::string& unlockMethod) {
    auto r = Make<RewardUnlockedEvent>();
    r->rewardName = rewardName;
    r->unlockMethod = unlockMethod;
    ReportQfNetEvent("reward_unlocked", r);
}

void QFAnalyticsManager::SendMetagameItemDeletedEvent(const std::string& itemsName) {
    auto r = Make<MetagameItemDeletedEvent>();
    r->itemName = itemsName;
    // The event name shares no word with the method's except deleted, so look for this literal
    // when tracing the event.
    ReportQfNetEvent("decorations_asset_deleted", r);
}

}  // namespace Quillforge
