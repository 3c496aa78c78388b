// Frames per second of the launch show's renderers at 360 x 640 through a three-stage launch
// with boosters and a payload, and through its busiest seconds (the billow of steam and smoke
// at ignition and liftoff): OpenGL (run it under a virtual X display for software Mesa) and
// the painter fallback. With --shots=FOLDER it instead writes both renderers' pictures at
// ignition, liftoff, dusk, booster separation, fairing separation and payload deploy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <memory>

#include "launch3d/frame_budget.h"
#include "launch3d/launch_scene.h"
#include "launch_bench_scene.h"
#include "launch3d/view/launch_view.h"
#include "launch3d/view/picture_doubler.h"
#include "launch3d/view/scene_gl_widget.h"
#include "launch3d/view/scene_painter.h"

namespace {
constexpr int Width = 360, Height = 640;

void Advance(TLaunchScene3D& scene) {
  if (scene.Sequence().Finished()) scene.Start();
  scene.Update(LaunchBenchFrame);
}

// The busiest seconds of the show: the steam and smoke of ignition and liftoff around the pad
// (from 2 to 8 s, again and again).
constexpr float BillowFrom = 2, BillowTo = 8;
void AdvanceThroughTheBillow(TLaunchScene3D& scene) {
  if (scene.Sequence().Time() >= BillowTo) scene.JumpTo(BillowFrom);
  scene.Update(LaunchBenchFrame);
}

// The launch, at the start of the billow when that is what `advance` plays through.
std::unique_ptr<TLaunchScene3D> SceneFor(void (*advance)(TLaunchScene3D&)) {
  auto scene = ThreeStageLaunch();
  if (advance == AdvanceThroughTheBillow) scene->JumpTo(BillowFrom);
  return scene;
}

void RunOpenGL(benchmark::State& state, void (*advance)(TLaunchScene3D&)) {
  if (!OpenGLAvailable()) {
    state.SkipWithError("no OpenGL context here (run under xvfb-run)");
    return;
  }
  auto scene = SceneFor(advance);
  TSceneGLWidget widget;
  // Run with QT_SCALE_FACTOR=2 for a window at twice the scale: the same picture, four times
  // the pixels (drawn at a lower resolution and scaled up).
  widget.resize(Width, Height);
  widget.SetScene(&scene->Viewport());
  widget.show();
  QApplication::processEvents();
  (void)widget.grabFramebuffer();
  if (!widget.Ready()) {
    state.SkipWithError("the OpenGL renderer could not start");
    return;
  }
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    advance(*scene);
    // Renders the frame and reads it back, so the figure includes the whole frame's work.
    benchmark::DoNotOptimize(widget.grabFramebuffer());
  }
  state.counters["cpu_ms_per_frame"] = (ProcessCpuMs() - cpuBefore) / double(state.iterations());
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LaunchViewOpenGL(benchmark::State& state) { RunOpenGL(state, Advance); }
BENCHMARK(BM_LaunchViewOpenGL)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
void BM_LaunchViewOpenGLBillow(benchmark::State& state) {
  RunOpenGL(state, AdvanceThroughTheBillow);
}
BENCHMARK(BM_LaunchViewOpenGLBillow)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// The view as the window shows it, 360 x 657 (the whole window): each frame drawn, painted and
// flushed to the display as the show's timer asks. At QT_SCALE_FACTOR=2 this is the offscreen
// picture scaled up to the window; at the normal scale the OpenGL widget composed into it.
void RunInWindow(benchmark::State& state, void (*advance)(TLaunchScene3D&)) {
  if (!OpenGLAvailable()) {
    state.SkipWithError("no OpenGL context here (run under xvfb-run)");
    return;
  }
  auto scene = SceneFor(advance);
  TLaunchView view;
  view.resize(Width, 657);
  view.SetScene(&scene->Viewport());
  view.show();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (!view.UsesOpenGL()) {
    state.SkipWithError("the OpenGL renderer could not start");
    return;
  }
  const int64_t framesBefore = view.FramesDrawn();
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    advance(*scene);
    view.Redraw();
    QApplication::processEvents();
  }
  state.counters["cpu_ms_per_frame"] = (ProcessCpuMs() - cpuBefore) / double(state.iterations());
  state.counters["frames_per_iteration"] =
      double(view.FramesDrawn() - framesBefore) / double(state.iterations());
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_LaunchViewInWindow(benchmark::State& state) { RunInWindow(state, Advance); }
BENCHMARK(BM_LaunchViewInWindow)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
void BM_LaunchViewInWindowBillow(benchmark::State& state) {
  RunInWindow(state, AdvanceThroughTheBillow);
}
BENCHMARK(BM_LaunchViewInWindowBillow)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void RunPainter(benchmark::State& state, void (*advance)(TLaunchScene3D&)) {
  auto scene = SceneFor(advance);
  TScenePainter painter;
  QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    advance(*scene);
    QPainter p(&image);
    painter.Paint(p, scene->Viewport(), Width, Height);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_LaunchViewPainter(benchmark::State& state) { RunPainter(state, Advance); }
BENCHMARK(BM_LaunchViewPainter)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
void BM_LaunchViewPainterBillow(benchmark::State& state) {
  RunPainter(state, AdvanceThroughTheBillow);
}
BENCHMARK(BM_LaunchViewPainterBillow)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// Scaling the OpenGL picture up to a window at twice the scale (720 x 1314 device pixels): Qt's
// smooth scaling, as the view painted it before, against doubling it by the fixed filter.
constexpr int HalfWidth = 360, HalfHeight = 657;
// Before: read back in the window's byte order (RGB32); now in OpenGL's own (RGBX8888).
QImage TestPicture(QImage::Format format) {
  QImage picture(HalfWidth, HalfHeight, format);
  for (int y = 0; y < HalfHeight; ++y)
    for (int x = 0; x < HalfWidth; ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  return picture;
}

void BM_ScaleUpSmoothly(benchmark::State& state) {
  const QImage picture = TestPicture(QImage::Format_RGB32);
  QImage window(2 * HalfWidth, 2 * HalfHeight, QImage::Format_RGB32);
  window.setDevicePixelRatio(2);
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    QPainter painter(&window);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(0, HalfHeight);
    painter.scale(1, -1);
    painter.drawImage(QRectF(0, 0, HalfWidth, HalfHeight), picture);
    benchmark::DoNotOptimize(window.constBits());
  }
  state.counters["cpu_ms_per_frame"] = (ProcessCpuMs() - cpuBefore) / double(state.iterations());
}
BENCHMARK(BM_ScaleUpSmoothly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScaleUpByDoubling(benchmark::State& state) {
  const QImage picture = TestPicture(QImage::Format_RGBX8888);
  QImage doubled(2 * HalfWidth, 2 * HalfHeight, QImage::Format_RGB32);
  doubled.setDevicePixelRatio(2);
  QImage window(2 * HalfWidth, 2 * HalfHeight, QImage::Format_RGB32);
  window.setDevicePixelRatio(2);
  TPictureDoubler doubler;
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    doubler.Double(picture.constBits(), HalfWidth, HalfHeight, picture.bytesPerLine(), true,
                   reinterpret_cast<uint32_t*>(doubled.bits()), doubled.bytesPerLine() / 4);
    QPainter painter(&window);
    painter.drawImage(QPointF(0, 0), doubled);
    benchmark::DoNotOptimize(window.constBits());
  }
  state.counters["cpu_ms_per_frame"] = (ProcessCpuMs() - cpuBefore) / double(state.iterations());
}
BENCHMARK(BM_ScaleUpByDoubling)->Unit(benchmark::kMillisecond)->UseRealTime();

int WriteShots(const QString& folder) {
  QDir().mkpath(folder);
  auto scene = ThreeStageLaunch();
  const TLaunchSequence& sequence = scene->Sequence();
  std::unique_ptr<TSceneGLWidget> widget;
  if (OpenGLAvailable()) {
    widget = std::make_unique<TSceneGLWidget>();
    widget->resize(Width, Height);
    widget->SetScene(&scene->Viewport());
    widget->show();
    QApplication::processEvents();
  }
  TScenePainter painter;
  struct TMoment {
    const char* Name;
    float Time;
  } moments[] = {
      {"1_ignition", 1.0f},
      {"2_liftoff", 5.0f},
      {"3_dusk", 26.0f},  // half way into the dark: sky and ground fade together
      {"4_booster_separation", sequence.FirstSepTime() + 1.0f},
      {"5_fairing_separation", sequence.FairingTime() + 0.8f},
      {"6_payload_deploy", sequence.FairingTime() + 4.0f},
  };
  constexpr int Moments = int(sizeof moments / sizeof moments[0]);
  // One sheet of all moments, OpenGL above and the painter below, for a quick look.
  QImage sheet(Width * Moments, Height * 2, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  QPainter sheetPainter(&sheet);
  int column = 0;
  for (const TMoment& moment : moments) {
    // Frame by frame, as the show plays, so the camera follows as it does on screen.
    while (sequence.Time() < moment.Time && !sequence.Finished()) scene->Update(LaunchBenchFrame);
    const QImage painted = painter.Render(scene->Viewport(), Width, Height);
    painted.save(folder + "/painter_" + moment.Name + ".png");
    sheetPainter.drawImage(column * Width, Height, painted);
    if (widget) {
      const QImage frame = widget->grabFramebuffer();
      frame.save(folder + "/gl_" + moment.Name + ".png");
      sheetPainter.drawImage(column * Width, 0, frame);
    }
    ++column;
  }
  sheetPainter.end();
  sheet.scaled(sheet.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .save(folder + "/sheet.png");
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--shots=", 8) == 0) return WriteShots(QString::fromUtf8(argv[i] + 8));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
