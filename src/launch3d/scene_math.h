// Vectors and 4x4 matrices of the launch show's scene graph: right-handed, y up, angles in
// degrees, matrices column-major and applied to column vectors (OpenGL's layout).
#pragma once

#include <array>
#include <cstddef>

struct TVec3 {
  float X = 0, Y = 0, Z = 0;

  friend TVec3 operator+(TVec3 a, TVec3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
  friend TVec3 operator-(TVec3 a, TVec3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
  friend TVec3 operator*(TVec3 a, float s) { return {a.X * s, a.Y * s, a.Z * s}; }
  friend bool operator==(const TVec3&, const TVec3&) = default;
};

float Dot(TVec3 a, TVec3 b);
TVec3 Cross(TVec3 a, TVec3 b);
float Length(TVec3 a);
// The unit vector of `a`, or `a` itself when it is (nearly) zero.
TVec3 Normalized(TVec3 a);

constexpr float DegToRad(float degrees) {
  return degrees * 0.017453292519943295f;
}

// Element (row r, column c) is M[c * 4 + r]; a point p maps to M * (p, 1).
struct TMat4 {
  std::array<float, 16> M{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float At(int row, int col) const { return M[size_t(col * 4 + row)]; }
  float& At(int row, int col) { return M[size_t(col * 4 + row)]; }

  static TMat4 Identity() { return {}; }
  static TMat4 Translation(TVec3 t);
  static TMat4 Scaling(TVec3 s);
  // Right-handed rotations (counter-clockwise seen from the positive axis).
  static TMat4 RotationX(float degrees);  // y toward z
  static TMat4 RotationY(float degrees);  // z toward x
  static TMat4 RotationZ(float degrees);  // x toward y
  // View matrix of a camera at `eye` looking at `target`: the camera looks down its own -z.
  static TMat4 LookAt(TVec3 eye, TVec3 target, TVec3 up);
  // Perspective projection to OpenGL clip space (depth -1 at `nearZ` .. 1 at `farZ`);
  // `fovYDegrees` is the vertical angle of view.
  static TMat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);

  friend TMat4 operator*(const TMat4& a, const TMat4& b);
  TVec3 TransformPoint(TVec3 p) const;
  TVec3 TransformDirection(TVec3 d) const;  // no translation
};
