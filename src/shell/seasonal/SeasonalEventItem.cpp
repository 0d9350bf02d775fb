/*
 * Ties a decoration to room loads: Awake subscribes to the room manager's event, and OnRoomLoaded
 * asks the seasonal manager again at each one. Nothing here polls, so a season that begins while
 * the room stays loaded goes unnoticed until the next event.
 */
#include "src/shell/seasonal/SeasonalEventItem.h"

#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/seasonal/SeasonalEventManager.h"

namespace nookery {
ENGINE_REGISTER(SeasonalEventItem)

void SeasonalEventItem::Awake() {
    RoomManager* rm = RoomManager::Available() ? RoomManager::Instance() : engine::FindObjectOfType<RoomManager>();
    if (rm) rm->onRoomLoaded.Add(this, &SeasonalEventItem::OnRoomLoaded);
}

void SeasonalEventItem::OnDestroy() {
    if (RoomManager::Available()) RoomManager::Instance()->onRoomLoaded.Remove(this, &SeasonalEventItem::OnRoomLoaded);
}

void SeasonalEventItem::OnRoomLoaded() { CanIShowThisEventItem(); }

void SeasonalEventItem::CanIShowThisEventItem() {
    // A load into another room leaves the child as it last was.
    if (!RoomManager::Available() || RoomManager::Instance()->currentRoom != room) return;
    if (!SeasonalEventManager::Available() || !childToTurnOn) return;
    childToTurnOn->SetActive(SeasonalEventManager::Instance()->IsEventTypeActive(season));
}

}  // namespace nookery
