// Frames per second of the launch show's renderers at 360 x 640 through a three-stage launch
// with boosters and a payload: OpenGL (run it under a virtual X display for software Mesa) and
// the painter fallback. With --shots=FOLDER it instead writes both renderers' pictures at
// ignition, liftoff, dusk, booster separation, fairing separation and payload deploy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <memory>

#include "launch3d/launch_scene.h"
#include "launch_bench_scene.h"
#include "launch3d/view/launch_view.h"
#include "launch3d/view/scene_gl_widget.h"
#include "launch3d/view/scene_painter.h"

namespace {
constexpr int Width = 360, Height = 640;

void Advance(TLaunchScene3D& scene) {
  if (scene.Sequence().Finished()) scene.Start();
  scene.Update(LaunchBenchFrame);
}

void BM_LaunchViewOpenGL(benchmark::State& state) {
  if (!OpenGLAvailable()) {
    state.SkipWithError("no OpenGL context here (run under xvfb-run)");
    return;
  }
  auto scene = ThreeStageLaunch();
  TSceneGLWidget widget;
  widget.resize(Width, Height);
  widget.SetScene(&scene->Viewport());
  widget.show();
  QApplication::processEvents();
  (void)widget.grabFramebuffer();
  if (!widget.Ready()) {
    state.SkipWithError("the OpenGL renderer could not start");
    return;
  }
  for (auto _ : state) {
    Advance(*scene);
    // Renders the frame and reads it back, so the figure includes the whole frame's work.
    benchmark::DoNotOptimize(widget.grabFramebuffer());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LaunchViewOpenGL)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void BM_LaunchViewPainter(benchmark::State& state) {
  auto scene = ThreeStageLaunch();
  TScenePainter painter;
  QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    Advance(*scene);
    QPainter p(&image);
    painter.Paint(p, scene->Viewport(), Width, Height);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LaunchViewPainter)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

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
