// Choosing between the OpenGL and the painter renderer, and switching when OpenGL fails late.
#include "launch3d/view/launch_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <optional>

#include "launch3d/view/scene_gl_image.h"
#include "launch3d/view/scene_gl_widget.h"

bool OpenGLAvailable() {
  static std::optional<bool> available;
  if (available) return *available;
  // The answer is set to no before probing, so each early return below leaves a cached no and
  // later calls don't probe again.
  available = false;
  const QString platform = QGuiApplication::platformName();
  // These platforms draw into plain memory; their OpenGL, when any, is not worth the risk.
  if (platform == "offscreen" || platform == "minimal" || platform == "vnc") return false;
  QOpenGLContext context;
  if (!context.create() || !context.isValid()) return false;
  // A context needs a surface to be made current, so the probe uses an offscreen one in the
  // context's own format.
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
  context.doneCurrent();
  available = true;
  return true;
}

TLaunchView::TLaunchView(QWidget* parent, bool preferOpenGL) : QWidget(parent) {
  setObjectName("Viewport3D1");
  // Qt doesn't clear the background first, so paintEvent has to fill the whole widget, even
  // without a scene.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // At a ratio of 2 FImage draws offscreen, at 1 the child widget FGL draws. If FImage isn't
  // ready, both stay null and FPainter draws.
  if (preferOpenGL && OpenGLAvailable() && (qApp->devicePixelRatio() > 1)) {
    FImage = std::make_unique<TSceneGLImage>();
    if (!FImage->Ready()) FImage.reset();
  } else if (preferOpenGL && OpenGLAvailable()) {
    FGL = new TSceneGLWidget(this);
    FGL->setGeometry(rect());
    FGL->SetOnFailure([this] { FallBack(); });
  }
}

// Defaulted here, where TSceneGLImage is a complete type, as the unique_ptr's deleter needs; the
// header only declares it.
TLaunchView::~TLaunchView() = default;

// Only the pointer is kept, so the scene must stay alive until another one is set.
void TLaunchView::SetScene(const TScene* scene) {
  FScene = scene;
  if (FGL) FGL->SetScene(scene);
  Redraw();
}

void TLaunchView::Redraw() {
  if (FGL && FGL->isVisible()) {
    // A shown OpenGL view whose context never came up (the driver refused it after the first
    // check) or whose shaders failed hands over to the painter.
    FUnreadyFrames = FGL->isValid() && !FGL->Failed() ? 0 : FUnreadyFrames + 1;
    // A working frame sets the count back to 0, so it takes 31 unready requests in a row to give
    // up. FallBack clears FGL, hence the second test below.
    if (FGL->Failed() || FUnreadyFrames > MaxUnreadyFrames) FallBack();
  }
  if (FGL)
    FGL->update();
  else
    update();
}

int64_t TLaunchView::FramesDrawn() const {
  return FPainted + (FGL ? FGL->FramesDrawn() : 0);
}

void TLaunchView::FallBack() {
  FImage.reset();
  if (!FGL) return;
  // Taken over before FGL goes, so that FramesDrawn doesn't drop at the switch.
  FPainted += FGL->FramesDrawn();
  FGL->hide();
  // Deleted later because this can run from the callback that FGL itself scheduled.
  FGL->deleteLater();
  FGL = nullptr;
  update();
}

QImage TLaunchView::Grab() {
  if (FImage && FScene) {
    const QImage& doubled = ScaledUpPicture();
    if (FImage->Ready()) {
      // The doubled picture already runs top down; the other is still in OpenGL's row order and is
      // mirrored before it is scaled to device pixels.
      QImage shown = !doubled.isNull() ? doubled.copy()
                                       : FImage->Picture()
                                             .mirrored()
                                             .scaled(size() * devicePixelRatioF(),
                                                     Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation)
                                             .convertToFormat(QImage::Format_RGB32);
      shown.setDevicePixelRatio(1);
      return shown;
    }
    FallBack();
  }
  if (FGL) {
    QImage frame = FGL->grabFramebuffer();
    if (!FGL->Failed() && !frame.isNull()) return frame;
    FallBack();
  }
  if (!FScene) return {};
  return FPainter.Render(*FScene, width(), height());
}

const QImage& TLaunchView::ScaledUpPicture() {
  const qreal ratio = devicePixelRatioF();
  const QSize device = size() * ratio;
  QSize internal = TSceneGLRenderer::InternalSize(device);
  // At least 1 x 1, because Render takes an empty size as a failure.
  if (FBudget.Step() > 0)
    internal = (QSizeF(internal) * FBudget.Scale()).toSize().expandedTo(QSize(1, 1));
  const QImage& picture = FImage->Render(*FScene, internal);
  // Doubling needs exactly half the device size: 800 x 600 fits 1600 x 1200, but a budget scale of
  // 0.8 makes it 640 x 480 and the caller gets a null picture.
  if (!FImage->Ready() || internal * 2 != device) {
    FDoubled = QImage();
    return FDoubled;
  }
  if (FDoubled.size() != device) FDoubled = QImage(device, QImage::Format_RGB32);
  FDoubled.setDevicePixelRatio(ratio);
  FDoubler.Double(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                  /*bottomUp=*/true, reinterpret_cast<uint32_t*>(FDoubled.bits()),
                  FDoubled.bytesPerLine() / 4);
  return FDoubled;
}

void TLaunchView::paintEvent(QPaintEvent*) {
  if (FGL) return;
  QPainter painter(this);
  ++FPainted;
  if (FImage && FScene) {
    // Everything the process did since the last frame is this frame's processor time.
    const double cpuMs = ProcessCpuMs();
    // The first frame has no predecessor and FFrameCpuMs is still 0, so it is reported as
    // following a pause longer than PauseMs.
    const double sinceMs = FFrameClock.isValid() ? double(FFrameClock.nsecsElapsed()) / 1e6
                                                 : TFrameBudget::PauseMs + 1;
    FFrameClock.start();
    // This comes before ScaledUpPicture, which reads the step and scale to choose this frame's
    // size.
    FBudget.Frame(cpuMs - FFrameCpuMs, sinceMs);
    FFrameCpuMs = cpuMs;
    if (FBudget.Step() > 0) ++FCoarser;
    const QImage& doubled = ScaledUpPicture();
    if (FImage->Ready()) {
      if (!doubled.isNull()) {
        // Pixel for pixel: nothing left to scale.
        painter.drawImage(QPointF(0, 0), doubled);
        return;
      }
      // OpenGL's rows run from the bottom up.
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      // Maps y to height - y: in a view 600 high, the picture's first row lands at the bottom
      // edge.
      painter.translate(0, height());
      painter.scale(1, -1);
      painter.drawImage(QRectF(0, 0, width(), height()), FImage->Picture());
      return;
    }
    FImage.reset();  // the painter takes over from here
  }
  if (FScene)
    FPainter.Paint(painter, *FScene, width(), height());
  else
    painter.fillRect(rect(), QColor(0x0A, 0x0F, 0x1E));
}

void TLaunchView::resizeEvent(QResizeEvent* event) {
  // No layout manages FGL, so it is kept over the whole view by hand.
  if (FGL) FGL->setGeometry(rect());
  QWidget::resizeEvent(event);
}
