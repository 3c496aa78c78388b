// The design's picture: one model built by the launch show's builder, framed to fill the widget.
#include "ui/designers/rocket_preview.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "launch3d/rocket_layout.h"
#include "launch3d/visual_assets.h"

namespace {
// The screen's own background, so the rocket stands on the page rather than in a box.
constexpr TColor Background = 0xFF161B23;
constexpr float AngleOfView = 30;
}  // namespace

TRocketPreview::TRocketPreview(QWidget* parent) : QWidget(parent) {
  setObjectName("imgRocket");
  FScene.Background = Background;
  FScene.Light.Direction = Normalized(TVec3{10, -12, 14});
  FScene.Light.Enabled = true;
  FScene.Camera.AngleOfView = AngleOfView;
}

void TRocketPreview::ShowRocket(const std::vector<int32_t>& engineCounts) {
  if (FRocket.Root != nullptr && engineCounts == FCounts) return;
  FCounts = engineCounts;
  if (FRocket.Root != nullptr) FScene.Root.RemoveChild(FRocket.Root);
  FRocket = BuildRocketVisual(&FScene.Root, TRocketVisualSpec::FromEngines(FCounts),
                              RocketMetalTexture(), RocketBodyTexture(),
                              AssetPath("nozzle.obj"));
  FrameCamera();
  FStale = true;
  update();
}

void TRocketPreview::FrameCamera() {
  // The widest part: boosters or fins around the first stage, else the widest body.
  float halfWidth = 1;
  const TRocketVisualSpec spec = TRocketVisualSpec::FromEngines(FCounts);
  for (const TRocketStageSpec& stage : spec.Stages) halfWidth = std::max(halfWidth, stage.Radius);
  if (FRocket.SideTankFirstStage) halfWidth = std::max(halfWidth, 2.6f);
  if (!spec.Stages.empty() && !FRocket.SideTankFirstStage)
    halfWidth = std::max(halfWidth, spec.Stages[0].Radius + spec.FinLength * 0.9f);
  const float height = FRocket.TotalHeight;
  const float aspect = height > 0 && this->height() > 0 ? float(width()) / float(this->height()) : 0.5f;
  const float tanHalf = std::tan(AngleOfView * 0.5f * 3.14159265f / 180.0f);
  const float distance =
      1.12f * std::max(height * 0.5f / tanHalf, halfWidth / (tanHalf * std::max(aspect, 0.1f)));
  // Seen a little from the side and from below the top, like a model on a table.
  FScene.Camera.Target = {0, height * 0.5f, 0};
  FScene.Camera.Position = {distance * 0.34f, height * 0.5f + distance * 0.12f, -distance * 0.94f};
}

void TRocketPreview::Render() {
  const qreal ratio = devicePixelRatioF();
  const int w = std::max(1, int(std::lround(width() * ratio)));
  const int h = std::max(1, int(std::lround(height() * ratio)));
  if (FRocket.Root == nullptr) ShowRocket({1});
  FrameCamera();
  FPicture = FPainter.Render(FScene, w, h);
  FPicture.setDevicePixelRatio(ratio);
  FStale = false;
  ++FRenders;
}

void TRocketPreview::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  if (FStale || FPicture.isNull() || FPicture.width() != std::lround(width() * ratio) ||
      FPicture.height() != std::lround(height() * ratio))
    Render();
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), FPicture);
}
