/*
 * Pins down the conventions and edge cases of the math types: a left-handed frame with +Z forward,
 * Euler angles applied Z, X, Y, half-to-even rounding, and defined answers for zero or degenerate
 * input. Many tests run a table of cases through one loop, and two of them add a deterministic
 * random sweep. Rotations are compared by the angle between them and vectors by component within a
 * tolerance, while interpolation ends and move targets are mostly required to match exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::LayerBit;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    // Each test is written as "within tolerance", so a NaN component makes the comparison false
    // and reports a failure instead of slipping through.
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), want (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tolDegrees = 1e-2f) {
    // Comparing components would reject q against -q, which are the same rotation. Half angles
    // make this common: a yaw of 400 and a yaw of 40 can give quaternions of opposite sign. The
    // callers therefore need an Angle that ignores the overall sign.
    float angle = Quaternion::Angle(a, b);
    if (angle <= tolDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// Small deterministic generator so the loops cover many values without a seed to chase.
struct Lcg {
    // Each new generator starts from this same state, so a test's values do not depend on which
    // other tests ran before it.
    uint32_t state = 12345;
    float Next(float lo, float hi) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on; a signed state
        // would overflow with undefined behaviour.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^24 then
        // gives a fraction from 0 up to but not including 1, which is scaled onto the span from lo
        // to hi.
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

}  // namespace

// --- Handedness and Euler order -------------------------------------------------------------------

TEST(MathRotation, LeftHandedTurnsMatchTheEngine) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    // Quarter turns move one axis exactly onto another, so a wrong sign shows as the opposite
    // vector rather than as a small error. The last row's axis has length 5 and must turn by the
    // same 90 degrees as a unit axis.
    const Case cases[] = {
        {"yaw 90 turns forward to right", Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {"yaw -90 turns forward to left", Quaternion::Euler(0, -90, 0), Vector3::forward(), Vector3::left()},
        {"yaw 90 turns right to back", Quaternion::Euler(0, 90, 0), Vector3::right(), Vector3::back()},
        {"pitch 90 turns forward to down", Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {"pitch 90 turns up to forward", Quaternion::Euler(90, 0, 0), Vector3::up(), Vector3::forward()},
        {"roll 90 turns right to up", Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {"angle-axis about up", Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(),
         Vector3::right()},
        {"angle-axis with unnormalised axis", Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Vector3::forward(),
         Vector3::right()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected)) << c.name;
        // The matrix built from a quaternion has to turn vectors the same way as the quaternion
        // itself; a transposed matrix would turn them backwards and fail here.
        EXPECT_TRUE(Near(Matrix4x4::Rotate(c.rotation).MultiplyVector(c.input), c.expected)) << c.name;
    }
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
    // The sign follows the given axis: about up, forward to right is positive, in agreement with a
    // positive yaw turning forward to right.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
}

TEST(MathRotation, EulerAppliesZThenXThenY) {
    // Orders differ on these: Z-X-Y sends forward to down, Y-X-Z would send it to right.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down()));
    // Roll goes first and lifts right to up, and the yaw about up then leaves it there. With the
    // yaw first, right would go to back, and the roll about forward would not move it.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up()));

    const Vector3 angles[] = {{10, 20, 30}, {-45, 130, 75}, {80, -170, 5}, {33, 0, -120}, {200, 300, 400}};
    for (Vector3 e : angles) {
        // In a quaternion product the rightmost factor acts first, so the Z turn stands last here
        // and the Y turn first.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                              Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed, 1e-3f)) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(MathRotation, EulerReadBackIsInRangeAndReproducesTheRotation) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // Wrapping the tiny roll of -1e-5 by adding 360 rounds to exactly 360 in single precision,
    // where neighbouring values are about 3e-5 apart. The read-back must still stay below 360, so
    // that row guards the upper limit.
    const Case cases[] = {
        {{-30, 0, 0}, {330, 0, 0}},    {{10, -20, -30}, {10, 340, 330}},   {{0, 360, 0}, {0, 0, 0}},
        {{0, -720, 45}, {0, 0, 45}},   {{-89, -1, -179}, {271, 359, 181}}, {{0, 0, -1e-5f}, {0, 0, 0}},
        {{45, 400, 10}, {45, 40, 10}},
    };
    for (const Case& c : cases) {
        Vector3 got = Quaternion::Euler(c.input).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
            // The wrapped difference is used because an angle expected to be 0 may come back as
            // 359.999, which is close on the circle though far apart as a number.
            EXPECT_NEAR(Mathf::DeltaAngle(got[i], c.expected[i]), 0.0f, 2e-3f)
                << "axis " << i << " of " << c.input.x << " " << c.input.y << " " << c.input.z;
        }
    }

    // A sweep, including gimbal lock, where only the rotation itself must come back.
    Lcg rng;
    for (int i = 0; i < 2000; ++i) {
        Vector3 e(rng.Next(-400, 400), rng.Next(-800, 800), rng.Next(-800, 800));
        // One sample in ten sits exactly at a pitch of 90 or -90, where yaw and roll turn about
        // the same axis and many pairs of them give one rotation.
        if (i % 10 == 0) e.x = (i % 20 == 0) ? 90.0f : -90.0f;
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(back[k], 0.0f);
            ASSERT_LT(back[k], 360.0f);
        }
        // The angles themselves may differ even away from the poles: a pitch of 120 is the same
        // rotation as a pitch of 60 with 180 added to yaw and roll. So the rebuilt rotation is
        // compared instead.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(back), Quaternion::Euler(e), 0.05f))
            << e.x << " " << e.y << " " << e.z;
    }
}

TEST(MathRotation, LookRotation) {
    // A zero direction has nothing to look along and must give the identity, not a NaN from
    // normalising it.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()).w, 1.0f);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()).y, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, 0, 3)), Quaternion::identity()));

    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // The last two rows have forward parallel to the hint, where the roll is undetermined. The
    // result must still be a unit quaternion that sends +Z to forward. The third row is almost
    // parallel, which strains the cross product without making it zero.
    const Case cases[] = {
        {{1, 0, 1}, Vector3::up()},    {{-3, 2, -1}, Vector3::up()},     {{0, -1, 0.01f}, Vector3::up()},
        {{1, 1, 1}, Vector3::right()}, {Vector3::down(), Vector3::up()}, {Vector3::up(), Vector3::up()},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << c.forward.x << c.forward.y;
        Vector3 up = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0.0f, 1e-5f);
        // Up stays on the side of the hint whenever the hint is not parallel to forward.
        if (Vector3::Cross(c.forward, c.up).magnitude() > 1e-3f) {
            // The resulting up is the hint with its part along forward removed, so it leans to the
            // hint's side. For forward (0, -1, 0.01) the cross product has length 0.01, above the
            // limit, so this is checked even when the lean is slight.
            EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        }
    }
}

TEST(MathRotation, FromToAngleAxisAndEquality) {
    // The second and third pairs point in opposite directions, where the cross product is zero and
    // cannot supply an axis; one has to be chosen. The last pair is already aligned.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{1, 0, 0}, {-2, 0, 0}},
                                {{1, 2, 3}, {-3, 1, 0.5f}},
                                {{0, 1, 0}, {0, 1, 0}}};
    for (const auto& p : pairs) {
        Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(Near(q * p[0].normalized(), p[1].normalized()));
        // Reaching the target direction is not enough, since a twist about it would also pass.
        // Requiring the turn to equal the angle between the vectors rules out extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(p[0], p[1]), 1e-2f);
    }

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(250, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
    // Past 180 degrees the quaternion's w is negative, here cos(125). Flipping its sign first
    // would report 110 degrees about the opposite axis, so the given angle must survive as 250.
    EXPECT_NEAR(angle, 250.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // The identity has no axis of its own, so a fixed one, right, is returned for callers to use.
    EXPECT_TRUE(Near(axis, Vector3::right()));

    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));  // same rotation
    EXPECT_FALSE(q == Quaternion::Euler(10, 25, 30));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-3f));
    // The dot product of these two is about 1 - 9.5e-8, between floats that stand for roughly
    // 0.040 and 0.056 degrees. An arccosine of a single precision dot would miss the 0.001
    // tolerance, so Angle needs a method that holds for small turns.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.05f, Vector3::up())), 0.05f, 1e-3f);
}

// --- Interpolation --------------------------------------------------------------------------------

TEST(MathInterpolation, ClampedVariantsClampAndUnclampedExtrapolate) {
    EXPECT_EQ(Mathf::Lerp(2, 10, -1), 2.0f);
    EXPECT_EQ(Mathf::Lerp(2, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 10, 2), 18.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 10, 14), 1.0f);
    // With equal ends the division would be by zero; the result is defined as 0 even though 7 lies
    // beyond them.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {1, 2, 3}, 5), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {1, 2, 3}, -1), Vector3(-1, -2, -3));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4), Color::white());
    // The short way from 350 to 10 is +20, so halfway is 360. The result is not wrapped into 0 to
    // 360, which is why the clamped end below is 370 and not 10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 7), 370.0f);

    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 70, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -2), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    // From 10 to 70 is 60 degrees, and t = 2 carries on for twice that, to 10 + 120 = 130.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 130, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 40, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 9), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -9), a));
    // Shorter arc even when b is given with the opposite sign.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 40, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 40, 0)));
}

TEST(MathInterpolation, LerpEndsAreExact) {
    // a + (b - a) * 1 loses b when a is much larger: (0.1 - 1e8) + 1e8 is 0 in single precision.
    EXPECT_EQ(Mathf::Lerp(1e8f, 0.1f, 1.0f), 0.1f);
    Lcg rng;
    for (int i = 0; i < 5000; ++i) {
        // The two ends get independent scales from 1e-6 to 1e8, far wider than the roughly 7
        // digits a float holds, so the sweep reaches pairs where one end would vanish when added
        // to the other.
        float scale = std::pow(10.0f, rng.Next(-6, 8));
        float a = rng.Next(-1, 1) * scale;
        float b = rng.Next(-1, 1) * std::pow(10.0f, rng.Next(-6, 8));
        ASSERT_EQ(Mathf::Lerp(a, b, 1.0f), b) << a << " -> " << b;
        ASSERT_EQ(Mathf::Lerp(a, b, 1.5f), b);
        ASSERT_EQ(Mathf::Lerp(a, b, 0.0f), a);
        Vector3 va(a, b, a * 0.3f), vb(b, a, b * 7);
        Vector3 end = Vector3::Lerp(va, vb, 1.0f);
        ASSERT_TRUE(end.x == vb.x && end.y == vb.y && end.z == vb.z);
        Color ca(a, b, a, b), cb(b, a, b, a);
        ASSERT_EQ(Color::Lerp(ca, cb, 1.0f).r, cb.r);
    }
}

TEST(MathInterpolation, MoveTowardsReachesTargetWithoutOvershoot) {
    struct Case {
        float from, to, step;
    };
    // Near 1e6 floats are 0.0625 apart, so a step of 0.1 really moves 0.125 and the climb takes 24
    // steps instead of 30. The last row has a step longer than the whole distance and must land,
    // not pass.
    const Case cases[] = {{0, 1, 0.3f}, {5, -2.5f, 0.7f}, {1e6f, 1e6f + 3, 0.1f}, {0, 0.1f, 1}};
    for (const Case& c : cases) {
        float v = c.from;
        // The loop ends on exact equality, so a move that only came close would use up the limit
        // and fail the check after it.
        for (int i = 0; i < 1000 && v != c.to; ++i) {
            float next = Mathf::MoveTowards(v, c.to, c.step);
            ASSERT_LE(std::fabs(c.to - next), std::fabs(c.to - v));
            v = next;
        }
        EXPECT_EQ(v, c.to);
    }

    Vector3 target(3, -4, 12);
    Vector3 p(0, 0, 0);
    float dist = Vector3::Distance(p, target);
    // Vector3's == is approximate, so the components are compared one by one to demand an exact
    // landing. The distance is 13, which steps of 0.9 cover in 15 moves, well under the limit.
    for (int i = 0; i < 100 && !(p.x == target.x && p.y == target.y && p.z == target.z); ++i) {
        p = Vector3::MoveTowards(p, target, 0.9f);
        float d = Vector3::Distance(p, target);
        ASSERT_LT(d, dist);
        dist = d;
    }
    EXPECT_TRUE(p.x == target.x && p.y == target.y && p.z == target.z);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 1}, 5).y, 1.0f);

    // Angles take the short way across 0/360 and land exactly on the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // Only 15 degrees remain, so the step lands and gives back the target as passed in, 10, not
    // the unwrapped 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(355, 10, 30), 10.0f);

    Quaternion from = Quaternion::Euler(0, 0, 0), to = Quaternion::Euler(0, 100, 0);
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
    // With 5 degrees left and 30 allowed, the target quaternion itself must come back, bit for
    // bit, so callers can test for arrival.
    Quaternion last = Quaternion::RotateTowards(Quaternion::Euler(0, 95, 0), to, 30);
    EXPECT_TRUE(last.x == to.x && last.y == to.y && last.z == to.z && last.w == to.w);

    // The vector version takes its turn in radians, unlike the quaternion one above, and limits
    // the change of length separately: 2 moves toward 4 by at most 1, giving 3.
    Vector3 turned =
        Vector3::RotateTowards(Vector3::forward() * 2, Vector3::right() * 4, 30 * Mathf::Deg2Rad, 1);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), turned), 30.0f, 1e-3f);
    EXPECT_NEAR(turned.magnitude(), 3.0f, 1e-5f);
    Vector3 reached = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2, Mathf::PI, 5);
    EXPECT_TRUE(Near(reached, Vector3::right() * 2));
    // Opposite vectors do not define a plane to turn in, so whichever is picked, only the size of
    // the turn is checked.
    Vector3 away = Vector3::RotateTowards(Vector3::forward(), Vector3::back(), 90 * Mathf::Deg2Rad, 0);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), away), 90.0f, 1e-3f);
}

// --- Vectors --------------------------------------------------------------------------------------

TEST(MathVector, NearZeroNormalisesToZero) {
    struct Case {
        Vector3 v;
        bool unit;
    };
    // The rows place the cut-off between 8.7e-6, the length of the third vector, and 2e-5. It
    // applies to the length, not to single components.
    const Case cases[] = {{{0, 0, 0}, false},    {{1e-6f, 0, 0}, false}, {{5e-6f, 5e-6f, 5e-6f}, false},
                          {{2e-5f, 0, 0}, true}, {{0, -3, 4}, true},     {{1e6f, -1e6f, 0}, true}};
    for (const Case& c : cases) {
        Vector3 n = c.v.normalized();
        if (c.unit) {
            EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f);
        } else {
            EXPECT_TRUE(n.x == 0 && n.y == 0 && n.z == 0);
        }
        Vector3 m = c.v;
        m.Normalize();
        EXPECT_EQ(m, n);
        // Dropping z cannot lengthen a vector, so one that is too short in 3D must also normalise
        // to zero in 2D.
        Vector2 n2 = Vector2(c.v.x, c.v.y).normalized();
        if (!c.unit) {
            EXPECT_TRUE(n2.x == 0 && n2.y == 0);
        }
    }
}

TEST(MathVector, OperationsAndApproximateEquality) {
    // Equality accepts a difference of about 1e-6 and refuses 1e-3. EXPECT_EQ on vectors goes
    // through this operator, so it is not an exact check.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    // Projecting onto a zero vector would divide by its squared length; the answer is defined as
    // zero.
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up()), {3, 0, 5}));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), {1, 0, 0}), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, -1}), 90.0f);
    Vector3 v(4, 5, 6);
    v[1] = 9;
    EXPECT_EQ(v[1], 9.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    // The conversion to Vector2 is implicit and drops z; going back fills z with 0.
    Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(1, 2)).z, 0.0f);
}

// --- Matrices -------------------------------------------------------------------------------------

TEST(MathMatrix, TrsAndInverseRoundTrip) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    // The fourth row mirrors x. The last has a determinant of only 1e-6 and must still be
    // inverted, so a test for singular matrices cannot use a coarse threshold.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                          {{10, -2, 5}, {0, 90, 0}, {1, 1, 1}},
                          {{-3, 7, 100}, {30, 45, 60}, {2, 0.5f, 3}},
                          {{1, 2, 3}, {-80, 200, 10}, {-1, 1, 1}},
                          {{0.5f, 0.25f, 4}, {90, 0, 0}, {0.01f, 0.01f, 0.01f}}};
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.5f, 9}};
    for (const Case& c : cases) {
        Quaternion r = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, r, c.scale);
        Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(c.scale);
        Matrix4x4 product = m.inverse() * m;
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f);
            EXPECT_NEAR(product.m[i], Matrix4x4::identity().m[i], 1e-4f);
        }
        for (Vector3 p : points) {
            Vector3 world = m.MultiplyPoint3x4(p);
            // Scale acts first, then rotation, then translation. Any other order would differ for
            // the third row, whose scale is uneven.
            EXPECT_TRUE(Near(world, c.position + r * Vector3::Scale(c.scale, p), 1e-4f));
            EXPECT_TRUE(Near(m.MultiplyPoint(p), world, 1e-4f));
            EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(world), p, 1e-3f));
            // A direction takes the scale and rotation but not the translation.
            EXPECT_TRUE(Near(m.MultiplyVector(p), r * Vector3::Scale(c.scale, p), 1e-4f));
        }
        EXPECT_TRUE(Near(m.GetPosition(), c.position));
        Vector4 h = m * Vector4(points[1], 1);
        EXPECT_TRUE(Near(h.xyz(), m.MultiplyPoint3x4(points[1]), 1e-4f));
        // A mirrored matrix does not tell which axis was flipped, so rotation and scale cannot be
        // read back uniquely and are compared for positive scales alone.
        if (c.scale.x > 0) {
            EXPECT_TRUE(SameRotation(m.rotation(), r, 0.05f));
            EXPECT_TRUE(Near(m.lossyScale(), c.scale, 1e-4f));
        }
    }
    // A flattened axis cannot be undone; the inverse is then the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 1, 1}).transpose().GetRow(3),
              Vector4(1, 2, 3, 1));
}

TEST(MathMatrix, CameraLooksDownPlusZWithScreenOriginBottomLeft) {
    // Camera at z = -10 looking at the origin along +Z.
    Matrix4x4 view = Matrix4x4::WorldToCamera({0, 0, -10}, Quaternion::identity());
    Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
    Matrix4x4 viewProj = proj * view;
    // MultiplyPoint divides by w, which takes clip space to normalised device coordinates.
    auto ndc = [&](Vector3 p) { return viewProj.MultiplyPoint(p); };

    // The expected z is the computed one, so this checks only that the point lies at the centre of
    // the screen.
    EXPECT_TRUE(Near(ndc({0, 0, 0}), Vector3(0, 0, ndc({0, 0, 0}).z)));
    Vector3 upperRight = ndc({1, 1, 0});
    EXPECT_GT(upperRight.x, 0);
    EXPECT_GT(upperRight.y, 0);
    // This point is 0.5 ahead of the camera, on the near plane, and the next is 100 ahead, on the
    // far plane, so depth runs from -1 to 1.
    EXPECT_NEAR(ndc({0, 0, -9.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ndc({0, 0, 90}).z, 1.0f, 1e-4f);
    // Top edge of the vertical field of view maps to ndc y = 1.
    float halfHeight = 10 * std::tan(30 * Mathf::Deg2Rad);
    EXPECT_NEAR(ndc({0, halfHeight, 0}).y, 1.0f, 1e-4f);
    // Behind the camera: clip w is negative.
    EXPECT_LT((viewProj * Vector4(0, 0, -20, 1)).w, 0);

    // A camera turned to look along +X sees +Z on its left.
    Matrix4x4 turned = Matrix4x4::Perspective(60, 1, 0.5f, 100) *
                       Matrix4x4::WorldToCamera(Vector3::zero(), Quaternion::LookRotation(Vector3::right()));
    // Yaw 90 turns the camera's right to -Z, so a point at z = 1 falls on the negative x side.
    EXPECT_LT(turned.MultiplyPoint({10, 0, 1}).x, 0);

    // LookAt gives the placement of an object in the world, not a view matrix: its translation is
    // the eye position itself.
    Matrix4x4 look = Matrix4x4::LookAt({1, 1, 1}, {1, 1, 9}, Vector3::up());
    EXPECT_TRUE(Near(look.MultiplyVector(Vector3::forward()), Vector3::forward()));
    EXPECT_TRUE(Near(look.GetPosition(), {1, 1, 1}));
}

// --- Rounding, angles and scalars -----------------------------------------------------------------

TEST(MathScalar, RoundingIsHalfToEven) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2. The last value is 2^23 + 1,
    // where floats are 1 apart; rounding by adding 0.5 and taking the floor would give 8388610.
    const Case cases[] = {{0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},   {2.5f, 2, 2, 3},
                          {3.5f, 4, 3, 4},     {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1},
                          {-2.5f, -2, -3, -2}, {2.49f, 2, 2, 3},  {2.51f, 3, 2, 3},
                          {-2.6f, -3, -3, -2}, {0, 0, 0, 0},      {8388609.0f, 8388609, 8388609, 8388609}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.round)) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
    // Out of range saturates instead of being undefined.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathScalar, WrappingAndAngles) {
    struct Case {
        float a, b, repeat, pingPong, delta;
    };
    // repeat = Repeat(a, b); pingPong = PingPong(a, b); delta = DeltaAngle(a, b)
    const Case cases[] = {{370, 360, 10, 350, -10},
                          {-10, 360, 350, 10, 10},
                          {5, 3, 2, 1, -2},
                          {-1, 3, 2, 1, 4},
                          {180, 360, 180, 180, 180}};
    // PingPong mirrors every second period: for -10 and 360 it folds 710 within 720 back to 10.
    // Repeat stays non-negative for negative input. A difference of exactly half a turn comes out
    // as +180, not -180.
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.repeat, 1e-4f) << c.a << " " << c.b;
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.pingPong, 1e-4f) << c.a << " " << c.b;
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " " << c.b;
    }
    // Zero counts as positive, so the result is never 0 for these inputs.
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::SmoothStep(2, 4, 0.5f), 3.0f);
}

TEST(MathLayers, LayerBitMasksTheShift) {
    // The layer is reduced to its low 5 bits, so -1 becomes 31 and 32 becomes 0. Shifting by
    // either value directly would be undefined. The static_assert also needs LayerBit to be usable
    // at compile time.
    static_assert(LayerBit(-1) == 0x80000000u);
    EXPECT_EQ(LayerBit(0), 1u);
    EXPECT_EQ(LayerBit(8), 256u);
    EXPECT_EQ(LayerBit(31), 0x80000000u);
    EXPECT_EQ(LayerBit(32), 1u);
    EXPECT_TRUE(engine::LayerInMask(engine::kAllLayers, -1));
    EXPECT_FALSE(engine::LayerInMask(LayerBit(3), 4));
}

// --- Rect, Bounds, Colour -------------------------------------------------------------------------

TEST(MathRect, ContainsIsInclusiveOfMinExclusiveOfMax) {
    const Rect r(10, 20, 100, 50);
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The rect spans x from 10 to 110 and y from 20 to 70. Leaving out the maximum edges means a
    // point shared by two adjoining rects belongs to one of them.
    const Case cases[] = {{{10, 20}, true},  {{109.99f, 69.99f}, true}, {{110, 40}, false},
                          {{50, 70}, false}, {{9.99f, 40}, false},      {{50, 19.99f}, false},
                          {{60, 45}, true},  {{110, 70}, false}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;

    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
    EXPECT_EQ(r.center(), Vector2(60, 45));
    EXPECT_EQ(r.xMax(), 110.0f);
    EXPECT_TRUE(r.Overlaps(Rect(100, 60, 50, 50)));
    EXPECT_FALSE(r.Overlaps(Rect(110, 20, 5, 5)));  // touching edges only
}

TEST(MathBounds, ContainsEncapsulateIntersects) {
    // The second argument is the full size, so the box reaches 1, 2 and 3 from its centre.
    Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
    EXPECT_TRUE(b.Contains({1, 2, 3}));  // faces count
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(b.max(), Vector3(5, 2, 3));
    // Growing x from -1..1 to -1..5 moves the centre to 2, since centre and size are worked out
    // again from the new corners.
    EXPECT_EQ(b.center, Vector3(2, 0, 0));
    // The other box starts at x = 5, where this one ends. Shared faces count here, while touching
    // rects do not overlap.
    EXPECT_TRUE(b.Intersects(Bounds({6, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds({7, 0, 0}, {2, 2, 2})));
    b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_EQ(b.max().y, 10.5f);
}

TEST(MathColor, Color32ConversionRoundsAndClamps) {
    for (int v = 0; v < 256; ++v) {
        Color32 c(static_cast<uint8_t>(v), 0, 255, static_cast<uint8_t>(255 - v));
        // A byte divided by 255 and multiplied back can fall just below the original, so
        // truncating could lose one; rounding makes all 256 values return unchanged.
        ASSERT_EQ(Color32(static_cast<Color>(c)), c) << v;
    }
    Color32 fromFloat = Color(0.5f, 1.2f, -0.1f, 0.998f);
    // 0.5 gives 127.5, which becomes 128, and 0.998 gives 254.49, which becomes 254. Values
    // outside 0 to 1 are clamped before they are stored in a byte.
    EXPECT_EQ(fromFloat, Color32(128, 255, 0, 254));
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 1), Color(0.5f, 0.25f, 1, 1));
    // Sums are not clamped, and alpha is added like the other channels, giving 2.
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::clear().a, 0.0f);
}
