// Primitive-shaped nodes.
#include "launch3d/scene_shapes.h"

#include "launch3d/mesh_builder.h"

namespace {

// Common path of the Add functions: the mesh keeps its own proportions and Size stretches it, so
// equal shapes differ only in node fields. The node is already attached to `parent`, which must
// not be null, when it is returned for further changes.
TSceneNode* Shape(TSceneNode* parent, TMeshPtr mesh, TVec3 size, TVec3 centre,
                  const TMaterialPtr& material) {
  TSceneNode* n = parent->AddChild();
  n->Mesh = std::move(mesh);
  n->Material = material;
  n->Size = size;
  n->Position = centre;
  return n;
}

}  // namespace

TMaterialPtr LitMaterial(TColor diffuse, TColor ambient, TColor specular, float shininess,
                         TTexturePtr texture, TColor emissive) {
  // Emissive goes before shininess here, unlike in the parameter list. The OpenGL renderer
  // compares material addresses to skip uniform uploads, so parts that look alike gain from
  // sharing one material.
  return std::make_shared<const TMaterial>(
      TMaterial{diffuse, ambient, specular, emissive, shininess, std::move(texture)});
}

TSceneNode* AddBox(TSceneNode* parent, TVec3 size, TVec3 centre, const TMaterialPtr& material) {
  return Shape(parent, CubeMesh(), size, centre, material);
}

// The axis runs along y: diameter 2 and height 10 give the size {2, 10, 2}.
TSceneNode* AddCylinder(TSceneNode* parent, int32_t sides, float diameter, float height,
                        TVec3 centre, const TMaterialPtr& material) {
  return Shape(parent, CylinderMesh(sides), {diameter, height, diameter}, centre, material);
}

TSceneNode* AddCone(TSceneNode* parent, int32_t sides, float diameter, float height, TVec3 centre,
                    bool flipped, const TMaterialPtr& material) {
  return Shape(parent, ConeMesh(sides, flipped), {diameter, height, diameter}, centre, material);
}

TSceneNode* AddSphere(TSceneNode* parent, int32_t sides, float diameter, TVec3 centre,
                      const TMaterialPtr& material) {
  // Twelve rings: round enough at the sizes the show draws.
  return Shape(parent, SphereMesh(sides, 12), {diameter, diameter, diameter}, centre, material);
}
