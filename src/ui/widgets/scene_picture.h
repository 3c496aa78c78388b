// A still picture of one of the launch show's scenes, drawn by the show's QPainter renderer
// into the widget's size. It draws again only when told the scene changed or when its size
// changes, and not while hidden.
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

#include "launch3d/view/scene_painter.h"

class TScene;

class TScenePicture : public QWidget {
 public:
  explicit TScenePicture(QWidget* parent = nullptr);
  // The scene to draw, and what fits its camera to a picture of a given width / height before
  // it is drawn. The scene must outlive the widget or be replaced first.
  void SetScene(const TScene* scene, std::function<void(float aspect)> frame);
  // The scene changed: it is drawn again at the next paint.
  void Changed();
  // Draws the picture now at the widget's size (the next paint uses it).
  void Render();
  // How often the scene was drawn, and the last picture.
  int Renders() const { return FRenders; }
  const QImage& Picture() const { return FPicture; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TScene* FScene = nullptr;
  std::function<void(float)> FFrame;
  TScenePainter FPainter;
  QImage FPicture;
  bool FStale = true;
  int FRenders = 0;
};
