// Still pictures of the show's scenes.
#include "ui/widgets/scene_picture.h"

#include <QPainter>
#include <cmath>

#include "launch3d/scene_graph.h"

// Keeps a rendered scene as an image: changes and resizes only mark it stale, and the next paint
// renders it once and reuses it afterwards.
TScenePicture::TScenePicture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TScenePicture::SetScene(const TScene* scene, std::function<void(float)> frame) {
  FScene = scene;
  FFrame = std::move(frame);
  Changed();
}

void TScenePicture::Changed() {
  FStale = true;
  update();
}

void TScenePicture::Render() {
  // Cleared even when there is nothing to draw, so an empty picture is not tried again at every
  // paint.
  FStale = false;
  const qreal dpr = devicePixelRatioF();
  const int width = int(std::lround(this->width() * dpr));
  const int height = int(std::lround(this->height() * dpr));
  if (FScene == nullptr || width <= 0 || height <= 0) {
    FPicture = QImage();
    return;
  }
  // The camera is fitted before rendering; the check above keeps the height from being zero.
  if (FFrame) FFrame(float(width) / float(height));
  FPicture = FPainter.Render(*FScene, width, height);
  // At a ratio of 2, a 600 × 400 image covers 300 × 200 logical pixels.
  FPicture.setDevicePixelRatio(dpr);
  ++FRenders;
}

void TScenePicture::paintEvent(QPaintEvent*) {
  if (FStale) Render();
  if (FPicture.isNull()) return;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), FPicture);
}

void TScenePicture::resizeEvent(QResizeEvent*) { FStale = true; }
