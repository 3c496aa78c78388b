// The widget that shows the launch scene: the OpenGL renderer where a context can be made, the
// painter renderer otherwise (Qt's offscreen platform, no driver, a context that fails), so the
// show plays on any machine. In a window at more than its normal scale the OpenGL picture is
// drawn offscreen at the size the frame affords (half the window's pixels each way at twice the
// scale, then doubled; coarser while frames miss their processor budget, then scaled up
// smoothly).
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <memory>

#include "launch3d/frame_budget.h"
#include "launch3d/scene_graph.h"
#include "launch3d/view/picture_doubler.h"
#include "launch3d/view/scene_painter.h"

class TSceneGLImage;
class TSceneGLWidget;

// Whether this process can draw with OpenGL: the platform offers it and a context can be made
// current. Asked once; the answer is kept.
bool OpenGLAvailable();

class TLaunchView : public QWidget {
 public:
  // `preferOpenGL` false always paints with QPainter (tests, benchmarks).
  explicit TLaunchView(QWidget* parent = nullptr, bool preferOpenGL = true);
  ~TLaunchView() override;

  void SetScene(const TScene* scene);
  // Schedules a repaint of the current scene.
  void Redraw();
  bool UsesOpenGL() const { return FGL != nullptr || FImage != nullptr; }
  // The picture as shown (the OpenGL frame buffer, or a painter rendering).
  QImage Grab();
  // Pictures drawn so far by either renderer (for the show's frame rate).
  int64_t FramesDrawn() const;
  // Of them, drawn coarser than the window's own size affords because frames missed their
  // processor budget (only above the normal scale).
  int64_t CoarserFrames() const { return FCoarser; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FallBack();
  // With FImage: the scene drawn offscreen and, when that took half the window's pixels each
  // way (a window at twice the scale), doubled to the window's size; else a null picture and
  // FImage's own is to be scaled up.
  const QImage& ScaledUpPicture();

  const TScene* FScene = nullptr;
  TSceneGLWidget* FGL = nullptr;
  // In a window at more than its normal scale OpenGL draws offscreen into a picture the view
  // paints scaled up (instead of FGL).
  std::unique_ptr<TSceneGLImage> FImage;
  TPictureDoubler FDoubler;
  QImage FDoubled;  // FImage's picture at the window's size
  // FImage draws coarser while frames miss their processor budget.
  TFrameBudget FBudget;
  QElapsedTimer FFrameClock;  // since the last frame
  double FFrameCpuMs = 0;     // the process's processor time at the last frame
  int64_t FCoarser = 0;
  TScenePainter FPainter;
  // Frames asked of a shown OpenGL view that had no working context yet.
  int FUnreadyFrames = 0;
  int64_t FPainted = 0;  // by the painter, and by an OpenGL view since replaced
  static constexpr int MaxUnreadyFrames = 30;
};
