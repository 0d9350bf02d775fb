// The drawn path (cubic Bézier curves end to end) and the walker that carries a toy along it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Bezier.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/testing/Game.h"
#include "src/props/BezierSpline.h"
#include "src/props/SplineWalker.h"

using namespace nookery;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

BezierSpline* MakePath(std::vector<Vector3> points) {
    auto* spline = engine::GameObject::Create("Path")->AddComponent<BezierSpline>();
    spline->points = std::move(points);
    return spline;
}

// Seven points: two curves, the first rising, the second falling back.
const std::vector<Vector3> kSeven = {{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}, {4, -2, 0}, {5, -2, 0}, {6, 0, 0}};

// A walker on the seven-point path, its holder at (10, 5).
struct Walk {
    Walk() {
        spline = MakePath(kSeven);
        holder = engine::GameObject::Create("Holder")->transform();
        holder->SetPosition({10, 5, 0});
        walker = engine::GameObject::Create("Toy")->AddComponent<SplineWalker>();
        walker->spline = spline;
        walker->holderTransform = holder;
        walker->duration = 2;
    }
    engine::testing::Game game;
    BezierSpline* spline;
    engine::Transform* holder;
    SplineWalker* walker;
};

// Error lines written while it lives.
struct Errors {
    Errors() {
        sink = engine::Log::AddSink([this](const engine::LogRecord& r) {
            if (r.level == engine::LogLevel::Error) lines.push_back(r.text);
        });
    }
    ~Errors() { engine::Log::RemoveSink(sink); }
    int Count(const std::string& part) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(part) != std::string::npos; }));
    }
    int sink;
    std::vector<std::string> lines;
};

}  // namespace

TEST(BezierSpline, PicksTheCurveAndItsParameterAlongTheWholePath) {
    engine::testing::Game game;
    BezierSpline* path = MakePath(kSeven);
    EXPECT_EQ(path->CurveCount(), 2);
    auto curve = [&](size_t first, float u) {
        return engine::Bezier::GetPoint(kSeven[first], kSeven[first + 1], kSeven[first + 2], kSeven[first + 3], u);
    };
    ExpectNear(path->GetPoint(0.75f), curve(3, 0.5f));  // the second curve at its middle
    ExpectNear(path->GetPoint(0.25f), curve(0, 0.5f));
    ExpectNear(path->GetPoint(0.5f), kSeven[3]);
    ExpectNear(path->GetPoint(1.0f), kSeven[6]);
    ExpectNear(path->GetPoint(-1.0f), kSeven[0]);
    ExpectNear(path->GetPoint(3.0f), kSeven[6]);

    // Eight points still make two curves; from t = 1 on the last four points are the last curve.
    std::vector<Vector3> eight = kSeven;
    eight.push_back({9, 9, 0});
    path->points = eight;
    EXPECT_EQ(path->CurveCount(), 2);
    ExpectNear(path->GetPoint(1.0f), eight[7]);
    ExpectNear(path->GetPoint(0.999f), curve(3, 0.997f), 1e-2f);

    // Under four points there is no curve: the first point, and no direction.
    path->points = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(path->CurveCount(), 0);
    ExpectNear(path->GetPoint(0.5f), {1, 2, 3});
    ExpectNear(path->GetDirection(0.5f), {});
}

TEST(BezierSpline, DirectionIsUnitAndTurnedByThePathObjectButPointsAreNot) {
    engine::testing::Game game;
    BezierSpline* path = MakePath(kSeven);
    path->transform()->SetPosition({100, 0, 0});
    ExpectNear(path->GetPoint(0.5f), kSeven[3]);  // own coordinates: the object's place is not added
    ExpectNear(path->GetDirection(0.0f), Vector3{1, 2, 0}.normalized());
    ExpectNear(path->GetDirection(0.25f), {1, 0, 0});             // the top of the first curve
    ExpectNear(path->GetDirection(0.5f), Vector3{1, -2, 0}.normalized());  // the start of the second

    path->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    path->transform()->SetLocalScale({3, 3, 3});
    ExpectNear(path->GetDirection(0.25f), {0, 1, 0});
    ExpectNear(path->GetVelocity(0.25f), Vector3{0, 9, 0});  // a slope of 3, turned and scaled by 3

    // A curve whose handles sit on its end has no slope there.
    path->points = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    ExpectNear(path->GetDirection(0.0f), {});
}

TEST(SplineWalker, EachModeAtTheEndOfThePath) {
    struct Case {
        const char* name;
        SplineWalkerMode mode;
        bool forward;
        float from;
        float to;
        bool movingAfter;
        bool forwardAfter;
    };
    // Steps of 0.03 (0.06 s on a 2 s path).
    const Case cases[] = {
        {"Once stops at the end", SplineWalkerMode::Once, true, 0.99f, 1.0f, false, true},
        {"Loop starts over with the overshoot", SplineWalkerMode::Loop, true, 0.99f, 0.02f, true, true},
        {"PingPong folds the overshoot back", SplineWalkerMode::PingPong, true, 0.99f, 0.98f, true, false},
        {"PingPong turns again at the start", SplineWalkerMode::PingPong, false, 0.01f, 0.02f, true, true},
        {"PingPong going back in the middle", SplineWalkerMode::PingPong, false, 0.5f, 0.47f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk w;
        w.walker->mode = c.mode;
        w.walker->goingForward = c.forward;
        w.walker->progress = c.from;
        w.walker->Walk(0.06f);
        EXPECT_NEAR(w.walker->progress, c.to, 1e-4f);
        EXPECT_EQ(w.walker->isMoving, c.movingAfter);
        EXPECT_EQ(w.walker->goingForward, c.forwardAfter);
        ExpectNear(w.walker->transform()->position(), w.spline->GetPoint(c.to) + Vector3{10, 5, 0});
    }
}

TEST(SplineWalker, AOnceTripRunsForItsDurationAndThenStaysWhereItEnded) {
    Walk w;
    w.walker->isMoving = false;
    w.game.StepSeconds(0.5);
    ExpectNear(w.walker->transform()->position(), {}, 1e-6f);  // not started: untouched

    w.walker->StartTrip();
    w.game.StepSeconds(1.0);
    EXPECT_TRUE(w.walker->isMoving);
    EXPECT_NEAR(w.walker->progress, 0.5f, 0.02f);
    w.game.StepSeconds(1.1);
    EXPECT_FALSE(w.walker->isMoving);
    ExpectNear(w.walker->transform()->position(), Vector3{16, 5, 0});

    // The holder moves on (the room scrolls): a stopped toy is not carried back onto the path.
    w.holder->SetPosition({0, 0, 0});
    w.game.StepSeconds(0.2);
    ExpectNear(w.walker->transform()->position(), Vector3{16, 5, 0});
    // Started again: from the beginning, relative to where the holder is now.
    w.walker->StartTrip();
    w.game.Step();
    EXPECT_LT(w.walker->progress, 0.05f);
    EXPECT_LT(w.walker->transform()->position().x, 1.0f);
}

TEST(SplineWalker, FacesAlongThePathInTheScreenPlaneWithItsOffset) {
    Walk w;
    w.walker->lookForward = true;
    w.walker->is2D = true;
    w.walker->rotationOffset = -45;
    for (float at : {0.0f, 0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(at);
        w.walker->progress = at;
        w.walker->Walk(0);
        Vector3 d = w.spline->GetDirection(at);
        float want = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - 45;
        Vector3 nose = w.walker->transform()->localRotation() * Vector3{1, 0, 0};
        EXPECT_NEAR(std::atan2(nose.y, nose.x) * engine::Mathf::Rad2Deg, want, 0.05f);
        EXPECT_NEAR(nose.z, 0, 1e-5f);
    }
    // Without the flat facing it looks along the path (its forward axis).
    w.walker->is2D = false;
    w.walker->progress = 0.25f;
    w.walker->Walk(0);
    ExpectNear(w.walker->transform()->forward(), {1, 0, 0});
}

TEST(SplineWalker, WithoutAPathOrHolderItLogsTheFieldOnceAndStaysStill) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        bool holder;
        bool spline;
        float duration;
        const char* field;
    };
    const Case cases[] = {
        {"no holder", kSeven, false, true, 2, "holderTransform"},
        {"three points", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, true, true, 2, "points"},
        {"no path", kSeven, true, false, 2, "spline"},
        {"no duration", kSeven, true, true, 0, "duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Errors errors;
        Walk w;
        w.spline->points = c.points;
        if (!c.holder) w.walker->holderTransform = nullptr;
        if (!c.spline) w.walker->spline = nullptr;
        w.walker->duration = c.duration;
        w.walker->transform()->SetPosition({1, 1, 0});
        w.walker->StartTrip();
        w.game.StepSeconds(0.5);
        ExpectNear(w.walker->transform()->position(), {1, 1, 0}, 1e-6f);
        EXPECT_EQ(w.walker->progress, 0.0f);
        EXPECT_EQ(errors.Count(c.field), 1) << "named once, on \"Toy\"";
        EXPECT_EQ(errors.Count("\"Toy\""), 1);
    }
}
