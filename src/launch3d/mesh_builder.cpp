// Frustum, fairing and primitive meshes, with the caches that share them.
#include "launch3d/mesh_builder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <string>

namespace {

// Generates frustum, fairing, cube and sphere geometry as vertex and index lists, and keeps shared
// meshes in maps keyed by text. The two public Build functions clear the caller's mesh, refill it
// and finish with Changed. The unit primitives instead go through CachedPrimitive, whose maker
// builds a local mesh and hands it to Finished, while CachedFrustumMesh keeps a map of its own for
// real dimensions. One mutex guards these maps and stays locked during a build, so a maker must
// not request another cached mesh.
constexpr float Pi = std::numbers::pi_v<float>;

// Appends a fan to whatever the mesh already holds, so its indices start from the current vertex
// count. It has its own rim vertices because a flat cap needs a vertical normal where the side
// band needs a sloping one.
void AddDisc(TMesh& mesh, int32_t segments, float radius, float y, bool facingUp) {
  const auto centre = uint32_t(mesh.Vertices.size());
  const TVec3 normal{0, facingUp ? 1.0f : -1.0f, 0};
  mesh.Vertices.push_back({{0, y, 0}, normal, 0.5f, 0.5f});
  for (int32_t k = 0; k <= segments; ++k) {
    const float a = DegToRad(float(k) * 360.0f / float(segments));
    mesh.Vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                             normal,
                             0.5f + 0.5f * std::cos(a),
                             0.5f + 0.5f * std::sin(a)});
  }
  for (int32_t k = 0; k < segments; ++k) {
    const uint32_t a = centre + 1 + uint32_t(k), b = a + 1;
    // Counter-clockwise seen from the side the disc faces.
    mesh.Indices.insert(mesh.Indices.end(), {centre, facingUp ? b : a, facingUp ? a : b});
  }
}

// Values are rounded to three decimals, so dimensions that agree that far share one key: 1.1,
// 0.72, 1.3 with 16 segments gives "1.100|0.720|1.300|16".
std::string FormatKey(float bottom, float top, float height, int32_t segments) {
  char buf[96];
  char* p = buf;
  char* const end = buf + sizeof buf;
  // to_chars ignores the process locale, so the key never depends on it.
  for (float v : {bottom, top, height}) {
    p = std::to_chars(p, end, v, std::chars_format::fixed, 3).ptr;
    *p++ = '|';
  }
  p = std::to_chars(p, end, segments).ptr;
  return std::string(buf, p);
}

std::mutex CacheMutex;

// Calls Changed after the last edit and before the mesh is moved into a const object, since
// holders of the shared pointer can't modify it.
TMeshPtr Finished(TMesh&& mesh) {
  mesh.Changed();
  return std::make_shared<const TMesh>(std::move(mesh));
}

// Unit primitives by name, built on first use.
template <class Make>
TMeshPtr CachedPrimitive(const std::string& key, Make make) {
  // Each lambda passed as Make has its own type, so each calling function gets a separate map and
  // a key needs to be unique only within that function.
  static std::map<std::string, TMeshPtr> cache;
  const std::lock_guard lock(CacheMutex);
  TMeshPtr& slot = cache[key];
  // If make throws, the slot stays null and the next request builds again.
  if (!slot) slot = make();
  return slot;
}

// Builds at height 1 from y = 0, then lowers every vertex by half to centre it. The shift comes
// after BuildFrustumMesh has called Changed, so Finished has to call it again.
TMeshPtr UnitFrustum(int32_t sides, float bottom, float top) {
  TMesh mesh;
  BuildFrustumMesh(mesh, sides, true, bottom, top, 1);
  for (TMeshVertex& v : mesh.Vertices) v.Position.Y -= 0.5f;
  return Finished(std::move(mesh));
}

}  // namespace

void BuildFrustumMesh(TMesh& mesh, int32_t segments, bool capped, float bottom, float top,
                      float height) {
  segments = std::max(segments, 3);
  mesh.Vertices.clear();
  mesh.Indices.clear();
  // Length of the sloping side, which scales the normals to unit length. With bottom 0.5, top 0
  // and height 1 it is about 1.118, giving a normal of 0.894 outward and 0.447 up.
  float slant = std::sqrt(height * height + (bottom - top) * (bottom - top));
  // Keeps the divisions below finite when the frustum has practically no side.
  if (slant < 0.0001f) slant = 1;
  for (int32_t ring = 0; ring < 2; ++ring) {
    const float radius = ring == 0 ? bottom : top;
    // The last vertex repeats the position of the first but has U = 1 instead of 0, so the texture
    // doesn't run backwards across the closing segment.
    for (int32_t k = 0; k <= segments; ++k) {
      const float a = DegToRad(float(k) * 360.0f / float(segments));
      const float c = std::cos(a), s = std::sin(a);
      mesh.Vertices.push_back({{radius * c, ring == 0 ? 0 : height, radius * s},
                               {height * c / slant, (bottom - top) / slant, height * s / slant},
                               float(k) / float(segments),
                               ring == 0 ? 1.0f : 0.0f});
    }
  }
  const auto row = uint32_t(segments + 1);
  // The top ring lies one row after the bottom ring, and both triangles wind counter-clockwise
  // seen from outside. With 16 segments a row is 17 vertices, so the first triangle is 0, 17, 1.
  for (uint32_t k = 0; k < uint32_t(segments); ++k)
    mesh.Indices.insert(mesh.Indices.end(), {k, k + row, k + 1, k + 1, k + row, k + row + 1});
  // A pointed end has no area to close, so a cone gets a disc only at its wide end.
  if (capped) {
    if (bottom > 0.0001f) AddDisc(mesh, segments, bottom, 0, false);
    if (top > 0.0001f) AddDisc(mesh, segments, top, height, true);
  }
  mesh.Changed();
}

// The first caller for a key builds the mesh, always capped, and later callers get the same
// pointer. The mesh is completed before it is stored in the slot.
TMeshPtr CachedFrustumMesh(int32_t segments, float bottom, float top, float height) {
  static std::map<std::string, TMeshPtr> cache;
  const std::string key = FormatKey(bottom, top, height, segments);
  const std::lock_guard lock(CacheMutex);
  TMeshPtr& slot = cache[key];
  if (!slot) {
    auto mesh = std::make_shared<TMesh>();
    BuildFrustumMesh(*mesh, segments, true, bottom, top, height);
    slot = std::move(mesh);
  }
  return slot;
}

// Builds an open shell with no faces along the cut edges or at the base. V rises from 0 at the
// base to 1 at the tip, the reverse of the frustum's side band.
void BuildFairingHalfMesh(TMesh& mesh, int32_t segments, int32_t rings, float startAngle,
                          float noseLength, float cylinderLength, float radius) {
  segments = std::max(segments, 2);
  rings = std::max(rings, 1);
  mesh.Vertices.clear();
  mesh.Indices.clear();
  const float length = cylinderLength + noseLength;
  for (int32_t r = 0; r <= rings; ++r) {
    const float y = length * float(r) / float(rings);
    // Rings are spaced evenly over the whole length, not fitted to the shoulder. With cylinder 4,
    // nose 2 and 4 rings, y goes 0, 1.5, 3, 4.5, 6, so the band from 3 to 4.5 bridges the shoulder
    // at 4 and the ring at 4.5 has 0.75 of the radius.
    const bool onNose = y > cylinderLength;
    const float ringRadius =
        onNose ? radius * std::max(0.0f, 1 - (y - cylinderLength) / noseLength) : radius;
    for (int32_t k = 0; k <= segments; ++k) {
      const float a = startAngle + float(k) * Pi / float(segments);
      const float c = std::cos(a), s = std::sin(a);
      TVec3 normal{c, 0, s};
      // At the tip all vertices of the ring meet in one point, where no side direction is right,
      // so the normal points straight up.
      if (ringRadius <= 0.0001f)
        normal = {0, 1, 0};
      else if (onNose)
        normal = Normalized({noseLength * c, radius, noseLength * s});
      mesh.Vertices.push_back({{ringRadius * c, y, ringRadius * s},
                               normal,
                               float(k) / float(segments),
                               float(r) / float(rings)});
    }
  }
  const auto row = uint32_t(segments + 1);
  for (uint32_t r = 0; r < uint32_t(rings); ++r)
    for (uint32_t k = 0; k < uint32_t(segments); ++k) {
      const uint32_t v = k + row * r;
      mesh.Indices.insert(mesh.Indices.end(), {v, v + row, v + 1, v + 1, v + row, v + row + 1});
    }
  mesh.Changed();
}

TMeshPtr CubeMesh() {
  return CachedPrimitive("cube", [] {
    TMesh mesh;
    // For each face the cross product of u and v is n, which makes the corner order below
    // counter-clockwise from outside. A new face must keep that relation or it will wind the wrong
    // way.
    struct Face {
      TVec3 n, u, v;
    };
    const Face faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const Face& f : faces) {
      const auto base = uint32_t(mesh.Vertices.size());
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const auto& c : corners)
        mesh.Vertices.push_back(
            {(f.n + f.u * c[0] + f.v * c[1]) * 0.5f, f.n, (c[0] + 1) / 2, (1 - c[1]) / 2});
      mesh.Indices.insert(mesh.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Finished(std::move(mesh));
  });
}

TMeshPtr CylinderMesh(int32_t sides) {
  return CachedPrimitive("cylinder" + std::to_string(sides),
                         [=] { return UnitFrustum(sides, 0.5f, 0.5f); });
}

TMeshPtr ConeMesh(int32_t sides, bool flipped) {
  return CachedPrimitive((flipped ? "cone-up" : "cone-down") + std::to_string(sides), [=] {
    return flipped ? UnitFrustum(sides, 0.5f, 0) : UnitFrustum(sides, 0, 0.5f);
  });
}

TMeshPtr SphereMesh(int32_t sides, int32_t rings) {
  // Clamping comes before the key is made, so requests for 1 and 3 sides share one mesh.
  sides = std::max(sides, 3);
  rings = std::max(rings, 2);
  return CachedPrimitive("sphere" + std::to_string(sides) + "x" + std::to_string(rings), [=] {
    TMesh mesh;
    for (int32_t j = 0; j <= rings; ++j) {
      const float phi = Pi * float(j) / float(rings);
      for (int32_t k = 0; k <= sides; ++k) {
        const float a = 2 * Pi * float(k) / float(sides);
        const TVec3 n{std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
        mesh.Vertices.push_back({n * 0.5f, n, float(k) / float(sides), float(j) / float(rings)});
      }
    }
    const auto row = uint32_t(sides + 1);
    // In the first and last bands one triangle of each pair collapses at the pole. The pole rows
    // still keep a vertex per side so that each has its own U.
    for (uint32_t j = 0; j < uint32_t(rings); ++j)
      for (uint32_t k = 0; k < uint32_t(sides); ++k) {
        const uint32_t lower = (j + 1) * row + k, upper = j * row + k;
        mesh.Indices.insert(mesh.Indices.end(),
                            {lower, upper, lower + 1, lower + 1, upper, upper + 1});
      }
    return Finished(std::move(mesh));
  });
}
