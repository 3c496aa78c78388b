// Vector and matrix arithmetic of the scene graph.
#include "launch3d/scene_math.h"

#include <cmath>

// Supplies the vector and matrix operations behind node transforms and the camera. Matrices act on
// column vectors, so in a product the right-hand factor is applied first. The factories write only
// entries that differ from the identity and thus rely on a new TMat4 being one.
float Dot(TVec3 a, TVec3 b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

TVec3 Cross(TVec3 a, TVec3 b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

float Length(TVec3 a) {
  return std::sqrt(Dot(a, a));
}

// A vector too short to have a direction comes back unchanged, which avoids dividing by zero.
TVec3 Normalized(TVec3 a) {
  const float len = Length(a);
  return len > 1e-12f ? a * (1.0f / len) : a;
}

TMat4 TMat4::Translation(TVec3 t) {
  TMat4 m;
  m.At(0, 3) = t.X;
  m.At(1, 3) = t.Y;
  m.At(2, 3) = t.Z;
  return m;
}

TMat4 TMat4::Scaling(TVec3 s) {
  TMat4 m;
  m.At(0, 0) = s.X;
  m.At(1, 1) = s.Y;
  m.At(2, 2) = s.Z;
  return m;
}

TMat4 TMat4::RotationX(float degrees) {
  const float c = std::cos(DegToRad(degrees)), s = std::sin(DegToRad(degrees));
  TMat4 m;
  m.At(1, 1) = c;
  m.At(1, 2) = -s;
  m.At(2, 1) = s;
  m.At(2, 2) = c;
  return m;
}

// The sines sit opposite to those of the X and Z rotations, as a right-handed turn about y takes z
// towards x: 90 degrees sends (1, 0, 0) to (0, 0, -1).
TMat4 TMat4::RotationY(float degrees) {
  const float c = std::cos(DegToRad(degrees)), s = std::sin(DegToRad(degrees));
  TMat4 m;
  m.At(0, 0) = c;
  m.At(0, 2) = s;
  m.At(2, 0) = -s;
  m.At(2, 2) = c;
  return m;
}

TMat4 TMat4::RotationZ(float degrees) {
  const float c = std::cos(DegToRad(degrees)), s = std::sin(DegToRad(degrees));
  TMat4 m;
  m.At(0, 0) = c;
  m.At(0, 1) = -s;
  m.At(1, 0) = s;
  m.At(1, 1) = c;
  return m;
}

TMat4 TMat4::LookAt(TVec3 eye, TVec3 target, TVec3 up) {
  const TVec3 f = Normalized(target - eye);
  TVec3 s = Cross(f, up);
  // Looking straight along `up` leaves no side direction: borrow one so the view stays defined.
  if (Length(s) < 1e-6f) s = Cross(f, std::fabs(f.Z) < 0.9f ? TVec3{0, 0, 1} : TVec3{1, 0, 0});
  s = Normalized(s);
  // Already of unit length, since s and f are perpendicular unit vectors.
  const TVec3 u = Cross(s, f);
  TMat4 m;
  m.At(0, 0) = s.X;
  m.At(0, 1) = s.Y;
  m.At(0, 2) = s.Z;
  m.At(1, 0) = u.X;
  m.At(1, 1) = u.Y;
  m.At(1, 2) = u.Z;
  m.At(2, 0) = -f.X;
  m.At(2, 1) = -f.Y;
  m.At(2, 2) = -f.Z;
  // The last column moves the eye to the origin; its z term is positive because the third row
  // holds -f. A target 10 units ahead lands at z = -10.
  m.At(0, 3) = -Dot(s, eye);
  m.At(1, 3) = -Dot(u, eye);
  m.At(2, 3) = Dot(f, eye);
  return m;
}

TMat4 TMat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  const float f = 1.0f / std::tan(DegToRad(fovYDegrees) / 2);
  TMat4 m;
  m.At(0, 0) = f / (aspect > 0 ? aspect : 1.0f);
  m.At(1, 1) = f;
  m.At(2, 2) = (farZ + nearZ) / (nearZ - farZ);
  m.At(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
  // Makes w equal to -z, the depth in front of the camera; z / w then runs from -1 at nearZ to 1
  // at farZ.
  m.At(3, 2) = -1;
  m.At(3, 3) = 0;
  return m;
}

TMat4 operator*(const TMat4& a, const TMat4& b) {
  TMat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, c);
      r.At(row, c) = sum;
    }
  return r;
}

// Takes w as 1 and ignores the bottom row, so after a projection the caller must divide by the
// depth itself, as ProjectToScreen does.
TVec3 TMat4::TransformPoint(TVec3 p) const {
  return {At(0, 0) * p.X + At(0, 1) * p.Y + At(0, 2) * p.Z + At(0, 3),
          At(1, 0) * p.X + At(1, 1) * p.Y + At(1, 2) * p.Z + At(1, 3),
          At(2, 0) * p.X + At(2, 1) * p.Y + At(2, 2) * p.Z + At(2, 3)};
}

// Leaves out the translation column, since a direction has no place.
TVec3 TMat4::TransformDirection(TVec3 d) const {
  return {At(0, 0) * d.X + At(0, 1) * d.Y + At(0, 2) * d.Z,
          At(1, 0) * d.X + At(1, 1) * d.Y + At(1, 2) * d.Z,
          At(2, 0) * d.X + At(2, 1) * d.Y + At(2, 2) * d.Z};
}
