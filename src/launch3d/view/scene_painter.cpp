// Depth-buffered rasterising of the launch scene on the processor, for the painter renderer.
#include "launch3d/view/scene_painter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "launch3d/scene_sky.h"
#include "launch3d/view/scene_lighting.h"

namespace {

// Turns a scene into pixels held in FPicture, with FDepth beside it holding 1 / depth for the
// nearest opaque surface. Draw clears both, walks the draw list, lights and clips each triangle
// and hands the remaining one or two to Fill, which tests and writes the pixels. DrawSprites comes
// last, because Blot tests against the depth the opaque faces left behind. Both buffers are kept
// between calls and must have the same dimensions, since rows of one are indexed alongside rows of
// the other.
constexpr float VastFace = 100;  // scene units; the rocket is some 10 to 30 tall

// Channels are clamped before rounding, so light above full strength stops at 255 instead of
// spilling into the next channel: 300 becomes 255, and 99.6 becomes 100. Alpha is always set, as
// the picture's format expects.
uint32_t Pack(const float rgb[3]) {
  auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
  return 0xFF000000u | byte(rgb[0]) << 16 | byte(rgb[1]) << 8 | byte(rgb[2]);
}

// Fill takes texel coordinates modulo the width and height and reads Pixels without a bounds
// check, so a zero dimension or a short buffer has to be refused here. Faces with a refused
// texture are drawn in plain lit colour.
bool Usable(const TTexture* t) {
  return t != nullptr && t->Width > 0 && t->Height > 0 &&
         t->Pixels.size() >= size_t(t->Width) * size_t(t->Height);
}

}  // namespace

void TScenePainter::Paint(QPainter& painter, const TScene& scene, int width, int height) {
  if (width <= 0 || height <= 0) return;
  Draw(scene, width, height);
  painter.drawImage(0, 0, FPicture);
}

QImage TScenePainter::Render(const TScene& scene, int width, int height) {
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  Paint(painter, scene, width, height);
  // The painter has to let go of the image before the return value is made from it; its own
  // destructor would run after that.
  painter.end();
  return image;
}

void TScenePainter::Draw(const TScene& scene, int width, int height) {
  // Reallocation happens on a change of size alone, and the two buffers change together, so the
  // pixel index y * width + x suits both.
  if (FPicture.width() != width || FPicture.height() != height) {
    FPicture = QImage(width, height, QImage::Format_RGB32);
    FDepth.assign(size_t(width) * size_t(height), 0.0f);
  }
  if (scene.Haze.SkyBand > 0) {
    const float aspect = float(width) / float(height);
    for (int y = 0; y < height; ++y) {
      // The sky varies by row and not by column, so it is asked for once per row, at the row's
      // centre: row 0 of 600 asks at 0.5 / 600.
      const uint32_t sky = SkyRowColour(scene, aspect, (float(y) + 0.5f) / float(height)) | 0xFF000000u;
      auto* row = reinterpret_cast<uint32_t*>(FPicture.scanLine(y));
      std::fill(row, row + width, sky);
    }
  } else {
    FPicture.fill(QColor::fromRgba(scene.Background | 0xFF000000u));
  }
  // Depth is stored inverted, so 0 is the farthest value and any face in front of the camera beats
  // it. Without this the previous frame's depth would hide the new one.
  std::fill(FDepth.begin(), FDepth.end(), 0.0f);
  const TCamera& camera = scene.Camera;
  const TMat4 viewProjection =
      camera.ProjectionMatrix(float(width) / float(height)) * camera.ViewMatrix();
  // Opaque parts first, then the flames far to near (the draw list's order).
  CollectDrawList(scene, FItems);
  for (const TDrawItem& item : FItems) {
    const TSceneNode& node = *item.Node;
    const TMesh& mesh = *node.Mesh;
    const TMaterial& material = *node.Material;
    const TTexture* texture = Usable(material.Texture.get()) ? material.Texture.get() : nullptr;
    const TMat4 clip = viewProjection * item.Model;
    // Normals go through the cofactors of the model matrix (its inverse transpose up to scale).
    const TVec3 c0 = item.Model.TransformDirection({1, 0, 0}),
                c1 = item.Model.TransformDirection({0, 1, 0}),
                c2 = item.Model.TransformDirection({0, 0, 1});
    // A mirrored model has a negative determinant, which would turn the cofactor normals inward;
    // the sign turns them back. For a stretch of 2 along X, n0, n1 and n2 have lengths 1, 2 and 2,
    // the inverse transpose (1/2, 1, 1) times the determinant 2. That common factor drops out when
    // the corner normal is normalised.
    const float handedness = Dot(c0, Cross(c1, c2)) < 0 ? -1.0f : 1.0f;
    const TVec3 n0 = Cross(c1, c2) * handedness, n1 = Cross(c2, c0) * handedness,
                n2 = Cross(c0, c1) * handedness;
    const auto& v = mesh.Vertices;
    const auto& idx = mesh.Indices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      // One bad index drops its triangle and leaves the rest of the mesh drawn.
      if (idx[t] >= v.size() || idx[t + 1] >= v.size() || idx[t + 2] >= v.size()) continue;
      const TMeshVertex* vertex[3] = {&v[idx[t]], &v[idx[t + 1]], &v[idx[t + 2]]};
      TVec3 world[3];
      float clipX[3], clipY[3], clipW[3];
      for (int k = 0; k < 3; ++k) {
        const TVec3 p = vertex[k]->Position;
        world[k] = item.Model.TransformPoint(p);
        clipX[k] = clip.At(0, 0) * p.X + clip.At(0, 1) * p.Y + clip.At(0, 2) * p.Z + clip.At(0, 3);
        clipY[k] = clip.At(1, 0) * p.X + clip.At(1, 1) * p.Y + clip.At(1, 2) * p.Z + clip.At(1, 3);
        clipW[k] = clip.At(3, 0) * p.X + clip.At(3, 1) * p.Y + clip.At(3, 2) * p.Z + clip.At(3, 3);
      }
      // Clip W serves as the depth in front of the camera. A triangle wholly nearer than the near
      // plane goes here; one that straddles it is cut further down.
      if (clipW[0] < camera.NearZ && clipW[1] < camera.NearZ && clipW[2] < camera.NearZ) continue;
      const TVec3 cross = Cross(world[1] - world[0], world[2] - world[0]);
      // The sign tells which side the camera is on: positive for the front, negative for the back.
      // Zero is a face seen edge-on, which a one-sided node drops too.
      const float facing = Dot(cross, camera.Position - world[0]);
      // Counter-clockwise faces turn their front to the camera; two-sided ones show either.
      if (!node.TwoSided && facing <= 0) continue;
      // A triangle without area has no direction to normalise. The test is on the squared length
      // of the cross product.
      if (Dot(cross, cross) < 1e-20f) continue;
      // Light at each corner, by the corner's own normal (the face's where the model has none),
      // turned toward the camera on the back of a two-sided face. A vast face (the ground) is
      // lit once at its middle: blended from corners thousands of units apart, the engine's
      // glow would streak across the landscape.
      const TVec3 faceNormal = Normalized(cross);
      const float side = facing < 0 ? -1.0f : 1.0f;
      const bool vast = Length(world[1] - world[0]) > VastFace ||
                        Length(world[2] - world[0]) > VastFace;
      // Per corner, entries 0 to 2 are the base light and 3 to 5 the diffuse light, the order
      // TCorner::Light uses. They are kept apart so that Fill can tint the diffuse part alone.
      float light[3][6];
      for (int k = 0; k < 3; ++k) {
        const TVec3 n = vertex[k]->Normal;
        TVec3 normal = Dot(n, n) < 1e-12f || vast
                           ? faceNormal
                           : Normalized(n0 * n.X + n1 * n.Y + n2 * n.Z);
        normal = normal * side;
        const TVec3 at = vast ? (world[0] + world[1] + world[2]) * (1.0f / 3.0f) : world[k];
        // Corner 0 has already been lit at the middle, so the others copy it. Equal corners also
        // let Fill take its even-light path.
        if (vast && k > 0) {
          std::copy(light[0], light[0] + 6, light[k]);
          continue;
        }
        const TShadeTerms terms = ShadeTerms(scene, material, at, normal);
        for (int c = 0; c < 3; ++c) {
          light[k][c] = terms.Base[c] * 255;
          light[k][3 + c] = terms.Diffuse[c] * 255;
        }
      }
      // The part of the face in front of the near plane (the ground reaches behind the camera);
      // clip-space values, texture coordinates and light included, are linear along an edge.
      TCorner corners[4];
      int count = 0;
      // Adds the point a fraction s of the way from corner k to corner n. Interpolation comes
      // before the division by w, because the values are linear along the edge in clip space and
      // not on screen. Y is turned over since picture rows count downward.
      auto add = [&](int k, int n, float s) {
        const float x = clipX[k] + (clipX[n] - clipX[k]) * s;
        const float y = clipY[k] + (clipY[n] - clipY[k]) * s;
        const float w = clipW[k] + (clipW[n] - clipW[k]) * s;
        const float inv = 1 / w;
        TCorner& c = corners[count++];
        c.X = (x * inv * 0.5f + 0.5f) * float(width);
        c.Y = (0.5f - y * inv * 0.5f) * float(height);
        c.InvW = inv;
        c.U = (vertex[k]->U + (vertex[n]->U - vertex[k]->U) * s) * inv;
        c.V = (vertex[k]->V + (vertex[n]->V - vertex[k]->V) * s) * inv;
        for (int j = 0; j < 6; ++j) c.Light[j] = (light[k][j] + (light[n][j] - light[k][j]) * s) * inv;
      };
      for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        const bool inK = clipW[k] >= camera.NearZ, inN = clipW[n] >= camera.NearZ;
        if (inK) add(k, n, 0);
        // The crossing is where W equals NearZ. With NearZ 1 and corners at W 3 and -1, s is (1 -
        // 3) / (-1 - 3) = 0.5, and 3 - 4 x 0.5 gives 1. Emitting corner, then crossing, keeps the
        // outline in order, which the split into two triangles below relies on.
        if (inK != inN) add(k, n, (camera.NearZ - clipW[k]) / (clipW[n] - clipW[k]));
      }
      if (count < 3) continue;
      // A null haze tells Fill to skip it, for nodes that opt out and for a range where Far is not
      // beyond Near.
      const THaze* haze = node.Hazed && scene.Haze.Far > scene.Haze.Near ? &scene.Haze : nullptr;
      Fill(corners[0], corners[1], corners[2], texture, item.Opacity, haze);
      if (count == 4) Fill(corners[0], corners[2], corners[3], texture, item.Opacity, haze);
    }
  }
  DrawSprites(scene, width, height);
}

void TScenePainter::DrawSprites(const TScene& scene, int width, int height) {
  const TCamera& camera = scene.Camera;
  const TMat4 view = camera.ViewMatrix();
  // Smoke far to near, then the glows.
  FSpriteOrder.clear();
  for (uint32_t i = 0; i < scene.Sprites.size(); ++i) {
    const TSprite& sprite = scene.Sprites[i];
    const float depth = -view.TransformPoint(sprite.Position).Z;
    if (depth > camera.NearZ && sprite.Opacity > 0.015f)  // fainter ones hardly show
      FSpriteOrder.push_back({sprite.Glow ? -1e30f : depth, i});
  }
  std::sort(FSpriteOrder.begin(), FSpriteOrder.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  // Pixels per scene unit at depth 1. With a height of 600 and an angle of 90 degrees it is 300,
  // so a sprite of size 2 at depth 10 gets a radius of 1 x 300 / 10 = 30 pixels.
  const float focal = float(height) / 2 / std::tan(DegToRad(camera.AngleOfView) / 2);
  for (const auto& [order, index] : FSpriteOrder) {
    const TSprite& sprite = scene.Sprites[index];
    const TVec3 at = ProjectToScreen(camera, sprite.Position, float(width), float(height));
    if (at.Z <= camera.NearZ) continue;
    Blot(sprite, at.X, at.Y, sprite.Size / 2 * focal / at.Z, at.Z, scene.Haze);
  }
}

void TScenePainter::Blot(const TSprite& sprite, float cx, float cy, float radius, float depth,
                         const THaze& haze) {
  if (radius < 0.35f) return;
  const int width = FPicture.width(), height = FPicture.height();
  const int minX = std::max(0, int(std::floor(cx - radius))),
            maxX = std::min(width - 1, int(std::ceil(cx + radius)));
  const int minY = std::max(0, int(std::floor(cy - radius))),
            maxY = std::min(height - 1, int(std::ceil(cy + radius)));
  if (minX > maxX || minY > maxY) return;
  const float h = HazeAmount(haze, depth);
  float colour[3];
  for (int k = 0; k < 3; ++k) {
    const int shift = 16 - 8 * k;
    const float own = float((sprite.Color >> shift) & 0xFF);
    // Smoke drifts toward the horizon colour with distance. A glow keeps its colour and loses
    // strength through the opacity below, since adding the haze colour would brighten the picture.
    colour[k] = sprite.Glow ? own : own + (float((haze.Horizon >> shift) & 0xFF) - own) * h;
  }
  const float opacity = std::clamp(sprite.Opacity, 0.0f, 1.0f) * (sprite.Glow ? 1 - h : 1.0f);
  const float invDepth = 1 / depth, invR2 = 1 / (radius * radius);
  for (int y = minY; y <= maxY; ++y) {
    const float dy = float(y) + 0.5f - cy;
    auto* row = reinterpret_cast<uint32_t*>(FPicture.scanLine(y));
    const float* depthRow = FDepth.data() + size_t(y) * size_t(width);
    for (int x = minX; x <= maxX; ++x) {
      const float dx = float(x) + 0.5f - cx;
      const float r2 = (dx * dx + dy * dy) * invR2;
      if (r2 >= 1 || depthRow[x] >= invDepth) continue;  // outside, or behind an opaque part
      const float k = 1 - r2;
      // The falloff is smooth to zero at the rim: full opacity at the centre, 0.75 x 0.75 = 0.5625
      // of it at half the radius.
      const float a = opacity * k * k;
      const uint32_t under = row[x];
      uint32_t out = 0xFF000000u;
      for (int c = 0; c < 3; ++c) {
        const int shift = 16 - 8 * c;
        const float d = float((under >> shift) & 0xFF);
        const float v = sprite.Glow ? d + colour[c] * a : d + (colour[c] - d) * a;
        out |= uint32_t(std::min(v, 255.0f) + 0.5f) << shift;
      }
      row[x] = out;
    }
  }
}

// Draws one triangle, given in either winding. Each row's covered span is found from the edge
// functions, then depth, texture and light are read from planes at the pixel centres. With alpha
// below 1 the depth is tested but not written.
void TScenePainter::Fill(const TCorner& a, const TCorner& b0, const TCorner& c0,
                         const TTexture* texture, float alpha, const THaze* haze) {
  const int width = FPicture.width(), height = FPicture.height();
  // Edge functions in double precision: a corner just in front of the near plane may land far
  // off screen.
  double area = (double(b0.X) - a.X) * (double(c0.Y) - a.Y) -
                (double(b0.Y) - a.Y) * (double(c0.X) - a.X);
  if (std::fabs(area) < 1e-9) return;
  // Swapping two corners gives one winding, so the inside test is the same for the front and the
  // back of two-sided faces.
  const bool flip = area < 0;
  const TCorner& b = flip ? c0 : b0;
  const TCorner& c = flip ? b0 : c0;
  area = std::fabs(area);
  const int minX = std::max(0, int(std::floor(std::min({a.X, b.X, c.X}))));
  const int maxX = std::min(width - 1, int(std::ceil(std::max({a.X, b.X, c.X}))));
  const int minY = std::max(0, int(std::floor(std::min({a.Y, b.Y, c.Y}))));
  const int maxY = std::min(height - 1, int(std::ceil(std::max({a.Y, b.Y, c.Y}))));
  if (minX > maxX || minY > maxY) return;
  // E(x, y) = A x + B y + C for the edges opposite a, b and c; inside where all are >= 0.
  struct TEdge {
    double A, B, C;
  };
  auto edge = [](const TCorner& p, const TCorner& q) {
    return TEdge{-(double(q.Y) - p.Y), double(q.X) - p.X,
                 (double(q.Y) - p.Y) * p.X - (double(q.X) - p.X) * p.Y};
  };
  // Each edge function is zero on its own edge and equals the area at the opposite corner, so
  // divided by the area it is that corner's weight. For a (0, 0), b (4, 0), c (0, 4) the first is
  // -4x - 4y + 16, which is 16 at a and 0 at b and c.
  const TEdge edges[3] = {edge(b, c), edge(c, a), edge(a, b)};
  // A value that runs linearly over the screen, as a plane through the corners.
  struct TPlane {
    float X, Y, O;
    float At(float px, float py) const { return X * px + Y * py + O; }
  };
  auto plane = [&](float va, float vb, float vc) {
    return TPlane{float((edges[0].A * va + edges[1].A * vb + edges[2].A * vc) / area),
                  float((edges[0].B * va + edges[1].B * vb + edges[2].B * vc) / area),
                  float((edges[0].C * va + edges[1].C * vb + edges[2].C * vc) / area)};
  };
  const TPlane depthPlane = plane(a.InvW, b.InvW, c.InvW);
  // A face whose light hardly changes from corner to corner is lit evenly, which is cheaper.
  float flat[6];
  bool even = true;
  for (int j = 0; j < 6; ++j) {
    // Corner light arrives divided by depth; dividing by InvW brings it back to the 0..255 scale,
    // where the threshold below means 1.5 colour steps.
    const float la = a.Light[j] / a.InvW, lb = b.Light[j] / b.InvW, lc = c.Light[j] / c.InvW;
    flat[j] = (la + lb + lc) / 3;
    even = even && std::fabs(la - lb) < 1.5f && std::fabs(la - lc) < 1.5f;
  }
  TPlane lightPlane[6];
  if (!even)
    for (int j = 0; j < 6; ++j) lightPlane[j] = plane(a.Light[j], b.Light[j], c.Light[j]);
  TPlane uPlane{}, vPlane{};
  if (texture) {
    uPlane = plane(a.U, b.U, c.U);
    vPlane = plane(a.V, b.V, c.V);
  }
  float plain[3];
  // Base plus untinted diffuse: the finished colour for a face with even light, no texture and no
  // haze, which then needs no work per pixel beyond the depth test.
  for (int k = 0; k < 3; ++k) plain[k] = flat[k] + flat[3 + k];
  const uint32_t solid = Pack(plain);
  const bool blend = alpha < 1;
  // The haze, per pixel only where the face reaches into it.
  if (haze && std::max({1 / a.InvW, 1 / b.InvW, 1 / c.InvW}) <= haze->Near) haze = nullptr;
  float hazeRgb[3] = {};
  if (haze)
    for (int k = 0; k < 3; ++k) hazeRgb[k] = float((haze->Horizon >> (16 - 8 * k)) & 0xFF);
  const int tw = texture ? texture->Width : 1, th = texture ? texture->Height : 1;
  const uint32_t* texels = texture ? texture->Pixels.data() : nullptr;
  for (int y = minY; y <= maxY; ++y) {
    const double rowY = y + 0.5;
    // The span of this row inside all three edges.
    int lo = minX, hi = maxX;
    // An edge with positive A moves the left end, one with negative A the right end, and a level
    // edge keeps or rejects the whole row. With A = 2 and -5 at the left pixel, ceil(2.5) = 3
    // steps bring it to 1. Steps are compared as doubles before the cast, so a huge count never
    // reaches int. Setting hi to -1 empties the row, since lo is never negative.
    for (const TEdge& e : edges) {
      const double atLo = e.A * (lo + 0.5) + e.B * rowY + e.C;
      if (e.A > 0) {
        if (atLo >= 0) continue;
        const double steps = std::ceil(-atLo / e.A);
        if (steps > double(hi - lo)) {
          hi = -1;
          break;
        }
        lo += int(steps);
      } else if (e.A < 0) {
        if (atLo < 0) {
          hi = -1;
          break;
        }
        const double steps = std::floor(atLo / -e.A);
        if (steps < double(hi - lo)) hi = lo + int(steps);
      } else if (atLo < 0) {
        hi = -1;
        break;
      }
    }
    if (lo > hi) continue;
    auto* row = reinterpret_cast<uint32_t*>(FPicture.scanLine(y));
    float* depth = FDepth.data() + size_t(y) * size_t(width);
    const float py = float(rowY);
    for (int x = lo; x <= hi; ++x) {
      const float px = float(x) + 0.5f;
      const float invW = depthPlane.At(px, py);
      // Larger means nearer, and on a tie the earlier face stays. As stored depth is never below
      // 0, what passes is positive and can be divided by below.
      if (invW <= depth[x]) continue;
      uint32_t colour = solid;
      if (texels || !even || haze) {
        const float w = 1 / invW;
        float lit[6];
        if (even) {
          std::copy(flat, flat + 6, lit);
        } else {
          for (int j = 0; j < 6; ++j) lit[j] = lightPlane[j].At(px, py) * w;
        }
        float rgb[3] = {lit[0] + lit[3], lit[1] + lit[4], lit[2] + lit[5]};
        if (texels) {
          const float u = uPlane.At(px, py) * w, v = vPlane.At(px, py) * w;
          int tx = int(std::floor(u * float(tw))) % tw, ty = int(std::floor(v * float(th))) % th;
          // The texture repeats, but the remainder keeps the sign of a negative coordinate: at u =
          // -0.25 and width 64, -16 becomes 48.
          if (tx < 0) tx += tw;
          if (ty < 0) ty += th;
          const uint32_t texel = texels[size_t(ty) * size_t(tw) + size_t(tx)];
          for (int k = 0; k < 3; ++k)
            rgb[k] = lit[k] + lit[3 + k] * float((texel >> (16 - 8 * k)) & 0xFF) * (1.0f / 255);
        }
        if (haze) {
          const float h = HazeAmount(*haze, w);
          for (int k = 0; k < 3; ++k) {
            // Overbright light is cut to 255 before mixing; otherwise it would hold off the haze
            // and stay white too far out.
            const float v = std::clamp(rgb[k], 0.0f, 255.0f);
            rgb[k] = v + (hazeRgb[k] - v) * h;
          }
        }
        colour = Pack(rgb);
      }
      if (blend) {
        // Flames: over whatever lies behind them, without hiding each other.
        const uint32_t under = row[x];
        uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
          const float s = float((colour >> shift) & 0xFF), d = float((under >> shift) & 0xFF);
          out |= uint32_t(s * alpha + d * (1 - alpha) + 0.5f) << shift;
        }
        row[x] = out;
      } else {
        row[x] = colour;
        // Opaque pixels alone record depth, which is why the draw list has to bring them before
        // the flames.
        depth[x] = invW;
      }
    }
  }
}
