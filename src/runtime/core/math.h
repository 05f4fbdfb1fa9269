/*
 * Small value types made of float fields, with cheap arithmetic inline and longer work in
 * math.cpp. Callers deal in degrees, and radians appear only inside the functions that need
 * trigonometry. Vector3 and Quaternion cross to and from glm through explicit calls, so a glm type
 * does not turn into one of these unnoticed. Quaternions combine by multiplication and turn a
 * Vector3 the same way; nothing holds them at unit length automatically, so code that sets the
 * fields directly must normalise.
 */
#pragma once
// Vectors, rotations and colours with the game's conventions: left-handed, y up, z forward,
// angles in degrees, Euler angles applied z then x then y and reported in 0..360.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <iosfwd>

namespace gloam {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this before calling std or glm trigonometry, which works in radians;
// kRadToDeg brings results back.
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, which is enough for comparing lengths or testing for near zero.
  float sqrMagnitude() const { return x * x + y * y; }
  // Returns zero, not a unit vector, when the length is 1e-5 or less, so a caller that needs a
  // direction has to check.
  Vector2 normalized() const;
  static float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static Vector2 lerp(Vector2 a, Vector2 b, float t);
  static Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t);
  // Moves by a distance, unlike lerp, which moves by a fraction; a negative maxDelta moves away
  // from target.
  static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDelta);
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Explicit, so that a glm vector becomes a Vector3 only where the code asks for it.
  explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
  glm::vec3 glm() const { return {x, y, z}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
  // Index 0, 1 or 2 picks x, y or z by position, so the three floats must stay adjacent and in
  // this order. MeshData::computeBounds loops over the axes this way.
  float& operator[](int i) { return (&x)[i]; }
  float operator[](int i) const { return (&x)[i]; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 cross(Vector3 a, Vector3 b);
  static float distance(Vector3 a, Vector3 b);
  // Multiplies axis by axis, as the scene hierarchy does when it combines a parent's scale with a
  // child's.
  static Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 lerp(Vector3 a, Vector3 b, float t);
  static Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t);
  // Turns the direction by the angle between the two and interpolates the length linearly.
  static Vector3 slerp(Vector3 a, Vector3 b, float t);
  static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
  // The part of v that runs along onNormal, which need not be unit length; a near-zero onNormal
  // gives zero.
  static Vector3 project(Vector3 v, Vector3 onNormal);
  // What remains of v once its part along the normal is removed. With a near-zero normal nothing
  // is removed and v comes back whole.
  static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);
  // Unsigned angle in degrees.
  static float angle(Vector3 from, Vector3 to);
  // Shortens a longer vector to maxLength and keeps its direction: (3, 4, 0) limited to 2.5 is
  // (1.5, 2, 0).
  static Vector3 clampMagnitude(Vector3 v, float maxLength);
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static Vector4 lerp(Vector4 a, Vector4 b, float t);
};

struct Quaternion {
  // w starts at 1, so a default Quaternion is the identity and not an all-zero value that
  // describes no rotation.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
  // glm's constructor takes w first, while this struct keeps it last.
  glm::quat glm() const { return glm::quat(w, x, y, z); }

  static constexpr Quaternion identity() { return {}; }
  // Applies z, then x, then y.
  static Quaternion euler(float x, float y, float z);
  static Quaternion euler(Vector3 e) { return euler(e.x, e.y, e.z); }
  // The axis may have any length, because it is normalised first; a near-zero axis gives the
  // identity.
  static Quaternion angleAxis(float degrees, Vector3 axis);
  // Turns the z axis to forward and brings y as near to up as that allows. A near-zero forward
  // gives the identity, and one parallel to up gets a substitute right vector.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // The shortest turn that takes one direction to the other; the lengths do not matter, and a
  // near-zero input gives the identity.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  // Normalised linear interpolation, clamped to 0..1.
  static Quaternion lerp(Quaternion a, Quaternion b, float t);
  // Spherical interpolation, clamped to 0..1.
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  // Advances by at most maxDegrees and does not pass the target. A negative step is clamped to no
  // turn at all.
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion inverse(Quaternion q);
  // Unsigned, 0 to 180 degrees. Both inputs are normalised first, and differences below about 0.16
  // degrees read as 0.
  static float angle(Quaternion a, Quaternion b);
  static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Euler angles in degrees, each in 0..360.
  Vector3 eulerAngles() const;
  // A quaternion with almost no length becomes the identity.
  Quaternion normalized() const;
};

struct Color {
  // Alpha starts at 1, so a default Color is opaque black; clear() is the transparent one.
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static Color lerp(Color a, Color b, float t);
  static Color lerpUnclamped(Color a, Color b, float t);
  // Colours hold linear values; these convert with the sRGB curve (alpha stays linear).
  Color toGamma() const;
  // Expects sRGB-encoded channels; converting a colour that is already linear would darken its mid
  // tones.
  Color toLinear() const;
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Vector arithmetic.
inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
inline Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
inline Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
// A zero divisor is not caught here, so normalized() and moveTowards test the length before
// dividing.
inline Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
inline Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float s) { return a = a * s; }

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float s) { return a = a * s; }
inline Vector3& operator/=(Vector3& a, float s) { return a = a / s; }

inline Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }

inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
// Scales alpha along with the channels, which Color::lerp needs in order to blend transparency;
// use withAlpha afterwards to keep a fixed alpha.
inline Color operator*(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
// Tints channel by channel, alpha included, so white leaves the other colour unchanged.
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Rotation composition: (a * b) applies b first, then a.
Quaternion operator*(Quaternion a, Quaternion b);
// Expects a unit quaternion; with another length the result is not a pure rotation.
Vector3 operator*(Quaternion q, Vector3 v);

// Approximate equality: vectors and colours within a squared distance of 1e-10, rotations whose
// dot product exceeds 1 - 1e-6.
bool operator==(Vector2 a, Vector2 b);
bool operator==(Vector3 a, Vector3 b);
bool operator==(Vector4 a, Vector4 b);
bool operator==(Quaternion a, Quaternion b);
bool operator==(Color a, Color b);

// The printed text follows the stream's own precision, so by default it is rounded and need not
// read back to the same floats.
std::ostream& operator<<(std::ostream& out, Vector2 v);
std::ostream& operator<<(std::ostream& out, Vector3 v);
std::ostream& operator<<(std::ostream& out, Vector4 v);
std::ostream& operator<<(std::ostream& out, Quaternion q);
std::ostream& operator<<(std::ostream& out, Color c);

// Scalar helpers.
namespace mathf {
float clamp(float value, float lo, float hi);
int clamp(int value, int lo, int hi);
float clamp01(float value);
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
// The counterpart of lerp: where value lies between a and b, clamped to 0..1.
float inverseLerp(float a, float b, float value);
// Interpolates between two angles in degrees along the shorter arc.
float lerpAngle(float a, float b, float t);
// The shortest signed difference from one angle to another, in -180..180.
float deltaAngle(float current, float target);
float moveTowards(float current, float target, float maxDelta);
// Takes the shorter way round in degrees and does not wrap the result, which may leave 0..360.
float moveTowardsAngle(float current, float target, float maxDelta);
bool approximately(float a, float b);
}  // namespace mathf

}  // namespace gloam
