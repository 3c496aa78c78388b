// The OpenGL renderer drawing offscreen into a picture, for a window at more than its normal
// scale: the scene is drawn at the size the frame affords and the window paints the picture
// scaled up smoothly, so no OpenGL widget has to be composed into the window (on software Mesa
// that composing costs more than the scene itself).
#pragma once

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <memory>

#include "launch3d/scene_graph.h"

class TSceneGLRenderer;

class TSceneGLImage : protected QOpenGLFunctions {
 public:
  TSceneGLImage();
  ~TSceneGLImage();
  TSceneGLImage(const TSceneGLImage&) = delete;
  TSceneGLImage& operator=(const TSceneGLImage&) = delete;

  // False when no context or program could be made (or drawing failed since).
  bool Ready() const;
  // The scene drawn into a picture of `size` pixels, its rows from the bottom up and its bytes
  // red, green, blue (OpenGL's order: paint it flipped); the picture is kept and redrawn in
  // place.
  const QImage& Render(const TScene& scene, QSize size);
  const QImage& Picture() const { return FPicture; }  // the last one rendered

 private:
  void ReleaseTarget();

  QOpenGLContext FContext;
  QOffscreenSurface FSurface;
  std::unique_ptr<TSceneGLRenderer> FRenderer;
  bool FReady = false;
  QSize FSize;
  GLuint FFrame = 0, FColour = 0, FDepth = 0;
  QImage FPicture;
};
