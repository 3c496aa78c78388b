// The mission launch page: the flight's state drawn from the engine's view of it, the stage's
// script ticking every 900 ms, mission control's roll animated, and the page's four buttons.
#include "ui/missions/mission_launch.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/actions/mission_flight_actions.h"
#include "mechanics/session/flight_steps.h"
#include "model/components.h"
#include "present/mission_launch_shown.h"
#include "ui/app/main_window.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/chance_bar.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/theme.h"
#include "present/programme_shown.h"
#include "ui/programme/programme_screen.h"

namespace {
constexpr int ScriptInterval = 900;  // ms between two telemetry lines

QString Text(const std::string& text) { return QString::fromStdString(text); }
// The same mission of the same game (a loaded game reuses the ids of the one it replaced).
bool SameMission(TECSEntity a, TECSEntity b) { return a.World == b.World && a == b; }

QPushButton* Button(const QString& caption, const char* name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // The longest caption, "Завершить миссию", fits the 153 of the buttons' place at this size.
  button->setFont(theme::FontOfSize(12));
  return button;
}

QPlainTextEdit* Memo(const char* name) {
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setFont(theme::FontOfSize(13));
  return memo;
}

void SetLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
  QStringList all;
  all.reserve(qsizetype(lines.size()));
  for (const std::string& line : lines) all << Text(line);
  const QString text = all.join('\n');
  if (memo.toPlainText() != text) memo.setPlainText(text);
}
}  // namespace

TfrMissionLaunch::TfrMissionLaunch(TfmMain& main, QWidget* parent) : QWidget(parent), FMain(main) {
  setObjectName("frMissionLaunch");
  // The page's places, as its table gives them (the page, 360 × 441, holds the 421 of the table).
  Label18 = new TElidedLabel(this);
  Label18->setObjectName("Label18");
  Label18->setGeometry(24, 48, 336, 23);
  Label18->setFont(theme::FontOfSize(16, true));

  rectChances = new TChanceBar({"rectChances", "rectFail", "textFail", "rectPartial",
                                "TextPartial", "textSuccess", "rectIdeal", "textIdeal"},
                               this);
  rectChances->setGeometry(24, 94, 313, 50);

  ProgressBar4 = new TRollBar("ProgressBar4", "FloatAnimation1", this);
  ProgressBar4->setGeometry(24, 152, 313, 10);

  // The buttons and the wait for the next stage share one place; never two show at once.
  btLaunch = Button("Запуск", "btLaunch");
  btFix = Button("Исправление", "btFix");
  btNextStage = Button("Перейти к этапу", "btNextStage");
  btRemove = Button("Завершить миссию", "btRemove");
  for (QPushButton* button : {btLaunch, btFix, btNextStage, btRemove}) {
    button->setParent(this);
    button->setGeometry(104, 170, 153, 49);
  }
  // Beside the buttons' place, at the right end of the page's column.
  btWhy = Button("Почему?", "btWhy");
  btWhy->setParent(this);
  btWhy->setGeometry(261, 170, 76, 49);
  btWhy->setToolTip("Разбор: почему миссия потеряна");
  btWhy->hide();
  connect(btWhy, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      const int flight = FlightOfMission(SelectedMission);
      if (flight >= 0) FMain.Programme()->OpenFlight(flight);
    });
  });
  FWaiting = new QWidget(this);
  FWaiting->setGeometry(0, 180, 360, 39);
  lbNextStage = new QLabel(FWaiting);
  lbNextStage->setObjectName("lbNextStage");
  lbNextStage->setAlignment(Qt::AlignCenter);
  lbNextStage->setGeometry(0, 0, 360, 23);
  lbNextStage->setFont(theme::FontOfSize(13));
  pbNextStage = new QProgressBar(FWaiting);
  pbNextStage->setObjectName("pbNextStage");
  pbNextStage->setGeometry(24, 19, 313, 20);
  pbNextStage->setTextVisible(false);

  // The log and the damage list share one place (both show when the link is lost).
  auto* memos = new QWidget(this);
  memos->setGeometry(24, 240, 313, 173);
  auto* memoLayout = new QVBoxLayout(memos);
  memoLayout->setContentsMargins(0, 0, 0, 0);
  memoLayout->setSpacing(8);
  Memo1 = Memo("Memo1");
  MemoEffects = Memo("MemoEffects");
  memoLayout->addWidget(Memo1, 1);
  memoLayout->addWidget(MemoEffects, 1);
  // Launch day: what the flight risks, where the log shows once it flies.
  MemoRisk = Memo("MemoRisk");
  memoLayout->addWidget(MemoRisk, 1);

  ScriptTimer = new QTimer(this);
  ScriptTimer->setObjectName("ScriptTimer");
  ScriptTimer->setInterval(ScriptInterval);
  connect(ScriptTimer, &QTimer::timeout, this, [this] { dialogs::Guarded([this] { OnScriptTick(); }); });

  BindAction(main, btLaunch,
             {[this] { return CanFlyMissionStep(Target()); },
              [this] { return StartMissionStage(Target()); },
              [this] { AfterLaunchClick(); }});
  BindAction(main, btFix,
             {[this] { return CanResolveMissionProblem(Target()); },
              [this] {
                const TMissionLaunchShown view = MissionLaunchShown(Target(), false);
                if (view.FixCertain || !view.Rolled) {
                  std::string closing;
                  TActionResult done = ResolveMissionProblem(Target(), closing);
                  ShowClosing(SelectedMission, closing);
                  return done;
                }
                // The bar fills to the roll while the red part shows the failing range; the
                // outcome is applied when it gets there.
                TActionResult can = CanResolveMissionProblem(Target());
                if (!can) return can;
                FClosing.clear();
                FRollMission = SelectedMission;
                btFix->hide();
                ProgressBar4->Start(view.Roll, [this] { FloatAnimation1Finish(); });
                return can;
              },
              [this] { AfterFixClick(); }});
  BindAction(main, btNextStage,
             {[this] { return CanGoToNextStage(Target()); },
              [this] { return GoToNextStage(Target()); }, [this] { UpdateView(); }});
  BindAction(main, btRemove,
             {[this] { return CanRemoveMission(Target()); },
              [this] { return RemoveMission(Target()); }, [this] { UpdateView(); }});

  for (QWidget* w : std::initializer_list<QWidget*>{rectChances, ProgressBar4, btLaunch, btFix,
                                                    btNextStage, btRemove, FWaiting, Memo1,
                                                    MemoEffects, MemoRisk})
    w->hide();
}

void TfrMissionLaunch::SetMission(TECSEntity mission) {
  const bool other = !SameMission(mission, SelectedMission);
  SelectedMission = mission;
  // Another mission's script does not tick on this one's timer.
  if (other) ScriptTimer->stop();
}

void TfrMissionLaunch::WorldReleased() {
  ScriptTimer->stop();
  ProgressBar4->Stop();
  SelectedMission = FMemoMission = FRollMission = FClosingMission = TECSEntity::Null();
  FClosing.clear();
}

bool TfrMissionLaunch::LaunchShowing() const { return FMain.LaunchShowing(); }

TECSEntity TfrMissionLaunch::Target() const {
  return Live(SelectedMission) ? SelectedMission : TECSEntity::Null();
}

bool TfrMissionLaunch::Live(TECSEntity mission) const {
  // A handle into a game that was since replaced by another is no longer read.
  return FMain.Running() && !mission.IsNull() && mission.World == &FMain.World();
}

bool TfrMissionLaunch::ScriptRunning() const { return ScriptTimer->isActive(); }

bool TfrMissionLaunch::Animating() const { return ProgressBar4->Running(); }

void TfrMissionLaunch::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Coming back to the page: a script left running goes on where it stopped.
  if (FMain.Running()) dialogs::Guarded([this] { UpdateView(); });
}

void TfrMissionLaunch::hideEvent(QHideEvent* event) {
  // Nobody watches the script while the page is away.
  ScriptTimer->stop();
  QWidget::hideEvent(event);
}

void TfrMissionLaunch::UpdateView() {
  // The launch is being shown: the page waits for it.
  if (LaunchShowing()) {
    ScriptTimer->stop();
    return;
  }
  const bool animating = Animating() && FRollMission == SelectedMission;
  const TMissionLaunchShown v =
      Live(SelectedMission) ? MissionLaunchShown(SelectedMission, animating)
                            : TMissionLaunchShown{};
  if (!v.Shown) {
    // Nothing launched to show (the mission was removed, or is still being prepared).
    ScriptTimer->stop();
    for (QWidget* w : std::initializer_list<QWidget*>{Label18, rectChances, ProgressBar4,
                                                      btLaunch, btFix, btNextStage, btRemove,
                                                      btWhy, FWaiting, Memo1, MemoEffects, MemoRisk})
      w->hide();
    return;
  }
  Label18->show();
  Label18->SetText(Text(v.Caption));
  btLaunch->setText(Text(v.LaunchCaption));

  rectChances->SetChances(v.FailChance);
  rectChances->setVisible(v.ChancesVisible);
  ProgressBar4->setVisible(v.RollVisible || animating);
  if (v.RollVisible && !animating) ProgressBar4->setValue(0);

  btLaunch->setVisible(v.LaunchVisible);
  btFix->setVisible(v.FixVisible);
  btFix->setText(Text(v.FixCaption));
  btNextStage->setVisible(v.NextStageVisible);
  FWaiting->setVisible(v.WaitVisible);
  if (v.WaitVisible) {
    lbNextStage->setText(Text(v.WaitText));
    ShowBarValue(*pbNextStage, v.WaitValue, v.WaitMaximum, "До следующего этапа");
  }
  btRemove->setVisible(v.RemoveVisible);
  TMissionStatus status{};
  btWhy->setVisible(SelectedMission.TryGet(status) && status == TMissionStatus::Failed &&
                    FlightOfMission(SelectedMission) >= 0);

  if (v.ScriptTicks && isVisible()) {
    if (!ScriptTimer->isActive()) ScriptTimer->start();
  } else {
    ScriptTimer->stop();
  }

  const bool sameMemo = SameMission(FMemoMission, SelectedMission);
  Memo1->setVisible(v.MemoVisible);
  if (v.MemoRebuilt) {
    const bool closing = !FClosing.empty() && SameMission(FClosingMission, SelectedMission) &&
                         std::find(v.Log.begin(), v.Log.end(), FClosing) == v.Log.end();
    if (closing) {
      std::vector<std::string> lines = v.Log;
      lines.push_back(FClosing);
      SetLines(*Memo1, lines);
    } else {
      SetLines(*Memo1, v.Log);
    }
  } else if (v.Script && !sameMemo) {
    // A script running without this memo (a loaded game, another mission): what it has shown.
    SetLines(*Memo1, v.ScriptSoFar);
  }
  if (v.MemoVisible) {
    FMemoMission = SelectedMission;
  }
  MemoEffects->setVisible(v.EffectsVisible);
  if (v.EffectsVisible) SetLines(*MemoEffects, v.Effects);
  MemoRisk->setVisible(v.RiskVisible);
  if (v.RiskVisible) SetLines(*MemoRisk, v.Risk);
  UpdateActionBindings(*this);
}

void TfrMissionLaunch::AfterLaunchClick() {
  TMissionStatus status{};
  if (Target().IsNull() || !SelectedMission.TryGet(status)) return;
  if (status == TMissionStatus::Launch) {
    FMain.ShowLaunch3D(SelectedMission);
    return;
  }
  Memo1->clear();
  Memo1->show();
  FClosing.clear();
  FMemoMission = SelectedMission;
  btLaunch->hide();
  ScriptTimer->start();
  OnScriptTick();
}

void TfrMissionLaunch::AfterFixClick() {
  UpdateView();
  // Rebuilt from the log, the memo already ends with the closing line; else it is added.
  AppendLine(FClosing);
  KeepClosingIfStopped();
}

void TfrMissionLaunch::KeepClosingIfStopped() {
  // While the script goes on the memo only grows, and keeps the line by itself; the line stays
  // under a rebuilt log only where the problem stopped the flight.
  if (Live(FClosingMission) && FClosingMission.Has<TScript>()) FClosing.clear();
}

void TfrMissionLaunch::ShowClosing(TECSEntity mission, const std::string& closing) {
  FClosing = closing;
  FClosingMission = mission;
}

void TfrMissionLaunch::AppendLine(const std::string& line) {
  if (line.empty()) return;
  const QString text = Text(line);
  // A closing line the log already ends with is not repeated.
  if (Memo1->document()->lastBlock().text() == text) return;
  Memo1->appendPlainText(text);
  Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

void TfrMissionLaunch::RefreshViews() {
  FMain.UpdateAllViews();
  UpdateView();
}

void TfrMissionLaunch::OnScriptTick() {
  const TECSEntity mission = SelectedMission;
  if (LaunchShowing() || !Live(mission) || !mission.Has<TScript>() ||
      mission.Has<TMissionPendingProblem>() || mission.Has<TProblemRollResult>()) {
    ScriptTimer->stop();
    return;
  }
  const TStageLine step = NextStageLine(mission);
  if (!step.Line.empty()) {
    AppendLine(step.Line);
    if (!step.Problem.fired) return;
    AppendLine(step.Problem.text);
  }
  // A problem waits for mission control, or the script ran out and the stage ended (its result
  // replaces whatever closed an earlier problem).
  if (step.Finished) FClosing.clear();
  ScriptTimer->stop();
  RefreshViews();
}

void TfrMissionLaunch::FloatAnimation1Finish() {
  const TECSEntity mission = FRollMission;
  FRollMission = TECSEntity::Null();
  std::string closing;
  if (!Live(mission) || !ResolveMissionProblem(mission, closing)) return;
  ShowClosing(mission, closing);
  ProgressBar4->hide();
  RefreshViews();
  if (mission == SelectedMission) AppendLine(closing);
  KeepClosingIfStopped();
}
