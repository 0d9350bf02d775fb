#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : EnumValues<Ease>()) {
        SCOPED_TRACE(EnumName(e));
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        // Out of range progress is held at the ends.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
    }
}

TEST(Ease, FamiliesHaveTheirShapes) {
    // In-out curves pass through the middle; "in" starts slow and "out" starts fast.
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce};
    for (Ease e : inOut) EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-4f) << EnumName(e);
    const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
                                           {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
                                           {Ease::InCirc, Ease::OutCirc},   {Ease::InBounce, Ease::OutBounce}};
    for (auto [in, out] : pairs) {
        EXPECT_LT(EvaluateEase(in, 0.25f), 0.25f) << EnumName(in);
        EXPECT_GT(EvaluateEase(out, 0.25f), 0.25f) << EnumName(out);
        // "out" mirrors "in".
        EXPECT_NEAR(EvaluateEase(out, 0.3f), 1 - EvaluateEase(in, 0.7f), 1e-5f) << EnumName(out);
    }
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.3f), 0.3f);
    // Back overshoots past the end; elastic rings around it; a larger overshoot goes further.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 3.0f), EvaluateEase(Ease::OutBack, 0.7f));
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
}
