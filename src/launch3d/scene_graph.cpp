// Node tree operations and transforms of the scene graph.
#include "launch3d/scene_graph.h"

#include <algorithm>
#include <cmath>

// Keeps mesh bounds, node ownership and transforms consistent for whoever walks the scene. Each
// parent owns its children through unique_ptr and each child points back, so the two links must
// change together. Changed refreshes the bounds that MeshMatrix later uses to fit a mesh to its
// node, so stale bounds would misplace it.
void TMesh::Changed() {
  ++FVersion;
  if (Vertices.empty()) {
    FMin = FMax = {};
    return;
  }
  FMin = FMax = Vertices.front().Position;
  for (const TMeshVertex& v : Vertices) {
    FMin = {std::min(FMin.X, v.Position.X), std::min(FMin.Y, v.Position.Y),
            std::min(FMin.Z, v.Position.Z)};
    FMax = {std::max(FMax.X, v.Position.X), std::max(FMax.Y, v.Position.Y),
            std::max(FMax.Z, v.Position.Z)};
  }
}

TSceneNode* TSceneNode::AddChild(std::string name) {
  FChildren.push_back(std::make_unique<TSceneNode>(std::move(name)));
  FChildren.back()->FParent = this;
  return FChildren.back().get();
}

void TSceneNode::SetParent(TSceneNode* parent) {
  // A root has no owner to take it from, so it stays put. The new parent must lie outside this
  // node's own subtree, or the subtree would end up owning itself.
  if (parent == FParent || parent == nullptr || FParent == nullptr) return;
  auto& siblings = FParent->FChildren;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
  // Ownership is taken out before the erase, which would otherwise destroy this node. Position
  // stays local, so the node's world place changes with the parent.
  std::unique_ptr<TSceneNode> self = std::move(*it);
  siblings.erase(it);
  FParent = parent;
  parent->FChildren.push_back(std::move(self));
}

void TSceneNode::RemoveChild(TSceneNode* child) {
  const auto it = std::find_if(FChildren.begin(), FChildren.end(),
                               [child](const auto& c) { return c.get() == child; });
  if (it != FChildren.end()) FChildren.erase(it);
}

TMat4 TSceneNode::LocalMatrix() const {
  TMat4 m = TMat4::Translation(Position);
  if (RotationAngle.Y != 0) m = m * TMat4::RotationY(RotationAngle.Y);
  if (RotationAngle.Z != 0) m = m * TMat4::RotationZ(RotationAngle.Z);
  if (RotationAngle.X != 0) m = m * TMat4::RotationX(RotationAngle.X);
  if (Scale != TVec3{1, 1, 1}) m = m * TMat4::Scaling(Scale);
  return m;
}

// Climbs to the root on every call; a full tree walk is cheaper passing the parent's matrix down.
TMat4 TSceneNode::WorldMatrix() const {
  const TMat4 local = LocalMatrix();
  return FParent != nullptr ? FParent->WorldMatrix() * local : local;
}

TMat4 TSceneNode::MeshMatrix(const TMat4& world) const {
  if (Fit == TMeshFit::Original || !Mesh) return world;
  const TVec3 lo = Mesh->BoundsMin(), hi = Mesh->BoundsMax();
  // A flat mesh keeps its thickness along the flat axis rather than dividing by zero.
  auto axis = [](float extent, float size) { return extent > 1e-6f ? size / extent : 1.0f; };
  const TVec3 scale{axis(hi.X - lo.X, Size.X), axis(hi.Y - lo.Y, Size.Y),
                    axis(hi.Z - lo.Z, Size.Z)};
  const TVec3 centre = (lo + hi) * 0.5f;
  // The rightmost factor acts first: a mesh spanning x 0 to 2 with Size.X 6 is shifted by -1, then
  // scaled by 3, and spans -3 to 3.
  return world * TMat4::Scaling(scale) * TMat4::Translation(centre * -1.0f);
}

bool TSceneNode::VisibleInTree() const {
  for (const TSceneNode* n = this; n != nullptr; n = n->FParent)
    if (!n->Visible) return false;
  return true;
}

float PointLightReach(const TPointLight& light, float distance) {
  if (light.Range <= 0) return 1;
  const float r = distance / light.Range;
  return 1 / (1 + r * r);
}
