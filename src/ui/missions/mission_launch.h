// TfrMissionLaunch: the missions screen's fourth page, "Ход миссии". It launches a mission that
// is ready (in the launch viewer), plays each later stage as a telemetry script one line every
// 900 ms, shows mission control's chances and roll against a problem that fired, moves on to the
// next stage and closes a finished, failed or silent mission. Every decision is the engine's; the
// page decides what is visible, drives its timer and shows texts.
#pragma once
#include <QWidget>

#include "ecs/ecs.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TChanceBar;
class TElidedLabel;
class TRollBar;
class TfmMain;

class TfrMissionLaunch : public QWidget {
 public:
  TfrMissionLaunch(TfmMain& main, QWidget* parent = nullptr);

  // The mission shown (the null handle for none); the missions screen sets it before UpdateView.
  void SetMission(TECSEntity mission);
  // The world is going: the script timer and the roll stop, every handle is dropped.
  void WorldReleased();
  TECSEntity Mission() const { return SelectedMission; }
  // Redraws everything from the world; called by the missions screen on every refresh.
  void UpdateView();

  // The timer's tick and the roll's end (public for tests and the benchmark).
  void OnScriptTick();
  void FloatAnimation1Finish();
  bool ScriptRunning() const;
  bool Animating() const;
  TRollBar* Roll() const { return ProgressBar4; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The launch button's follow-up: the 3D show for a launch, the stage's first line otherwise.
  void AfterLaunchClick();
  void AfterFixClick();
  void AppendLine(const std::string& line);
  // A problem was resolved for the mission with this closing line.
  void ShowClosing(TECSEntity mission, const std::string& closing);
  void KeepClosingIfStopped();
  // The refresh after an action of the page: the whole window, then this page (which the
  // missions screen refreshes too when it hosts it).
  void RefreshViews();
  bool LaunchShowing() const;
  bool Live(TECSEntity mission) const;
  // The mission the buttons act on: the one shown, while it belongs to the running game.
  TECSEntity Target() const;

  TfmMain& FMain;
  TECSEntity SelectedMission;
  QPushButton* btWhy = nullptr;  // a lost mission's post-mortem on the programme screen
  // The mission whose lines Memo1 holds.
  TECSEntity FMemoMission;
  // The mission whose roll is animating, and the closing line of the last resolved problem
  // (kept under the log until the mission's next script starts).
  TECSEntity FRollMission;
  std::string FClosing;
  TECSEntity FClosingMission;

  TElidedLabel* Label18;
  TChanceBar* rectChances;
  TRollBar* ProgressBar4;
  QPushButton* btLaunch;
  QPushButton* btFix;
  QPushButton* btNextStage;
  QPushButton* btRemove;
  QWidget* FWaiting;
  QLabel* lbNextStage;
  QProgressBar* pbNextStage;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* MemoEffects;
  QPlainTextEdit* MemoRisk;
  QTimer* ScriptTimer;
};
