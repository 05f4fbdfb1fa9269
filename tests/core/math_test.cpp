#include <gtest/gtest.h>

#include "runtime/core/math.h"

namespace gloam {
namespace {

TEST(Rotation, EulerAnglesApplyZThenXThenYAndReportIn0To360) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},    // turning right about y looks along +x
      {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // a positive x angle looks down
      {{0, 0, 45}, {0, 0, 1}},    // roll keeps the forward direction
      {{0, -90, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::euler(c.euler);
    EXPECT_EQ(q * Vector3::forward(), c.forward) << c.euler;
  }
  Vector3 e = Quaternion::euler(-30, -90, 370).eulerAngles();
  EXPECT_NEAR(e.x, 330, 1e-3);
  EXPECT_NEAR(e.y, 270, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
  // z is applied first: roll then pitch then yaw.
  Quaternion composed = Quaternion::euler(0, 40, 0) * Quaternion::euler(20, 0, 0) * Quaternion::euler(0, 0, 60);
  EXPECT_EQ(Quaternion::euler(20, 40, 60), composed);
}

TEST(Rotation, EulerRoundTripsAwayFromAndAtGimbalLock) {
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(80, 350, 5), Vector3(90, 45, 0), Vector3(270, 10, 0)}) {
    Quaternion q = Quaternion::euler(e);
    EXPECT_EQ(Quaternion::euler(q.eulerAngles()), q) << e;
  }
}

// Within a fraction of a degree of straight up or down, the reported angles still rebuild the
// rotation, whatever the roll; the exact vertical folds the roll into the yaw.
TEST(Rotation, EulerRoundTripsNextToGimbalLockWithRoll) {
  for (float pitch : {89.0f, 89.75f, 89.9f, 89.99f, 89.999f, 90.0f, -89.75f, -89.99f, 270.25f}) {
    for (Vector3 yawRoll : {Vector3(0, 0, 180), Vector3(0, 30, 45), Vector3(0, 200, -90), Vector3(0, 0, 1)}) {
      const Vector3 e(pitch, yawRoll.y, yawRoll.z);
      const Quaternion q = Quaternion::euler(e);
      const Quaternion back = Quaternion::euler(q.eulerAngles());
      EXPECT_EQ(back, q) << e << " read back as " << q.eulerAngles() << ", "
                         << Quaternion::angle(back, q) << " degrees away";
    }
  }
}

TEST(Rotation, InterpolationTakesTheShorterWayAndClamps) {
  Quaternion a = Quaternion::euler(0, 10, 0);
  Quaternion b = Quaternion::euler(0, 350, 0);
  EXPECT_NEAR(Quaternion::slerp(a, b, 0.5f).eulerAngles().y, 0, 1e-3);
  EXPECT_NEAR(Quaternion::lerp(a, b, 0.5f).eulerAngles().y, 0, 1e-3);
  EXPECT_EQ(Quaternion::slerp(a, b, 2.0f), b);
  EXPECT_NEAR(Quaternion::angle(a, b), 20, 1e-2);
  EXPECT_EQ(Quaternion::rotateTowards(a, b, 5), Quaternion::euler(0, 5, 0));
}

TEST(Rotation, LookRotationFacesTheDirectionWithUpKept) {
  Quaternion q = Quaternion::lookRotation({1, 0, 1});
  EXPECT_EQ(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
  EXPECT_NEAR(Vector3::dot(q * Vector3::up(), Vector3::up()), 1, 1e-5);
  // Straight up is degenerate for the default up vector but must still face the direction.
  EXPECT_EQ(Quaternion::lookRotation({0, 1, 0}) * Vector3::forward(), Vector3::up());
}

TEST(Vectors, ApproximateEqualityUsesSquaredDistance) {
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.5f, 0.5f, 1.000001f));
  EXPECT_TRUE(Quaternion::euler(0, 0.01f, 0) == Quaternion::identity());
  EXPECT_FALSE(Quaternion::euler(0, 1, 0) == Quaternion::identity());
}

TEST(Vectors, SlerpTurnsDirectionAndInterpolatesLength) {
  Vector3 v = Vector3::slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
  EXPECT_NEAR(v.magnitude(), 3, 1e-4);
  EXPECT_NEAR(Vector3::angle(v, {1, 0, 0}), 45, 1e-3);
  // Opposite directions still turn rather than pass through zero.
  EXPECT_NEAR(Vector3::slerp({1, 0, 0}, {-1, 0, 0}, 0.5f).magnitude(), 1, 1e-4);
}

TEST(Scalars, AnglesInterpolateAlongTheShorterArc) {
  EXPECT_NEAR(mathf::lerpAngle(350, 10, 0.5f), 360, 1e-4);
  EXPECT_NEAR(mathf::lerpAngle(10, 350, 0.25f), 5, 1e-4);
  EXPECT_NEAR(mathf::deltaAngle(1080, 90), 90, 1e-4);
  EXPECT_NEAR(mathf::moveTowardsAngle(350, 10, 5), 355, 1e-4);
  EXPECT_FLOAT_EQ(mathf::lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(mathf::lerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(mathf::moveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(mathf::moveTowards(9, 10, 3), 10);
  EXPECT_EQ(Vector3::moveTowards({0, 0, 0}, {0, 0, 10}, 4), Vector3(0, 0, 4));
}

TEST(Colours, GammaConversionRoundTripsAndKeepsAlpha) {
  Color c(0.2f, 0.5f, 0.9f, 0.3f);
  Color g = c.toGamma();
  EXPECT_GT(g.r, c.r);
  EXPECT_FLOAT_EQ(g.a, 0.3f);
  Color back = g.toLinear();
  EXPECT_NEAR(back.r, c.r, 1e-5);
  EXPECT_NEAR(back.b, c.b, 1e-5);
}

}  // namespace
}  // namespace gloam
