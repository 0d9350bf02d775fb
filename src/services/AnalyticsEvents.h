/*
 * Plain data holders that QFAnalyticsManager fills and hands on under an event name. The name is
 * not part of the record, so two events may share one type. Each Fields passes a visitor a key and
 * the member it belongs to. The keys are string literals: renaming a member leaves the data as it
 * was, while changing a literal changes what is sent. Members start at zero, false or empty, so
 * one that is not filled in still appears with that value.
 */
#pragma once
// The records of the game's analytics events: one class per event, derived from LegacyEvent, whose fields
// in the order listed become the keys of the event's data. `tutorial` is whether a guided tutorial ran
// when the event was made.
#include <string>

#include "src/services/backend/LegacyEvent.h"

namespace Quillforge {

// Serves both outcomes of a challenge. No field says which it was; only the event name,
// challenge_complete or challenge_failed, does.
struct ChallengeEvent : LegacyRecord<ChallengeEvent> {
    int mg_rounds = 0;
    double time_spent = 0;
    // Filled with the id of the challenge that the sender was given.
    std::string name;
    std::string room;
    bool tutorial = false;
    // A template cannot be virtual, so the record passes its own type to LegacyRecord, which lets
    // a base reach this method without a virtual call.
    template <class V>
    void Fields(V& v) const {
        v("mg_rounds", mg_rounds);
        v("time_spent", time_spent);
        v("name", name);
        v("room", room);
        v("tutorial", tutorial);
    }
};

struct RoomEnterEvent : LegacyRecord<RoomEnterEvent> {
    std::string room;
    // The room left behind, as told by the caller; nothing here checks that it differs from room.
    std::string previous_room;
    bool tutorial = false;
    template <class V>
    void Fields(V& v) const {
        v("room", room);
        v("previous_room", previous_room);
        v("tutorial", tutorial);
    }
};

struct RoomExitEvent : LegacyRecord<RoomExitEvent> {
    std::string room;
    double time_in_room = 0;
    bool tutorial = false;
    template <class V>
    void Fields(V& v) const {
        v("room", room);
        v("time_in_room", time_in_room);
        v("tutorial", tutorial);
    }
};

struct MiniGameStartEvent : LegacyRecord<MiniGameStartEvent> {
    std::string mg_id;
    // Time spent in the room before the minigame began, not time in the minigame.
    double time_pre_mg = 0;
    bool challenge = false;
    std::string room;
    bool tutorial = false;
    template <class V>
    void Fields(V& v) const {
        v("mg_id", mg_id);
        v("time_pre_mg", time_pre_mg);
        v("challenge", challenge);
        v("room", room);
        v("tutorial", tutorial);
    }
};

// Shares mg_id and room with the start event, but has no challenge flag, so that is known only
// from the start.
struct MiniGameEndEvent : LegacyRecord<MiniGameEndEvent> {
    std::string mg_id;
    double time_in_minigame = 0;
    std::string room;
    bool tutorial = false;
    template <class V>
    void Fields(V& v) const {
        v("mg_id", mg_id);
        v("time_in_minigame", time_in_minigame);
        v("room", room);
        v("tutorial", tutorial);
    }
};

struct CharacterEvent : LegacyRecord<CharacterEvent> {
    std::string name;
    std::string room;
    bool tutorial = false;
    template <class V>
    void Fields(V& v) const {
        v("name", name);
        v("room", room);
        v("tutorial", tutorial);
    }
};

struct CharacterItemEvent : LegacyRecord<CharacterItemEvent> {
    std::string name;
    std::string room;
    // Holds only ASCII letters and digits, because the sender strips the rest.
    std::string item;
    bool tutorial = false;
    template <class V>
    void Fields(V& v) const {
        v("name", name);
        v("room", room);
        v("item", item);
        v("tutorial", tutorial);
    }
};

// From this record down to the end there is no tutorial field, so these events do not tell whether
// a guided tutorial was running.
struct EasterBasketEvent : LegacyRecord<EasterBasketEvent> {
    std::string egg_color;
    std::string room;
    template <class V>
    void Fields(V& v) const {
        v("egg_color", egg_color);
        v("room", room);
    }
};

struct EasterBasketCompleteEvent : LegacyRecord<EasterBasketCompleteEvent> {
    std::string room;
    template <class V>
    void Fields(V& v) const {
        v("room", room);
    }
};

struct EasterPosterEvent : LegacyRecord<EasterPosterEvent> {
    std::string item;
    std::string room;
    template <class V>
    void Fields(V& v) const {
        v("item", item);
        v("room", room);
    }
};

struct SubTaskCompletedEvent : LegacyRecord<SubTaskCompletedEvent> {
    std::string subtaskName;
    std::string room;
    template <class V>
    void Fields(V& v) const {
        v("subtaskName", subtaskName);
        v("room", room);
    }
};

struct TaskCompletedEvent : LegacyRecord<TaskCompletedEvent> {
    std::string taskName;
    std::string room;
    template <class V>
    void Fields(V& v) const {
        v("taskName", taskName);
        v("room", room);
    }
};

struct RewardUnlockedEvent : LegacyRecord<RewardUnlockedEvent> {
    std::string rewardName;
    std::string unlockMethod;
    template <class V>
    void Fields(V& v) const {
        v("rewardName", rewardName);
        v("unlockMethod", unlockMethod);
    }
};

// The room goes under roomName here and in the other traversal records, not under room as in the
// events above.
struct TraversalCharacterSpawnedEvent : LegacyRecord<TraversalCharacterSpawnedEvent> {
    std::string characterName;
    std::string roomName;
    template <class V>
    void Fields(V& v) const {
        v("characterName", characterName);
        v("roomName", roomName);
    }
};

// Has the same keys as the spawned record, so the two are told apart by event name alone.
struct TraversalCharacterRemovedEvent : LegacyRecord<TraversalCharacterRemovedEvent> {
    std::string characterName;
    std::string roomName;
    template <class V>
    void Fields(V& v) const {
        v("characterName", characterName);
        v("roomName", roomName);
    }
};

struct TraversalPanelOpenedEvent : LegacyRecord<TraversalPanelOpenedEvent> {
    std::string roomName;
    template <class V>
    void Fields(V& v) const {
        v("roomName", roomName);
    }
};

// The name is sent as the caller gave it, without the stripping that character items get.
struct MetagameItemDeletedEvent : LegacyRecord<MetagameItemDeletedEvent> {
    std::string itemName;
    template <class V>
    void Fields(V& v) const {
        v("itemName", itemName);
    }
};

}  // namespace Quillforge
