// Cubic Bézier point and derivative.
#include <gtest/gtest.h>

#include "engine/base/Bezier.h"

using engine::Vector3;
namespace Bezier = engine::Bezier;

namespace {
// Uneven points make each axis tell something different. At t = 0.5, x is (0 + 3 + 9 + 4) / 8 = 2
// and z is (0 + 0 + 3 + 2) / 8 = 0.625.
const Vector3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 1}, d{4, 0, 2};

void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}
}  // namespace

TEST(Bezier, PointRunsFromFirstToLastControlPointAndIsClamped) {
    ExpectNear(Bezier::GetPoint(a, b, c, d, 0), a);
    ExpectNear(Bezier::GetPoint(a, b, c, d, 1), d);
    // (a + 3b + 3c + d) / 8
    ExpectNear(Bezier::GetPoint(a, b, c, d, 0.5f), Vector3{2, 1.5f, 0.625f});
    ExpectNear(Bezier::GetPoint(a, b, c, d, -0.5f), a);
    ExpectNear(Bezier::GetPoint(a, b, c, d, 1.5f), d);
}

TEST(Bezier, DerivativeIsTheSlopeOfThePoint) {
    ExpectNear(Bezier::GetFirstDerivative(a, b, c, d, 0), (b - a) * 3.0f);
    ExpectNear(Bezier::GetFirstDerivative(a, b, c, d, 1), (d - c) * 3.0f);
    for (float t : {0.2f, 0.5f, 0.8f}) {
        SCOPED_TRACE(t);
        const float h = 1e-3f;
        // A central difference. t ± h stays within 0..1 for these values, so clamping does not
        // bend the slope. Dividing float rounding by 0.002 enlarges it, hence the wider tolerance.
        Vector3 slope = (Bezier::GetPoint(a, b, c, d, t + h) - Bezier::GetPoint(a, b, c, d, t - h)) / (2 * h);
        ExpectNear(Bezier::GetFirstDerivative(a, b, c, d, t), slope, 2e-2f);
    }
    ExpectNear(Bezier::GetFirstDerivative(a, b, c, d, 2), (d - c) * 3.0f);
}
