// Both renderers draw the rocket where the camera puts it: a frame with the rocket and one
// without differ exactly around the rocket's projected outline. The OpenGL case runs under a
// virtual X display and skips where no context can be made; the painter runs anywhere.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "launch3d/launch_scene.h"
#include "launch3d/scene_draw_list.h"
#include "launch3d/view/launch_view.h"
#include "launch3d/view/scene_gl_widget.h"
#include "launch3d/view/scene_painter.h"

namespace {
constexpr int Width = 360, Height = 640;

struct TBox {
  int Left = Width, Top = Height, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left; }
};

// The pixels that differ between two pictures of the same size.
TBox Difference(const QImage& a, const QImage& b) {
  TBox box;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col)
      if (x.pixel(col, row) != y.pixel(col, row)) {
        box.Left = std::min(box.Left, col);
        box.Right = std::max(box.Right, col);
        box.Top = std::min(box.Top, row);
        box.Bottom = std::max(box.Bottom, row);
      }
  return box;
}

class TRocketPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "launch_view_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }

  void SetUp() override {
    Scene.SetSpec(TRocketVisualSpec::TestRocket());
    Scene.AutoFrameCamera();
    Scene.Start();
    Scene.Update(0.5f);  // ignition: the rocket still stands on the pad
  }

  // Renders with and without the rocket, and checks the difference against the projection of
  // the rocket's axis from its base to its tip.
  void CheckRocketPixels(const std::function<QImage()>& render) {
    TSceneNode* rocket = Scene.Rocket().Root;
    ASSERT_NE(rocket, nullptr);
    const QImage with = render();
    rocket->Visible = false;
    const QImage without = render();
    rocket->Visible = true;
    ASSERT_EQ(with.size(), QSize(Width, Height));
    ASSERT_EQ(without.size(), QSize(Width, Height));

    const TCamera& camera = Scene.Viewport().Camera;
    const TVec3 base = ProjectToScreen(camera, rocket->LocalToWorld({0, 0, 0}), Width, Height);
    const TVec3 tip =
        ProjectToScreen(camera, rocket->LocalToWorld({0, Scene.TotalHeight(), 0}), Width, Height);
    ASSERT_GT(base.Z, 0);
    ASSERT_GT(tip.Z, 0);
    const TBox box = Difference(with, without);
    ASSERT_FALSE(box.Empty()) << "the rocket left no pixels";
    // The rocket spans its projected height (flames and the pad's shade may reach a little
    // further) and stands over its axis.
    const float tolerance = 0.08f * Height;
    EXPECT_NEAR(box.Top, std::min(base.Y, tip.Y), tolerance);
    EXPECT_NEAR(box.Bottom, std::max(base.Y, tip.Y), tolerance);
    EXPECT_LE(box.Left, std::min(base.X, tip.X) + 2);
    EXPECT_GE(box.Right, std::max(base.X, tip.X) - 2);
    EXPECT_LT(box.Right - box.Left, Width / 2) << "the difference is not the rocket alone";
    // The middle of the axis is the rocket's own colour, not the sky's.
    const int midX = int((base.X + tip.X) / 2), midY = int((base.Y + tip.Y) / 2);
    EXPECT_NE(with.pixel(midX, midY), without.pixel(midX, midY));
  }

  TLaunchScene3D Scene;
};

TEST_F(TRocketPicture, PainterDrawsTheRocketWhereTheCameraPutsIt) {
  TScenePainter painter;
  CheckRocketPixels([&] { return painter.Render(Scene.Viewport(), Width, Height); });
}

TEST_F(TRocketPicture, PainterFillsTheSkyColourPalingTowardTheHorizon) {
  TScenePainter painter;
  TScene& viewport = Scene.Viewport();
  const QColor base = QColor::fromRgba(viewport.Background), horizon = QColor::fromRgba(viewport.Haze.Horizon);
  const QImage picture = painter.Render(viewport, Width, Height);
  // High up the sky's own colour, a little paler: every channel between it and the horizon's.
  const QColor top = picture.pixelColor(Width / 2, 2);
  for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
    EXPECT_GE((top.*channel)(), std::min((base.*channel)(), (horizon.*channel)()));
    EXPECT_LE((top.*channel)(), std::max((base.*channel)(), (horizon.*channel)()));
  }
  // Without the gradient the sky is its colour alone.
  const THaze haze = viewport.Haze;
  viewport.Haze.SkyBand = 0;
  const QImage plain = painter.Render(viewport, Width, Height);
  viewport.Haze = haze;
  EXPECT_EQ(plain.pixel(Width / 2, 2), base.rgb());
  EXPECT_NE(picture.pixel(Width / 2, 2), plain.pixel(Width / 2, 2));
}

TEST_F(TRocketPicture, ViewFallsBackToThePainterWithoutOpenGL) {
  if (OpenGLAvailable()) GTEST_SKIP() << "this platform has OpenGL";
  TLaunchView view;
  view.resize(Width, Height);
  view.SetScene(&Scene.Viewport());
  view.show();
  QApplication::processEvents();
  EXPECT_FALSE(view.UsesOpenGL());
  CheckRocketPixels([&] { return view.Grab(); });
}

TEST_F(TRocketPicture, OpenGLDrawsTheRocketWhereTheCameraPutsIt) {
  if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL context can be made here";
  TSceneGLWidget widget;
  widget.resize(Width, Height);
  widget.SetScene(&Scene.Viewport());
  widget.show();
  QApplication::processEvents();
  const QImage first = widget.grabFramebuffer();
  if (!widget.Ready()) GTEST_SKIP() << "the OpenGL renderer could not start here";
  ASSERT_FALSE(widget.Failed());
  ASSERT_FALSE(first.isNull());
  CheckRocketPixels([&] { return widget.grabFramebuffer(); });
}

// In a window at twice the scale (ctest runs this under QT_SCALE_FACTOR=2) the view draws the
// scene offscreen at half the pixels each way and doubles it itself; the OpenGL widget scales
// the same picture up on the GPU. Both agree but for rounding, the right way up and in the
// right colours.
TEST_F(TRocketPicture, ViewAtTwiceTheScaleShowsTheOpenGLPictureDoubled) {
  if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL context can be made here";
  if (qApp->devicePixelRatio() != 2) GTEST_SKIP() << "needs a window at twice the scale";
  TLaunchView view;
  view.resize(Width, Height);
  view.SetScene(&Scene.Viewport());
  view.show();
  QApplication::processEvents();
  ASSERT_TRUE(view.UsesOpenGL());
  const QImage shown = view.Grab().convertToFormat(QImage::Format_RGB32);
  TSceneGLWidget widget;
  widget.resize(Width, Height);
  widget.SetScene(&Scene.Viewport());
  widget.show();
  QApplication::processEvents();
  const QImage scaledOnTheGpu = widget.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  if (!widget.Ready()) GTEST_SKIP() << "the OpenGL renderer could not start here";
  ASSERT_EQ(shown.size(), QSize(2 * Width, 2 * Height));
  ASSERT_EQ(scaledOnTheGpu.size(), shown.size());
  int most = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb a = shown.pixel(x, y), b = scaledOnTheGpu.pixel(x, y);
      most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                       std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(most, 2);
}
}  // namespace

TEST(TSceneGLWidgetSize, APictureOfMorePixelsThanTheFrameAffordsIsDrawnSmallerAndScaledUp) {
  struct TCase {
    QSize Device;
    bool Lowered;
    QSize Internal;  // when it is known exactly: half each way at twice the scale
  } cases[] = {{{360, 640}, false, {360, 640}}, {{360, 657}, false, {360, 657}},
               {{720, 1280}, true, {360, 640}}, {{720, 1314}, true, {360, 657}},
               {{721, 1314}, true, {}},         {{1080, 1971}, true, {}},
               // At one and a half or one and three quarters the scale half would be too coarse.
               {{540, 986}, true, {}},          {{630, 1150}, true, {}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Device.width() << " x " << c.Device.height());
    const QSize internal = TSceneGLWidget::InternalSize(c.Device);
    EXPECT_EQ(internal != c.Device, c.Lowered);
    if (c.Internal.isValid()) {
      EXPECT_EQ(internal, c.Internal);
    }
    EXPECT_LE(internal.width() * internal.height(),
              std::max(TSceneGLWidget::PixelBudget, c.Device.width() * c.Device.height()));
    // Never below the picture at the normal scale, and the same shape.
    EXPECT_GE(internal.width(), 360);
    EXPECT_NEAR(double(internal.width()) / internal.height(),
                double(c.Device.width()) / c.Device.height(), 0.01);
  }
}
