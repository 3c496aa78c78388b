// The rocket being designed, drawn beside its stage rows by the launch show's own model of a
// rocket and its processor renderer. The picture is made again only when the rocket's stages or
// engines change, or the widget's size does; a refresh that changes nothing reuses it.
#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "launch3d/rocket_visual.h"
#include "launch3d/scene_graph.h"
#include "launch3d/view/scene_painter.h"

class TRocketPreview : public QWidget {
 public:
  explicit TRocketPreview(QWidget* parent = nullptr);

  // Engines per stage, first stage first; rebuilds the model only when they differ.
  void ShowRocket(const std::vector<int32_t>& engineCounts);
  // Renders the picture now (what a paint after a change does), for the benchmark and tests.
  void Render();
  const QImage& Picture() const { return FPicture; }
  // How many times the picture was rendered.
  int Renders() const { return FRenders; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FrameCamera();

  TScene FScene;
  TRocketBuildResult FRocket;
  std::vector<int32_t> FCounts;
  TScenePainter FPainter;
  QImage FPicture;
  bool FStale = true;
  int FRenders = 0;
};
