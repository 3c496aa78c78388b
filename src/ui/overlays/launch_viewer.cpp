// The launch viewer: timer-driven show, checkpoints and problems through the game's step-wise
// launch, the problem box with its chances and roll, and the debug launch.
#include "ui/overlays/launch_viewer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "launch3d/frame_budget.h"
#include "launch3d/rocket_mission_spec.h"
#include "launch3d/view/launch_view.h"
#include "model/components.h"
#include "ui/app/settings.h"
#include "ui/widgets/dialogs.h"
#include "ui/screen/window_refresh.h"
#include "ui/widgets/chance_bar.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/window_cover.h"

namespace {
// The bar alone is the 40-pixel phase label over the 52-pixel buttons, 92 in all. With a problem
// the 230-pixel problem area is added on top: 230 + 92 = 322. A change to any of those heights in
// the constructor has to be carried over here.
constexpr int BottomHeight = 92;
constexpr int BottomHeightWithProblem = 322;
// Caps the real time one tick may count, before the pace is applied. After a stall of a second the
// show moves on by 0.05 s, or 0.2 s at 4×, instead of leaping ahead.
constexpr double MaxFrameStep = 0.05;  // seconds
// Show time added per tick while skipping. It replaces the measured time and ignores the pace, so
// 1× and 4× skip equally fast.
constexpr float FastForwardStep = 0.5f;
constexpr int RollMilliseconds = 2000;
constexpr int SpeedButtonWidth = 64, SpeedButtonGap = 8;

QString PaceCaption(int32_t pace) { return QString("%1×").arg(pace); }

// The style is tied to the object name through the "#name" selector, so it does not spill over to
// the labels and buttons placed inside the panel.
QWidget* Panel(const char* name, const QString& style) {
  auto* panel = new QWidget;
  panel->setObjectName(name);
  panel->setAttribute(Qt::WA_StyledBackground);
  panel->setStyleSheet(QString("#%1 { %2 }").arg(name, style));
  return panel;
}
}  // namespace

// "F4,2,1" gives forced problems and the counts 4, 2, 1. Pieces that are not numbers are dropped
// and the rest are pulled into 1..8, so "12,x,0" gives 8 and 1. Anything after the fourth count is
// ignored, and an "F" with no count after it gives nothing.
std::optional<TDebugLaunch> ParseDebugLaunch(const QString& text) {
  TDebugLaunch launch;
  QString rest = text.trimmed();
  if (rest.startsWith('F') || rest.startsWith('f')) {
    launch.ForceProblems = true;
    rest = rest.mid(1).trimmed();
  }
  static const QRegularExpression separators("[,; \\t]");
  for (const QString& part : rest.split(separators, Qt::SkipEmptyParts)) {
    bool ok = false;
    const qlonglong value = part.toLongLong(&ok);
    if (!ok) continue;
    // Clamped while still 64-bit, so narrowing cannot wrap a large number into a valid-looking
    // count. A number too long even for 64 bits fails to parse and is skipped above, not turned
    // into 8.
    launch.Counts.push_back(int32_t(std::clamp<qlonglong>(value, 1, 8)));
    if (launch.Counts.size() == 4) break;
  }
  if (launch.Counts.empty()) return std::nullopt;
  return launch;
}

QString LaunchPhaseCaption(TLaunchPhase phase) {
  switch (phase) {
    case TLaunchPhase::lpIdle: return "Предстартовая подготовка";
    case TLaunchPhase::lpIgnition: return "Зажигание";
    case TLaunchPhase::lpLiftoff: return "Подъём";
    case TLaunchPhase::lpAscent: return "Выведение";
    case TLaunchPhase::lpStaging: return "Разделение ступеней";
    case TLaunchPhase::lpFairing: return "Сброс обтекателя";
    case TLaunchPhase::lpComplete: return "Выведение завершено";
  }
  return {};
}

TfrLaunch3D::TfrLaunch3D(TWindowRefresh& window, QWidget* parent, bool preferOpenGL)
    : QWidget(parent), FWindow(window) {
  setObjectName("frLaunch3D1");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet("#frLaunch3D1 { background: #0A0F1E; }");
  hide();
  FWatch.start();

  // Created before the bottom stack: later siblings lie on top, which keeps the controls above the
  // 3D picture that fills the whole frame.
  FView = new TLaunchView(this, preferOpenGL);

  FBottomStack = Panel("BottomStack", "background: transparent;");
  FBottomStack->setParent(this);
  auto* stack = new QVBoxLayout(FBottomStack);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);

  FProblemArea = Panel("ProblemArea", "background: rgba(20, 24, 36, 230);");
  FProblemArea->setFixedHeight(230);
  auto* problem = new QVBoxLayout(FProblemArea);
  problem->setContentsMargins(12, 8, 12, 4);
  problem->setSpacing(6);
  FProblemMemo = new QPlainTextEdit;
  FProblemMemo->setObjectName("ProblemMemo");
  FProblemMemo->setReadOnly(true);
  FProblemMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  FProblemMemo->setFixedHeight(120);
  problem->addWidget(FProblemMemo);

  FChances = new TChanceBar({"RectChances", "RectFail", "TextFail", {}, {}, {}, "RectIdeal",
                             "TextIdeal"});
  FChances->setFixedHeight(34);
  problem->addWidget(FChances);

  FProgress = new TRollBar("Progress", "Roll");
  FProgress->setFixedHeight(12);
  FProgress->hide();
  problem->addWidget(FProgress);

  FFixButton = new QPushButton("Устранить");
  FFixButton->setObjectName("FixButton");
  FFixButton->setFixedSize(160, 48);
  problem->addWidget(FFixButton, 0, Qt::AlignHCenter);
  problem->addStretch(1);
  FProblemArea->hide();
  stack->addWidget(FProblemArea);

  auto* controlBar = Panel("ControlBar", "background: rgba(0, 0, 0, 128);");
  controlBar->setFixedHeight(BottomHeight);
  auto* control = new QVBoxLayout(controlBar);
  control->setContentsMargins(0, 0, 0, 0);
  control->setSpacing(0);
  FPhaseLabel = new QLabel;
  FPhaseLabel->setObjectName("PhaseLabel");
  FPhaseLabel->setAlignment(Qt::AlignCenter);
  FPhaseLabel->setFixedHeight(40);
  FPhaseLabel->setFont(theme::FontOfSize(15, true));
  theme::SetTextColour(*FPhaseLabel, Qt::white);
  control->addWidget(FPhaseLabel);
  FSkipButton = new QPushButton("Пропустить");
  FSkipButton->setObjectName("SkipButton");
  FSkipButton->setFixedSize(160, 52);
  FSpeedButton = new QPushButton(PaceCaption(FPace));
  FSpeedButton->setObjectName("SpeedButton");
  FSpeedButton->setToolTip("Скорость показа: 1×, 2× или 4×");
  FSpeedButton->setFixedSize(SpeedButtonWidth, 52);
  // The skip button stays in the middle; the speed control stands to its right.
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(SpeedButtonGap);
  buttons->addStretch(1);
  buttons->addSpacing(SpeedButtonWidth + SpeedButtonGap);  // no gap is kept beside a spacing
  buttons->addWidget(FSkipButton);
  buttons->addWidget(FSpeedButton);
  buttons->addStretch(1);
  control->addLayout(buttons);
  stack->addWidget(controlBar, 1);

  FLaunchTimer = new QTimer(this);
  FLaunchTimer->setObjectName("LaunchTimer");
  // About 60 ticks a second. At normal pace the show advances by measured time, so the interval
  // affects only smoothness; while skipping, each tick is a fixed step, so the interval also sets
  // how fast the skip runs.
  FLaunchTimer->setInterval(16);

  auto guard = [](auto handler) { return [handler] { dialogs::Guarded(handler); }; };
  connect(FLaunchTimer, &QTimer::timeout, this, guard([this] { LaunchTimerTimer(); }));
  connect(FFixButton, &QPushButton::clicked, this, guard([this] { FixButtonClick(); }));
  connect(FSkipButton, &QPushButton::clicked, this, guard([this] { SkipButtonClick(); }));
  connect(FSpeedButton, &QPushButton::clicked, this, guard([this] { SpeedButtonClick(); }));

  // The frame is not in a layout, so it follows its parent's size by watching the parent's resize
  // events.
  if (parent) parent->installEventFilter(this);
  TakeWindowKeyboard(*this);
  SetBottomHeight(BottomHeight);
  FitToParent();
}

// FScene is a member and is destroyed right after this body, while FView is a child widget that
// the QWidget base deletes later. Detaching here covers the time between the two.
TfrLaunch3D::~TfrLaunch3D() {
  // The view draws the scene; it must not outlive it.
  FView->SetScene(nullptr);
}

bool TfrLaunch3D::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) FitToParent();
  return QWidget::eventFilter(watched, event);
}

void TfrLaunch3D::resizeEvent(QResizeEvent* event) {
  Relayout();
  QWidget::resizeEvent(event);
}

void TfrLaunch3D::FitToParent() {
  if (auto* owner = parentWidget()) setGeometry(owner->rect());
}

void TfrLaunch3D::Relayout() {
  FView->setGeometry(rect());
  const int h = FBottomStack->height();
  FBottomStack->setGeometry(0, height() - h, width(), h);
}

// The height is set first because Relayout reads it back from the stack to pin the stack to the
// bottom edge.
void TfrLaunch3D::SetBottomHeight(int height) {
  FBottomStack->resize(width(), height);
  Relayout();
  UpdateChances();
}

// Common start of both kinds of launch. The caller must have set FScene and FShow already: both
// are used without a null check from here on and in the ticks.
void TfrLaunch3D::Begin() {
  FNext = 0;
  FPaused = FResolving = false;
  // A player who does not watch launches sees the show run straight on to its result (a problem
  // still stops it for the player's choice).
  FFastForward = !PlayerSettings().WatchLaunch;
  FActive = true;
  FProgress->Stop();
  FProblemArea->hide();
  FProgress->hide();
  SetBottomHeight(BottomHeight);
  FitToParent();
  show();
  raise();
  FScene->Start();
  FCheckpoints = FScene->Sequence().Checkpoints();
  FView->SetScene(&FScene->Viewport());
  // Taken just before the timer starts, so the time since the last show does not count towards the
  // first tick.
  FLastTicks = FWatch.nsecsElapsed();
  FShowStartNs = FLastTicks;
  FShowStartFrames = FView->FramesDrawn();
  FShowStartCoarse = FView->CoarserFrames();
  FShowStartCpuMs = ProcessCpuMs();
  UpdatePhaseLabel();
  FLaunchTimer->start();
  // The keyboard comes along to the show: Space skips it.
  FSkipButton->setFocus(Qt::PopupFocusReason);
}

void TfrLaunch3D::ShowLaunch(TECSEntity mission) {
  if (!FScene) FScene = std::make_unique<TLaunchScene3D>();
  FScene->SetSpec(VisualSpecForMission(mission));
  FScene->AutoFrameCamera();
  FShow = TLaunchProblemShow::ForMission(mission);
  Begin();
}

void TfrLaunch3D::ShowDebugLaunch(const std::vector<int32_t>& counts, bool forceProblems) {
  if (!FScene) FScene = std::make_unique<TLaunchScene3D>();
  FScene->SetSpec(TRocketVisualSpec::FromEngines(counts));
  FScene->AutoFrameCamera();
  // The debug roll has its own generator: a debug launch leaves the game's sequence alone.
  FShow = TLaunchProblemShow::ForDebug(forceProblems, std::random_device{}());
  Begin();
}

// Closes the frame without calling Finish on the show; EndShow does that first and then comes
// here.
void TfrLaunch3D::HideLaunch() {
  FActive = false;
  FLaunchTimer->stop();
  FProgress->Stop();
  hide();
  FWindow.UpdateAllViews();
}

// FShow is dropped as well, so nothing of the old mission is kept. With FActive false, a late tick
// or button press returns or does nothing.
void TfrLaunch3D::Abandon() {
  FActive = false;
  FPaused = FResolving = FFastForward = false;
  FLaunchTimer->stop();
  FProgress->Stop();
  FShow.reset();
  FProblemArea->hide();
  hide();
}

// One step of the show: advance the scene, handle the checkpoints reached, redraw, and end once
// the last checkpoint is passed. While a problem waits, the timer keeps running but only the
// chances are refreshed.
void TfrLaunch3D::LaunchTimerTimer() {
  if (!FActive) return;
  const int64_t now = FWatch.nsecsElapsed();
  const double dt = std::min(double(now - FLastTicks) / 1e9, MaxFrameStep);
  FLastTicks = now;
  if (FPaused) {
    UpdateChances();
    return;
  }
  // A 16 ms tick at 4× advances the show by 0.064 s; a skipping tick advances it by 0.5 s.
  FScene->Update(FFastForward ? FastForwardStep : float(std::max(0.0, dt)) * float(FPace));
  // One long step can pass several checkpoints, and each gets its turn. A problem stops the loop,
  // but FNext still moves on, so the same checkpoint is not asked again after the pause; any
  // others already reached wait for the next running tick.
  while (!FPaused && FNext < int32_t(FCheckpoints.size()) &&
         FScene->Sequence().Time() >= FCheckpoints[size_t(FNext)].Time) {
    OnCheckpoint();
    ++FNext;
  }
  UpdatePhaseLabel();
  FView->Redraw();
  // A problem at the last checkpoint must be resolved before the show may end; the first tick
  // after that ends it.
  if (FPaused) return;
  if (FNext >= int32_t(FCheckpoints.size())) EndShow();
}

int32_t TfrLaunch3D::FailChanceShown() const { return FShow ? FShow->FailChance() : 0; }

// Asks the show whether a problem fires here, passing the total number of checkpoints. If one
// does, the show pauses and any skip is cancelled.
void TfrLaunch3D::OnCheckpoint() {
  const auto problem = FShow->Checkpoint(int32_t(FCheckpoints.size()));
  if (!problem) return;
  FPaused = true;
  FFastForward = false;
  ShowProblem(QString::fromStdString(*problem));
}

void TfrLaunch3D::ShowProblem(const QString& text) {
  // Shown before the height is set: UpdateChances does nothing while this area is hidden.
  FProblemArea->show();
  SetBottomHeight(BottomHeightWithProblem);
  FProblemMemo->clear();
  if (!text.isEmpty()) FProblemMemo->appendPlainText(text);
  // The mission's log holds the problem's own line too: it is shown once, on top.
  for (const std::string& line : FShow->Log())
    if (QString::fromStdString(line) != text)
      FProblemMemo->appendPlainText(QString::fromStdString(line));
  FProgress->hide();
  FFixButton->show();
  UpdateChances();
  FFixButton->setText(QString::fromStdString(FShow->FixCaption()));
  FFixButton->setFocus(Qt::PopupFocusReason);
}

void TfrLaunch3D::UpdateChances() {
  // isVisibleTo asks about the area's own state within the frame, so the answer holds even while
  // the frame itself is hidden.
  if (!FProblemArea->isVisibleTo(this)) return;
  FChances->SetChances(FailChanceShown());
}

// With no roll to show, the problem is resolved at once. Otherwise the button gives way to the
// roll animation, and RollFinish resolves when it ends. FResolving keeps a second press from
// starting another roll.
void TfrLaunch3D::FixButtonClick() {
  if (!FActive || !FPaused || FResolving) return;
  const std::optional<int32_t> roll = FShow->RollToShow();
  if (!roll) {
    ResolveProblem();
    return;
  }
  FResolving = true;
  FFixButton->hide();
  // 2000, 1000 or 500 ms at 1×, 2× or 4×. The pace is read here, so changing it during a roll
  // affects only the next one.
  FProgress->Animation()->setDuration(RollMilliseconds / FPace);
  FProgress->Start(*roll, [this] { RollFinish(); });
}

void TfrLaunch3D::RollFinish() {
  FProgress->hide();
  ResolveProblem();
}

void TfrLaunch3D::ResolveProblem() {
  FResolving = false;
  const TLaunchProblemShow::TResolution resolution = FShow->Resolve();
  if (!resolution.Closing.empty()) {
    FProblemMemo->appendPlainText(QString::fromStdString(resolution.Closing));
    FProblemMemo->verticalScrollBar()->setValue(FProblemMemo->verticalScrollBar()->maximum());
  }
  // The pause flag and the problem box are left as they are; Begin resets them for the next
  // launch.
  if (resolution.ShowEnds) {
    EndShow();
    return;
  }
  FPaused = false;
  // Set afresh from the player's setting, so a skip pressed before or during the problem does not
  // carry on past it.
  FFastForward = !PlayerSettings().WatchLaunch;
  FProblemArea->hide();
  SetBottomHeight(BottomHeight);
  // The pause is not show time.
  FLastTicks = FWatch.nsecsElapsed();
}

// The timer stops first, then the show is finished, and only then does HideLaunch refresh the
// window, so the views are updated after the game has been told.
void TfrLaunch3D::EndShow() {
  FActive = false;
  FLaunchTimer->stop();
  if (qEnvironmentVariableIsSet("ZELVORA_LAUNCH_FPS")) {
    // Counts wall time from Begin, pauses at problems included, so a long wait at the box lowers
    // the frame rate printed.
    const double seconds = double(FWatch.nsecsElapsed() - FShowStartNs) / 1e9;
    const auto frames = double(FView->FramesDrawn() - FShowStartFrames);
    std::fprintf(stderr,
                 "launch show: %.0f frames in %.1f s, %.1f fps, %.2f ms CPU a frame, %lld of "
                 "them drawn coarser\n",
                 frames, seconds, frames / std::max(seconds, 1e-9),
                 (ProcessCpuMs() - FShowStartCpuMs) / std::max(frames, 1.0),
                 static_cast<long long>(FView->CoarserFrames() - FShowStartCoarse));
  }
  // The game ends the launch unless the mission was lost or its link went (then the launch is
  // played again once contact returns).
  FShow->Finish();
  HideLaunch();
}

// Only raises the flag; the ticks do the skipping, so every checkpoint is still visited and a
// problem can still stop the show.
void TfrLaunch3D::SkipButtonClick() {
  if (FActive) FFastForward = true;
}

void TfrLaunch3D::SpeedButtonClick() {
  // Goes 1, 2, 4 and back to 1. The next tick picks up the new pace.
  FPace = FPace >= 4 ? 1 : FPace * 2;
  FSpeedButton->setText(PaceCaption(FPace));
}

void TfrLaunch3D::SetPace(int32_t pace) {
  // Any other value, such as 3 or 0, becomes 1, which also keeps the division by the pace in
  // FixButtonClick valid.
  FPace = pace == 2 || pace == 4 ? pace : 1;
  FSpeedButton->setText(PaceCaption(FPace));
}

void TfrLaunch3D::UpdatePhaseLabel() {
  // The scene is made at the first launch, so there may be none yet.
  if (FScene) FPhaseLabel->setText(LaunchPhaseCaption(FScene->Sequence().Phase()));
}

QPropertyAnimation* TfrLaunch3D::RollAnimation() const { return FProgress->Animation(); }
