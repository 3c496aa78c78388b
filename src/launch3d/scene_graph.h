// The launch show's own small scene graph, free of any window toolkit or graphics API: nodes
// with parent/child transforms, visibility and opacity, meshes, lit materials, textures, a
// camera and two lights. The scene logic builds and moves it; a renderer only walks it.
//
// Conventions a renderer relies on:
// - World space is right-handed, y up, in scene units; angles are degrees.
// - TMat4 is column-major for column vectors (upload as is to OpenGL).
// - A node's local matrix is T(Position) * Ry * Rz * Rx * S(Scale) (x turned first, y last);
//   its world matrix is the parent's world matrix times its local matrix. The mesh is drawn with
//   MeshMatrix = world * Fit, where Fit stretches the mesh's bounds onto a box of `Size`
//   centred on the node (TMeshFit::Stretch; unit primitives thus take exactly `Size`) or
//   leaves the mesh's own coordinates (TMeshFit::Original). Normals go through the inverse
//   transpose of MeshMatrix.
// - Triangles are counter-clockwise seen from their front; TwoSided nodes must not be culled.
// - A hidden node hides its whole subtree; opacity multiplies down the tree. Nodes whose
//   effective opacity is below 1 are transparent (flames) and belong after the opaque ones.
// - Colours are 32-bit ARGB words (0xAARRGGBB); texture pixels too, row by row from the top,
//   so texture coordinate v = 0 is the top row (QImage::Format_ARGB32 takes them as they are).
// - Lighting is Phong: ambient + diffuse * texture * max(0, N.L) + specular * (R.V)^shininess
//   per enabled light, + emissive; the point light fades with distance (PointLightReach). A model read from a file may
//   carry zero normals: light such triangles by their face normal.
// - The camera gives view and projection matrices (OpenGL clip space); the background colour is
//   the sky. Units: the rocket is some 10 to 30 units tall, the ground 5000 units wide.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "launch3d/scene_math.h"

using TColor = uint32_t;  // 0xAARRGGBB

struct TMeshVertex {
  TVec3 Position;
  TVec3 Normal;
  float U = 0, V = 0;  // (0, 0) is the first pixel of the texture's top row
};

// Vertex and index buffers (triangle list). Whoever edits the buffers calls Changed(), which
// refreshes the bounds and bumps the version a renderer compares against its uploaded copy.
class TMesh {
 public:
  std::vector<TMeshVertex> Vertices;
  std::vector<uint32_t> Indices;

  void Changed();
  uint64_t Version() const { return FVersion; }
  TVec3 BoundsMin() const { return FMin; }
  TVec3 BoundsMax() const { return FMax; }

 private:
  uint64_t FVersion = 0;
  TVec3 FMin, FMax;
};
using TMeshPtr = std::shared_ptr<const TMesh>;

// A procedural texture: ARGB words, row by row from the top, Width * Height of them.
struct TTexture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Pixels;
  uint64_t Version = 1;  // bumped by whoever repaints it
};
using TTexturePtr = std::shared_ptr<const TTexture>;

// A lit material (Phong): the texture, when present, multiplies the diffuse colour.
struct TMaterial {
  TColor Diffuse = 0xFFFFFFFF;
  TColor Ambient = 0xFF202020;
  TColor Specular = 0xFF000000;
  TColor Emissive = 0xFF000000;
  float Shininess = 0;
  TTexturePtr Texture;
};
using TMaterialPtr = std::shared_ptr<const TMaterial>;

enum class TMeshFit : uint8_t { Stretch, Original };

class TSceneNode {
 public:
  explicit TSceneNode(std::string name = {}) : Name(std::move(name)) {}
  TSceneNode(const TSceneNode&) = delete;
  TSceneNode& operator=(const TSceneNode&) = delete;

  std::string Name;
  TVec3 Position;
  TVec3 RotationAngle;  // degrees about x, y and z
  TVec3 Scale{1, 1, 1};
  TVec3 Size{1, 1, 1};  // the mesh's box (TMeshFit::Stretch); does not affect children
  bool Visible = true;
  float Opacity = 1;
  TMeshPtr Mesh;  // none: a pure transform node
  TMaterialPtr Material;
  TMeshFit Fit = TMeshFit::Stretch;
  bool TwoSided = false;
  // Seen through the scene's haze; false for what lies beyond the air (the stars).
  bool Hazed = true;

  TSceneNode* Parent() const { return FParent; }
  const std::vector<std::unique_ptr<TSceneNode>>& Children() const { return FChildren; }

  TSceneNode* AddChild(std::string name = {});
  // Moves this node (with its subtree) under another parent; allocation-free once the new
  // parent's child list has room.
  void SetParent(TSceneNode* parent);
  // Destroys a child and its subtree.
  void RemoveChild(TSceneNode* child);
  void ReserveChildren(size_t count) { FChildren.reserve(count); }

  TMat4 LocalMatrix() const;
  TMat4 WorldMatrix() const;
  TMat4 MeshMatrix(const TMat4& world) const;
  TVec3 LocalToWorld(TVec3 p) const { return WorldMatrix().TransformPoint(p); }
  // Visible itself and through all its ancestors.
  bool VisibleInTree() const;

 private:
  TSceneNode* FParent = nullptr;
  std::vector<std::unique_ptr<TSceneNode>> FChildren;
};

struct TCamera {
  TVec3 Position{0, 0, -10};
  TVec3 Target;
  TVec3 Up{0, 1, 0};
  float AngleOfView = 45;  // vertical, degrees
  float NearZ = 0.5f;
  float FarZ = 30000;

  TMat4 ViewMatrix() const { return TMat4::LookAt(Position, Target, Up); }
  TMat4 ProjectionMatrix(float aspect) const {
    return TMat4::Perspective(AngleOfView, aspect, NearZ, FarZ);
  }
};

// Parallel light travelling along Direction (a unit vector, world space).
struct TDirectionalLight {
  TVec3 Direction{0, -1, 0};
  TColor Color = 0xFFFFFFFF;
  bool Enabled = true;
};

// Light radiating from a point. It fades with distance: at `Range` it has half its strength,
// at twice that a fifth (1 / (1 + (d / Range)^2)); a range of 0 or less never fades.
struct TPointLight {
  TVec3 Position;
  TColor Color = 0xFFFFFFFF;
  bool Enabled = false;
  float Range = 0;
};
// The share (0..1] of the point light's strength that reaches `distance` from it.
float PointLightReach(const TPointLight& light, float distance);

// A soft round sprite that always faces the camera (smoke, steam, exhaust): Size units across,
// densest in the middle and fading to nothing at its rim. A glow adds its light to what lies
// behind it (exhaust); any other sprite is blended over it (smoke and steam). Renderers draw
// sprites after the meshes, hidden by opaque parts in front of them and hiding nothing.
struct TSprite {
  TVec3 Position;
  float Size = 1;
  TColor Color = 0xFFFFFFFF;
  float Opacity = 1;
  bool Glow = false;
};

// The air between the camera and what it sees: from HazeNear to HazeFar units in front of the
// camera a part blends into the Horizon colour (0 for HazeFar: clear air).
struct THaze {
  TColor Horizon = 0xFF000000;
  float Near = 0;
  float Far = 0;
  // The sky blends from Horizon at the horizon to Background this many degrees above it.
  float SkyBand = 0;
};

// The viewport: the root of every node, the background (sky) colour, camera and lights.
class TScene {
 public:
  TSceneNode Root{"viewport"};
  TColor Background = 0xFF000000;
  TCamera Camera;
  TDirectionalLight Light;
  TPointLight PointLight;
  THaze Haze;
  // Rewritten by the scene's owner every frame, its capacity kept.
  std::vector<TSprite> Sprites;

  // Calls f(node, meshMatrix, opacity) for every visible node that carries a mesh, parents
  // before children, with the effective opacity. Allocates nothing.
  template <class F>
  void ForEachDrawable(F&& f) const {
    Walk(Root, TMat4{}, 1.0f, f);
  }

 private:
  template <class F>
  static void Walk(const TSceneNode& node, const TMat4& parent, float opacity, F& f) {
    if (!node.Visible) return;
    const TMat4 world = parent * node.LocalMatrix();
    const float alpha = opacity * node.Opacity;
    if (node.Mesh && node.Material) f(node, node.MeshMatrix(world), alpha);
    for (const auto& child : node.Children()) Walk(*child, world, alpha, f);
  }
};
