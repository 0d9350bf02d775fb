// Times and speeds of the touch dispatcher and the drag-scroll read from scene files: an absurd value is
// one log line and the field's default, so a glide ends and a long press fires.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/testing/Game.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/rooms/Drag.h"

using namespace nookery;

namespace {

// Both arguments are raw JSON fields pasted in after a comma, so each needs at least one field and
// no comma at its end.
std::string Scene(const std::string& handler, const std::string& drag) {
    return R"({ "objects": [ { "name": "Input", "components": [ { "type": "InputHandler", )" + handler +
           R"( }, { "type": "Drag", )" + drag + " } ] } ] }";
}

}  // namespace

TEST(TimeRanges, AbsurdTimesAndSpeedsFallBackToTheirDefaults) {
    struct Case {
        const char* field;
        std::string handler, drag;
        bool logged;
        // Each row sets one of the two member pointers and leaves the other null; the set one
        // picks the component and field to read.
        float InputHandler::*handlerField;
        float Drag::*dragField;
        float want;
    };
    // The rows cover a value too large for a float (1e39), a negative one, and 1e30, which fits a
    // float but is still refused. The rows with 0.8 and 2 are ordinary values that must be kept
    // without a log line. The other component's field is always acceptable, so it adds no line of
    // its own.
    const Case cases[] = {
        {"Drag.SmoothTime", "\"LongTapTime\": 2", "\"SmoothTime\": 1e39", true, nullptr, &Drag::SmoothTime, 0.5f},
        {"Drag.SmoothTime", "\"LongTapTime\": 2", "\"SmoothTime\": -1", true, nullptr, &Drag::SmoothTime, 0.5f},
        {"Drag.SmoothTime", "\"LongTapTime\": 2", "\"SmoothTime\": 0.8", false, nullptr, &Drag::SmoothTime, 0.8f},
        {"Drag.maxDragThreshold", "\"LongTapTime\": 2", "\"maxDragThreshold\": 1e30", true, nullptr,
         &Drag::maxDragThreshold, 5.0f},
        {"Drag.maxVelocity", "\"LongTapTime\": 2", "\"maxVelocity\": 1e20", true, nullptr, &Drag::maxVelocity, 2.5f},
        {"InputHandler.LongTapTime", "\"LongTapTime\": 1e308", "\"SmoothTime\": 0.6", true,
         &InputHandler::LongTapTime, nullptr, 3.0f},
        {"InputHandler.doubleTapTime", "\"doubleTapTime\": 1e300", "\"SmoothTime\": 0.6", true,
         &InputHandler::doubleTapTime, nullptr, 1.0f},
        {"InputHandler.LongTapTime", "\"LongTapTime\": 2", "\"SmoothTime\": 0.6", false, &InputHandler::LongTapTime,
         nullptr, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler + " / " + c.drag);
        engine::testing::Game game;
        // The capture must exist before the scene loads, since the fields are read and reported
        // during loading.
        engine::LogCapture logs;
        game.LoadSceneFromText("Ranges", Scene(c.handler, c.drag));
        engine::GameObject* input = game.FindObject("Input");
        ASSERT_NE(input, nullptr);
        auto* handler = input->GetComponent<InputHandler>();
        auto* drag = input->GetComponent<Drag>();
        ASSERT_TRUE(handler && drag) << "a bad time leaves the component in place";
        float got = c.handlerField ? handler->*c.handlerField : drag->*c.dragField;
        EXPECT_FLOAT_EQ(got, c.want);
        // The count is exact, so a field reported twice fails as surely as one not reported.
        EXPECT_EQ(logs.Count(std::string("object \"Input\" field ") + c.field), c.logged ? 1 : 0);
    }
}
