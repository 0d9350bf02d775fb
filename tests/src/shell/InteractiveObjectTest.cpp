// Sorting, tap slots and the interaction stamp of an interactive object.
#include <gtest/gtest.h>

#include "ShellTestUtil.h"
#include "src/services/QFAnalyticsManager.h"
#include "src/shell/events/ClickEvent.h"
#include "src/shell/interaction/InteractiveObject.h"

using namespace nookery;
using shelltest::House;

namespace {
// Builds an object with one child renderer per listed order and registers them in that order, so
// objectRenderers[i] has the i-th number. An empty list gives an object without renderers.
InteractiveObject* Thing(std::initializer_list<int> orders) {
    engine::GameObject* go = engine::GameObject::Create("Thing");
    auto* io = go->AddComponent<InteractiveObject>();
    for (int o : orders) {
        auto* part = engine::GameObject::Create("Part", go->transform());
        auto* sr = part->AddComponent<engine::SpriteRenderer>();
        sr->sortingOrder = o;
        io->objectRenderers.emplace_back(sr);
    }
    return io;
}
}  // namespace

TEST(InteractiveObject, SortingShiftsAllRenderersAndFollowsHeightStateAndForcedOrders) {
    House house;
    InteractiveObject* io = Thing({3, 4, 7});
    // The first renderer takes the given order and the others keep their distance to it: 3 becomes
    // 100, a shift of 97, so 4 becomes 101 and 7 becomes 104.
    io->SetSortingOrder(100);
    EXPECT_EQ(io->objectRenderers[1]->sortingOrder, 101);
    EXPECT_EQ(io->objectRenderers[2]->sortingOrder, 104);

    struct Case {
        float y;
        InteractionState state;
        int forced;
        int order;
    };
    // A forced order wins over height, both at rest and dropped. Moving gives 100 whatever the
    // height. Otherwise height decides, and the lower spot sorts in front: 8 at y -2.3 against 5
    // at y 0.
    for (Case c : {Case{-2.3f, InteractionState::None, InteractiveObject::kNoForcedOrder, 8},
                   Case{-2.3f, InteractionState::None, 12, 12}, Case{4.0f, InteractionState::Dropped, 12, 12},
                   Case{1.0f, InteractionState::Moving, InteractiveObject::kNoForcedOrder, 100},
                   Case{0.0f, InteractionState::None, InteractiveObject::kNoForcedOrder, 5}}) {
        io->transform()->SetPosition({0, c.y, 0});
        // The state goes in before the update, because UpdateSortingOrder reads it along with the
        // position.
        io->SetState(c.state);
        io->UpdateSortingOrder(c.forced);
        EXPECT_EQ(io->GetSortingOrder(), c.order) << "y " << c.y << " forced " << c.forced;
    }
    InteractiveObject* bare = Thing({});
    EXPECT_EQ(bare->GetSortingOrder(), 0);
    EXPECT_EQ(bare->GetSortingLayer(), -99);
    EXPECT_EQ(bare->GetSprite(), nullptr);
    bare->SetSortingOrder(5);  // nothing to sort: no effect, no crash
}

TEST(InteractiveObject, TapSlotsComeFromTheObjectsOwnAutomaticClickEvents) {
    House house;
    InteractiveObject* io = Thing({1});
    engine::GameObject* go = io->gameObject();
    // Added before the automatic tap event, so taking simply the first click event on the object
    // would fail the check below.
    auto* manual = go->AddComponent<ClickEvent>();
    manual->AutomaticallyAssignToInteractiveObject = false;
    auto* tap = go->AddComponent<ClickEvent>();
    auto* release = go->AddComponent<ClickEvent>();
    release->TriggerTapTiming = ClickEvent::TapTriggerType::OnRelease;
    auto* longTap = go->AddComponent<ClickEvent>();
    longTap->TriggerTapTiming = ClickEvent::TapTriggerType::LongTap;
    house.game.Step();
    EXPECT_EQ(io->clickEvent.get(), tap);
    EXPECT_EQ(io->clickReleaseEvent.get(), release);
    EXPECT_EQ(io->longTapEvent.get(), nullptr) << "long taps are named on the object, never assigned";

    tap->AutomaticallyAssignToInteractiveObject = false;
    release->AutomaticallyAssignToInteractiveObject = false;
    // The two slots differ when no event qualifies any more: the tap slot is emptied, while the
    // release slot keeps its old event.
    io->SwapInAvailableClickEvent();
    EXPECT_EQ(io->clickEvent.get(), nullptr);
    EXPECT_EQ(io->clickReleaseEvent.get(), release) << "keeps its value when none qualifies";
}

TEST(InteractiveObject, TheInteractionStampNeedsAnalyticsAndARoomAndWaitsFiveSeconds) {
    House house;
    // Holds the clock still, so that time passes only through Advance and the waits are exact.
    engine::Clock::SetFixed(engine::Clock::Now());
    house.game.LoadScene("Kitchen");
    house.game.Step();
    auto* lamp = house.InCopy(0, "Lamp")->GetComponent<InteractiveObject>();
    lamp->SendAnalytics();
    EXPECT_EQ(lamp->lastInteractionTime, DateTime::MinValue()) << "no analytics manager";
    engine::GameObject::Create("Analytics")->AddComponent<Quillforge::QFAnalyticsManager>();
    lamp->SendAnalytics();
    DateTime first = lamp->lastInteractionTime;
    EXPECT_NE(first, DateTime::MinValue());
    // Three seconds after the stamp is too early and leaves it unchanged. The next three make six,
    // past the five-second wait, and the stamp moves on.
    engine::Clock::Advance(std::chrono::seconds(3));
    lamp->SendAnalytics();
    EXPECT_EQ(lamp->lastInteractionTime, first);
    engine::Clock::Advance(std::chrono::seconds(3));
    lamp->SendAnalytics();
    EXPECT_GT(lamp->lastInteractionTime, first);
    // The fixed time is static state that outlives the house, so it is lifted here for later
    // tests. The checks above are EXPECTs, which let a failing test still reach this line.
    engine::Clock::SetFixed(std::nullopt);
}
