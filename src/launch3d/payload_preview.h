// The payload a designer shows beside its slots: the launch show's model of the design's
// spacecraft type, alone in a small scene of its own, lit and framed for a renderer to draw.
#pragma once

#include "ecs/ecs.h"
#include "launch3d/payload_visual.h"
#include "launch3d/scene_graph.h"

// What the picture of a design depends on; the picture is drawn again only when this changes.
struct TPayloadPreviewSpec {
  TPayloadModelKind Kind = TPayloadModelKind::pmNone;  // none: nothing to draw
  bool PanelsOpen = false;  // solar panels unfolded (a solar energy source)
  bool operator==(const TPayloadPreviewSpec&) const = default;
};

// The model of a design: its spacecraft type's own model, or, for a type without one, the model
// nearest its class; none without a type. Panels open under a solar energy source.
TPayloadPreviewSpec PayloadPreviewSpec(TECSEntity design);

class TPayloadPreview {
 public:
  TPayloadPreview();
  TPayloadPreview(const TPayloadPreview&) = delete;
  TPayloadPreview& operator=(const TPayloadPreview&) = delete;

  // Builds the model of `spec` in place of the one shown; false (nothing done) when it is the
  // one already shown.
  bool Show(const TPayloadPreviewSpec& spec);
  // Puts the camera where the whole model fills a picture of this width / height.
  void Frame(float aspect);

  const TScene& Scene() const { return FScene; }
  const TPayloadVisual& Visual() const { return FVisual; }
  const TPayloadPreviewSpec& Shown() const { return FShown; }

 private:
  TScene FScene;
  TPayloadVisual FVisual;
  TPayloadPreviewSpec FShown;
  bool FBuilt = false;
};
