/*
 * Warms the figure up and reports a sighting when it is enabled outside that warm-up. The
 * canSendEvents flag links the two: ScrimpClickEvent clears it before starting the warm-up, whose
 * activation would otherwise count as a sighting, and the routine sets it again once the figure is
 * hidden.
 */
#include "src/props/Scrimp.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/rooms/Room.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"

namespace nookery {
ENGINE_REGISTER(Scrimp)

engine::Animator* Scrimp::FigureAnimator() const { return gameObject()->GetComponentInParent<engine::Animator>(true); }

void Scrimp::ScRimpPreInitialisation(engine::Behaviour* runner) {
    // Activated before the runner is chosen, because without an enabled runner the figure has to
    // run the routine itself.
    gameObject()->SetActive(true);
    engine::Behaviour* by = runner && runner->isActiveAndEnabled() ? runner : this;
    by->StartRoutine(ScRimpPreInitialisationRoutine());
}

engine::Routine Scrimp::ScRimpPreInitialisationRoutine() {
    // The runner can outlive the figure, so this reference is checked after each wait before any
    // member is touched.
    engine::Ref<Scrimp> self(this);
    if (auto* animator = FigureAnimator()) animator->SetEnabled(false);
    co_await engine::NextFrame();
    if (!self) co_return;
    gameObject()->SetActive(true);
    co_await engine::Seconds(0.5f);
    if (!self) co_return;
    gameObject()->SetActive(false);
    if (auto* animator = FigureAnimator()) animator->SetEnabled(true);
    canSendEvents = true;
}

void Scrimp::OnEnable() {
    if (!canSendEvents) return;
    // Every copy shows him at once; only the copy loaded with the room reports it.
    engine::GameObject* container = objectContainer.get();
    // An unset container falls back to the nearest RoomPoolable above; with neither, the figure
    // counts as the original and reports.
    if (!container)
        if (auto* copy = gameObject()->GetComponentInParent<RoomPoolable>(true)) container = copy->gameObject();
    if (container && container->name.find("(Clone)") != std::string::npos) return;
    auto* analytics = Quillforge::QFAnalyticsManager::IfAvailable();
    if (!analytics) return;
    // Stays empty when there is no room manager or active room; the event is still sent.
    std::string room;
    if (auto* rooms = RoomManager::IfAvailable())
        if (Room* active = rooms->ActiveRoom()) room = RoomName(active->roomName);
    analytics->SendCharacterEvent("Scrimp", room);
}

}  // namespace nookery
