// TfrLaunch3D: the full-window frame over the main window that plays a mission's launch in 3D,
// stops at each checkpoint of the timeline for in-flight problems, shows a fired problem with
// mission control's chances and an animated roll, and hands the launch's end back to the game.
// A debug variant flies a rocket made from engine counts without a mission.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ecs/ecs.h"
#include "launch3d/launch_scene.h"
#include "mechanics/session/launch_problem_show.h"

class QLabel;
class QPlainTextEdit;
class QPropertyAnimation;
class QPushButton;
class QTimer;
class TChanceBar;
class TLaunchView;
class TRollBar;
class TWindowRefresh;

// The debug launch command: up to four engine counts (1..8) and whether problems are forced.
struct TDebugLaunch {
  std::vector<int32_t> Counts;
  bool ForceProblems = false;
};
// Reads the debug edit text ("F4,2,1"); nothing when no count remains.
std::optional<TDebugLaunch> ParseDebugLaunch(const QString& text);

// The phase's caption.
QString LaunchPhaseCaption(TLaunchPhase phase);

class TfrLaunch3D : public QWidget {
 public:
  // `preferOpenGL` false paints with QPainter even where OpenGL works.
  // `window` is refreshed when the show closes.
  TfrLaunch3D(TWindowRefresh& window, QWidget* parent, bool preferOpenGL = true);
  ~TfrLaunch3D() override;

  void ShowLaunch(TECSEntity mission);
  void ShowDebugLaunch(const std::vector<int32_t>& counts, bool forceProblems);
  void HideLaunch();
  // The world the show plays on is about to be replaced or dropped: the show stops where it is,
  // hidden, without reading the world, telling the game or refreshing the window.
  void Abandon();
  bool Active() const { return FActive; }

  // Handlers of the timer, the buttons and the roll animation.
  void LaunchTimerTimer();
  void FixButtonClick();
  void RollFinish();
  void SkipButtonClick();
  // The speed control beside the skip button: 1x, 2x, 4x and round again. The show's time,
  // its checkpoints and mission control's roll run at the pace, kept from launch to launch.
  void SpeedButtonClick();
  int32_t Pace() const { return FPace; }
  // The pace of a viewer made again (a window rebuilt at a new size): 1, 2 or 4.
  void SetPace(int32_t pace);

  // What the show is at, for tests and the benchmark.
  TLaunchScene3D* Scene() const { return FScene.get(); }
  TLaunchView* View() const { return FView; }
  const std::vector<TLaunchCheckpoint>& Checkpoints() const { return FCheckpoints; }
  int32_t NextCheckpoint() const { return FNext; }
  bool Paused() const { return FPaused; }
  bool Resolving() const { return FResolving; }
  bool FastForward() const { return FFastForward; }
  QPropertyAnimation* RollAnimation() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Begin();
  int32_t FailChanceShown() const;
  void OnCheckpoint();
  void ShowProblem(const QString& text);
  void UpdateChances();
  void ResolveProblem();
  // The show reached its end or the mission was lost: the game is told, the frame closes.
  void EndShow();
  void UpdatePhaseLabel();
  void SetBottomHeight(int height);
  void FitToParent();
  void Relayout();

  TWindowRefresh& FWindow;
  std::unique_ptr<TLaunchScene3D> FScene;
  QElapsedTimer FWatch;
  int64_t FLastTicks = 0;
  // The problem flow of the launch being shown (a mission's or a debug launch).
  std::optional<TLaunchProblemShow> FShow;
  std::vector<TLaunchCheckpoint> FCheckpoints;
  int32_t FNext = 0;
  bool FPaused = false, FResolving = false, FFastForward = false, FActive = false;
  int32_t FPace = 1;
  // For ZELVORA_LAUNCH_FPS: where the show's frames and processor time stood at its start.
  int64_t FShowStartNs = 0, FShowStartFrames = 0, FShowStartCoarse = 0;
  double FShowStartCpuMs = 0;

  TLaunchView* FView;
  QWidget* FBottomStack;
  QWidget* FProblemArea;
  QPlainTextEdit* FProblemMemo;
  TChanceBar* FChances;
  TRollBar* FProgress;
  QPushButton* FFixButton;
  QLabel* FPhaseLabel;
  QPushButton* FSkipButton;
  QPushButton* FSpeedButton;
  QTimer* FLaunchTimer;
};
