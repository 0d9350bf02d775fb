/*
 * Finds a named object in the room copy nearest the middle of the screen, and enters a minigame by
 * tapping it there and stepping until its scene is active.
 */
#include "MinigameTestUtil.h"

#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomPoolable.h"
#include "src/shell/rooms/RoomManager.h"

namespace minigametest {

engine::GameObject* House::Middle(const std::string& name) {
    auto* rooms = nookery::RoomManager::Instance();
    int middle = rooms->GetRoomInstanceClosestToMiddleOfScreen().index;
    for (auto& c : rooms->ActiveRoom()->ActiveInstances()) {
        if (c.index != middle) continue;
        engine::GameObject* found = nullptr;
        // Inactive objects are visited too. Returning false at the first match ends the walk, and
        // objects awaiting destruction are passed over.
        c.instance->gameObject()->VisitTree(true, [&](const engine::GameObject* g) {
            if (g->name == name && !g->IsPendingDestroy()) found = const_cast<engine::GameObject*>(g);
            return found == nullptr;
        });
        return found;
    }
    return nullptr;
}

bool House::Enter(const std::string& trigger, const std::string& scene) {
    engine::GameObject* badge = Middle(trigger);
    if (!badge) return false;
    input.Tap(ScreenOf(badge->transform()->position()));
    game.StepFrames(3);
    return StepUntilActive(scene);
}

}  // namespace minigametest
