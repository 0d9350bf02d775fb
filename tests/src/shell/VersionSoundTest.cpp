// A toy exists once per room copy, and every version takes each pick-up, drop and landing; the player hears
// each of them once, whichever clips the versions' sounds would draw.
#include <gtest/gtest.h>

#include <string>

#include "HouseTestUtil.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Random.h"

namespace {
engine::SilentAudioBackend& Audio() {
    return dynamic_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Get().backend());
}
// Voices started since the last clear whose clip name begins with `clip`.
int Started(const std::string& clip) {
    int n = 0;
    for (auto& c : Audio().calls()) {
        if (c.rfind("start ", 0) != 0) continue;
        size_t space = c.find(' ', 6);
        if (space != std::string::npos && c.compare(space + 1, clip.size(), clip) == 0) ++n;
    }
    return n;
}
}  // namespace

TEST(VersionSound, APickUpPopsOnceAndALandingThudsOnceWhateverTheDraw) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        housetest::Visit house("Kitchen");
        engine::GameObject* apple = house.Middle("Apple");
        engine::Random::InitState(seed);
        Audio().ClearCalls();
        house.input.Press(housetest::Visit::TouchPoint(apple));
        house.game.StepFrames(3);
        EXPECT_EQ(Started("Pop"), 1) << "the pick-up's pop (a group of three clips)";
        house.input.Release();
        house.game.StepSeconds(2.0);
        EXPECT_EQ(Started("Thud"), 1) << "the landing";
    }
}
