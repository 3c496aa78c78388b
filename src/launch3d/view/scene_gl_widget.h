// The OpenGL renderer of the launch scene (runs on software Mesa too): per-pixel Phong lighting
// with the scene's materials and textures, opaque parts first (near to far), then the
// transparent flames far to near, over the sky colour. It reports a context or shader that cannot be made through
// Failed() and the callback, so the view can fall back to the painter.
#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <functional>
#include <memory>
#include <vector>

#include "launch3d/scene_draw_list.h"
#include "launch3d/scene_graph.h"

class TSceneGLWidget : public QOpenGLWidget, protected QOpenGLFunctions {
 public:
  explicit TSceneGLWidget(QWidget* parent = nullptr);
  ~TSceneGLWidget() override;

  void SetScene(const TScene* scene) { FScene = scene; }
  // Called once when OpenGL turns out to be unusable.
  void SetOnFailure(std::function<void()> onFailure) { FOnFailure = std::move(onFailure); }
  bool Failed() const { return FFailed; }
  // Ready: initialised with a working context and shaders.
  bool Ready() const { return FReady; }

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  struct TGpu;
  void Fail();
  bool BuildProgram(unsigned kind);
  void UseProgram(const TScene& scene, unsigned kind);
  void DrawItem(const TScene& scene, const TDrawItem& item);

  const TScene* FScene = nullptr;
  std::function<void()> FOnFailure;
  bool FFailed = false;
  bool FReady = false;
  std::unique_ptr<TGpu> FGpu;
  std::vector<TDrawItem> FItems;
};
