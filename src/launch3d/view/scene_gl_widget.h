// The OpenGL renderer of the launch scene (runs on software Mesa too): per-pixel Phong lighting
// with the scene's materials and textures and its haze, opaque parts first (near to far), then
// the transparent flames far to near, then the soft sprites (smoke far to near, then the glows),
// over the sky's gradient. A picture of more pixels than the frame affords (a window at twice
// the scale) is drawn at a lower resolution and scaled up smoothly. The renderer draws into any
// frame buffer of the current context: the widget's own (TSceneGLWidget), or an offscreen one
// (TSceneGLImage). The widget reports a context or shader that cannot be made through Failed()
// and the callback, so the view can fall back to the painter.
#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "launch3d/scene_draw_list.h"
#include "launch3d/scene_graph.h"

// The depth buffer's format for a frame buffer of our own: 24 bits where the context has them
// (16 bits make the pad and the ground beside it flicker through one another).
GLenum DepthFormat();

class TSceneGLRenderer : protected QOpenGLFunctions {
 public:
  TSceneGLRenderer();
  // Both with the renderer's context current.
  ~TSceneGLRenderer();
  bool Initialise();  // false: a program could not be built
  TSceneGLRenderer(const TSceneGLRenderer&) = delete;
  TSceneGLRenderer& operator=(const TSceneGLRenderer&) = delete;

  // Draws the scene into frame buffer `target`, a picture of `device` pixels.
  void Paint(const TScene& scene, QSize device, GLuint target);
  bool Failed() const { return FFailed; }

  // The size the scene is drawn at for a picture of this many device pixels: the picture's own
  // up to PixelBudget pixels, else half of it each way where that fits the budget, else scaled
  // down (aspect kept) to fit the budget.
  static QSize InternalSize(QSize device);
  static constexpr int PixelBudget = 360 * 660;  // the window at its normal scale

 private:
  struct TGpu;
  bool BuildProgram(unsigned kind);
  void UseProgram(const TScene& scene, unsigned kind);
  void DrawItem(const TScene& scene, const TDrawItem& item);
  void DrawScene(const TScene& scene, int width, int height);
  bool PrepareLowered(QSize size);  // false: no frame buffer of that size could be made
  void ReleaseLowered();
  // The sky's gradient and the soft sprites.
  bool BuildSkyAndSprites();
  void DrawSky(const TScene& scene, int width, int height);
  void DrawSprites(const TScene& scene, int width, int height);

  bool FFailed = false;
  std::unique_ptr<TGpu> FGpu;
  GLuint FTarget = 0;
  std::vector<TDrawItem> FItems;
  std::vector<float> FSpriteVertices;
  std::vector<std::pair<float, uint32_t>> FSpriteOrder;  // depth, index
  int FViewWidth = 1, FViewHeight = 1;                   // of the picture being drawn
};

class TSceneGLWidget : public QOpenGLWidget {
 public:
  explicit TSceneGLWidget(QWidget* parent = nullptr);
  ~TSceneGLWidget() override;

  void SetScene(const TScene* scene) { FScene = scene; }
  // Called once when OpenGL turns out to be unusable.
  void SetOnFailure(std::function<void()> onFailure) { FOnFailure = std::move(onFailure); }
  bool Failed() const { return FFailed; }
  // Ready: initialised with a working context and shaders.
  bool Ready() const { return FReady; }
  int64_t FramesDrawn() const { return FFramesDrawn; }
  static QSize InternalSize(QSize device) { return TSceneGLRenderer::InternalSize(device); }
  static constexpr int PixelBudget = TSceneGLRenderer::PixelBudget;

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  void Fail();

  const TScene* FScene = nullptr;
  std::function<void()> FOnFailure;
  bool FFailed = false;
  bool FReady = false;
  std::unique_ptr<TSceneGLRenderer> FRenderer;
  int64_t FFramesDrawn = 0;
};
