/*
 * Walks an original tree and its clone in step, matching children and components by position, and
 * records each original's counterpart in a map. The map is finished before any state moves,
 * because a reference may point to an object that comes later in the tree.
 */
#include "src/shell/rooms/RoomCopyState.h"

#include <utility>
#include <vector>

#include "src/shell/events/ClickEvent.h"
#include "src/shell/interaction/InteractiveObject.h"

namespace nookery {

namespace {
void Pair(engine::GameObject* s, engine::GameObject* c, InteractiveObject::CopyMap& map,
          std::vector<std::pair<engine::Component*, engine::Component*>>& components) {
    map[s] = c;
    auto sc = s->components();
    auto cc = c->components();
    // Stops at the shorter list, so surplus components stay unpaired.
    for (size_t i = 0; i < sc.size() && i < cc.size(); ++i) {
        map[sc[i]] = cc[i];
        components.emplace_back(sc[i], cc[i]);
    }
    const auto& sk = s->transform()->children();
    const auto& ck = c->transform()->children();
    for (size_t i = 0; i < sk.size() && i < ck.size(); ++i)
        Pair(sk[i]->gameObject(), ck[i]->gameObject(), map, components);
}
}  // namespace

void TakeOverRunState(engine::GameObject* source, engine::GameObject* clone) {
    if (!source || !clone) return;
    InteractiveObject::CopyMap map;
    std::vector<std::pair<engine::Component*, engine::Component*>> components;
    Pair(source, clone, map, components);
    for (auto& [s, c] : components) {
        // Pairs are matched by position alone, so this exact type test is what makes the
        // static_casts below valid.
        if (&s->GetTypeInfo() != &c->GetTypeInfo()) continue;
        if (auto* ce = dynamic_cast<ClickEvent*>(c)) ce->TakeOverStepStateFrom(*static_cast<ClickEvent*>(s));
        if (auto* io = dynamic_cast<InteractiveObject*>(c))
            io->TakeOverCopyState(*static_cast<InteractiveObject*>(s), map);
    }
}

}  // namespace nookery
