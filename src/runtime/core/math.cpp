/*
 * Does the vector, rotation, colour and scalar arithmetic that is not inline in the header.
 * Clamped interpolations cut t to 0..1, and those with an unclamped twin hand over to it.
 * Rotations go through glm for products, slerp and axis-angle, then come back as plain x, y, z, w.
 * Vector3::normalized() turns a near-zero vector into exact zero, and the functions that build a
 * rotation from directions test for that zero and answer with identity. The functions keep no
 * state, so they can be called in any order.
 */
#include "runtime/core/math.h"

#include <algorithm>
#include <ostream>

namespace gloam {
namespace {
// The square of 1e-5, held against squared distances so that == needs no square root.
constexpr float kEpsilonSqr = 1e-10f;

float clampUnit(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Brings degrees to 0 or more and below 360: -90 stays -90 in fmod and becomes 270, while 725
// becomes 5.
float wrapDegrees(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod can leave 360 through rounding of tiny negatives.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
}
Vector2 Vector2::lerp(Vector2 a, Vector2 b, float t) { return lerpUnclamped(a, b, clampUnit(t)); }
Vector2 Vector2::lerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
// Lands exactly on target once it is within reach, so repeated steps settle without overshooting.
// From (0, 0) to (3, 4) the distance is 5, and a maxDelta of 2.5 gives (1.5, 2).
Vector2 Vector2::moveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 d = target - current;
  float dist = d.magnitude();
  if (dist <= maxDelta || dist == 0) return target;
  return current + d / dist * maxDelta;
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector3();
}
// The order sets the sign: cross(up, forward) is right, while cross(forward, up) is left.
// lookRotation relies on this.
Vector3 Vector3::cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Vector3::distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) { return lerpUnclamped(a, b, clampUnit(t)); }
Vector3 Vector3::lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 Vector3::slerp(Vector3 a, Vector3 b, float t) {
  t = clampUnit(t);
  float la = a.magnitude(), lb = b.magnitude();
  // A vector without length has no direction to turn, so blend in a straight line instead.
  if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
  Vector3 da = a / la, db = b / lb;
  float cosAngle = std::clamp(dot(da, db), -1.0f, 1.0f);
  float angleRad = std::acos(cosAngle);
  float length = la + (lb - la) * t;
  // Nearly parallel directions leave no usable cross product for an axis, and only the length
  // still needs blending.
  if (angleRad < 1e-5f) return da * length;
  Vector3 axis = cross(da, db);
  if (axis.sqrMagnitude() < 1e-12f) {
    // Opposite directions: any perpendicular axis turns one into the other.
    axis = cross(da, std::fabs(da.x) < 0.9f ? right() : up());
  }
  // Halfway from (2, 0, 0) to (0, 0, 4) the angle is 90, the turn 45 and the length 3, which gives
  // about (2.12, 0, 2.12).
  Quaternion turn = Quaternion::angleAxis(angleRad * t * kRadToDeg, axis);
  return (turn * da) * length;
}

Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  if (dist <= maxDelta || dist == 0) return target;
  return current + d / dist * maxDelta;
}
Vector3 Vector3::project(Vector3 v, Vector3 onNormal) {
  float sq = onNormal.sqrMagnitude();
  if (sq < 1e-12f) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6 /
  // 4 = 1.5 times the normal, so (3, 0, 0).
  return onNormal * (dot(v, onNormal) / sq);
}
Vector3 Vector3::projectOnPlane(Vector3 v, Vector3 planeNormal) { return v - project(v, planeNormal); }
float Vector3::angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can push the cosine slightly past 1, where acos would return NaN; the clamp prevents
  // that.
  return std::acos(std::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}
Vector3 Vector3::clampMagnitude(Vector3 v, float maxLength) {
  float m = v.magnitude();
  // Shorter vectors come back untouched, which also keeps a zero vector away from the division
  // when maxLength is zero or more.
  return m > maxLength ? v / m * maxLength : v;
}

Vector4 Vector4::lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * clampUnit(t); }

Quaternion operator*(Quaternion a, Quaternion b) { return Quaternion(a.glm() * b.glm()); }
Vector3 operator*(Quaternion q, Vector3 v) { return Vector3(q.glm() * v.glm()); }

Quaternion Quaternion::euler(float x, float y, float z) {
  glm::quat qx = glm::angleAxis(x * kDegToRad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(y * kDegToRad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(z * kDegToRad, glm::vec3(0, 0, 1));
  // The rightmost factor acts first, so reordering this product changes what the three angles
  // mean. With y = 90 alone, forward turns to right.
  return Quaternion(qy * qx * qz);
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0) return identity();
  return Quaternion(glm::angleAxis(degrees * kDegToRad, n.glm()));
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking along the up vector: pick any right vector perpendicular to it.
    r = Vector3::cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
    // The first product points along an up direction, and crossing f with it gives the right
    // vector. For f = up the two steps give (0, 0, 1) and then (1, 0, 0).
    r = Vector3::cross(f, r);
  }
  r = r.normalized();
  // The up argument only steers the roll. The true up is rebuilt here from two perpendicular unit
  // vectors, so the matrix columns are orthonormal, as quat_cast needs.
  Vector3 u = Vector3::cross(f, r);
  glm::mat3 m(r.glm(), u.glm(), f.glm());
  return Quaternion(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
  float d = std::clamp(Vector3::dot(a, b), -1.0f, 1.0f);
  // Below roughly 0.08 degrees the directions count as equal, before their cross product gets too
  // short to serve as an axis.
  if (d > 1 - 1e-6f) return identity();
  Vector3 axis = Vector3::cross(a, b);
  // Opposite directions also have no cross product; any axis perpendicular to a gives the half
  // turn.
  if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::cross(a, std::fabs(a.x) < 0.9f ? Vector3::right() : Vector3::up());
  return angleAxis(std::acos(d) * kRadToDeg, axis);
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
  t = clampUnit(t);
  // Take the shorter way round so that the blend does not swing through the long arc.
  float sign = dot(a, b) < 0 ? -1.0f : 1.0f;
  Quaternion r(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
               a.w + (sign * b.w - a.w) * t);
  // A straight blend between two unit quaternions cuts inside the unit sphere, so the length has
  // to be restored.
  return r.normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  return Quaternion(glm::normalize(glm::slerp(a.glm(), b.glm(), clampUnit(t))));
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float total = angle(from, to);
  if (total == 0) return to;
  // The step becomes a fraction of the whole angle: 30 of 120 degrees is t = 0.25. The cap at 1
  // stops at the target, and a total of zero has already returned, so nothing divides by zero.
  return slerp(from, to, std::min(1.0f, maxDegrees / total));
}

Quaternion Quaternion::inverse(Quaternion q) { return Quaternion(glm::inverse(q.glm())); }

float Quaternion::angle(Quaternion a, Quaternion b) {
  // The dot product is the cosine of half the angle, hence the doubling below: 0.7071 gives 45 and
  // so 90 degrees. The absolute value makes q and -q count as one rotation.
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  return d > 1 - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  return m > 1e-12f ? Quaternion(x / m, y / m, z / m, w / m) : identity();
}

Vector3 Quaternion::eulerAngles() const {
  // With R = Ry * Rx * Rz: forward = (cos x sin y, -sin x, cos x cos y), right.y = sin z cos x,
  // up.y = cos z cos x. Worked in double from the quaternion made unit in double, so the angles
  // rebuild the same rotation however close the pitch comes to +-90 degrees; only where cos x
  // vanishes does the roll fold into the yaw.
  const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (n == 0) return {};
  const double a = x / n, b = y / n, c = z / n, d = w / n;
  const double fx = 2 * (a * c + d * b), fy = 2 * (b * c - d * a), fz = 1 - 2 * (a * a + b * b);
  const double rx = 1 - 2 * (b * b + c * c), ry = 2 * (a * b + d * c), rz = 2 * (a * c - d * b);
  const double uy = 1 - 2 * (a * a + c * c);
  // This is |cos x|, so the pitch stays within -90..90 before wrapping, and yaw and roll can be
  // read with atan2 without dividing by it.
  const double cosX = std::hypot(fx, fz);
  const double ex = std::atan2(-fy, cosX);
  double ey = 0, ez = 0;
  if (cosX > 1e-9) {
    ey = std::atan2(fx, fz);
    ez = std::atan2(ry, uy);
  } else {
    // With the roll fixed at zero, right is (cos y, 0, -sin y), which still yields the yaw.
    ey = std::atan2(-rz, rx);
  }
  auto degrees = [](double radians) { return wrapDegrees(static_cast<float>(radians * 57.29577951308232)); };
  return {degrees(ex), degrees(ey), degrees(ez)};
}

Color Color::lerp(Color a, Color b, float t) { return lerpUnclamped(a, b, clampUnit(t)); }
Color Color::lerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }

namespace {
// Negative input takes the linear branch, so pow does not see it. Values above 1 are not cut off.
// 0.5 becomes about 0.735.
float linearToGamma(float v) {
  if (v <= 0.0031308f) return v * 12.92f;
  return 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}
// The inverse curve, with its own threshold on the gamma side: 0.5 becomes about 0.214.
float gammaToLinear(float v) {
  if (v <= 0.04045f) return v / 12.92f;
  return std::pow((v + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

Color Color::toGamma() const { return {linearToGamma(r), linearToGamma(g), linearToGamma(b), a}; }
Color Color::toLinear() const { return {gammaToLinear(r), gammaToLinear(g), gammaToLinear(b), a}; }

// The tolerance means equality does not carry over: two vectors can both equal a third and still
// differ from each other.
bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEpsilonSqr; }
bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kEpsilonSqr; }
bool operator==(Vector4 a, Vector4 b) {
  Vector4 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < kEpsilonSqr;
}
// q and -q are the same rotation, so the sign of the dot product does not matter.
bool operator==(Quaternion a, Quaternion b) { return std::fabs(Quaternion::dot(a, b)) > 1.0f - 1e-6f; }
bool operator==(Color a, Color b) {
  Color d = a - b;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < kEpsilonSqr;
}

std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << '(' << v.x << ", " << v.y << ')'; }
std::ostream& operator<<(std::ostream& out, Vector3 v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& out, Vector4 v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
std::ostream& operator<<(std::ostream& out, Quaternion q) {
  return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& out, Color c) {
  return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

namespace mathf {
// lo must not exceed hi, since std::clamp is undefined otherwise.
float clamp(float value, float lo, float hi) { return std::clamp(value, lo, hi); }
int clamp(int value, int lo, int hi) { return std::clamp(value, lo, hi); }
float clamp01(float value) { return clampUnit(value); }
float lerp(float a, float b, float t) { return a + (b - a) * clampUnit(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works when a is above b: (10, 0, 2.5) gives 0.75. Equal ends return 0 rather than dividing
// by zero.
float inverseLerp(float a, float b, float value) { return a == b ? 0.0f : clampUnit((value - a) / (b - a)); }
float deltaAngle(float current, float target) {
  // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 it is
  // -340, which becomes 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clampUnit(t); }
float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Aiming at current + d rather than target keeps to the short way: from 350 to 10 with maxDelta
  // 5 it heads for 370 and returns 355.
  return moveTowards(current, current + d, maxDelta);
}
bool approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000, and does not fall below 1e-6,
  // so values near zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace mathf

}  // namespace gloam
