// The launch preparation page draws the engine's month list and page record; planning and
// withdrawing go through the mission actions.
#include "ui/missions/mission_preparation.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "mechanics/actions/mission_actions.h"
#include "ui/app/main_window.h"
#include "ui/missions/mission_page_parts.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"

using namespace mission_pages;

namespace {
// Shows the delta-V figures and the launch months of one mission, and plans or withdraws its
// launch with a single button. UpdateView refills the month list and the parts that do not depend
// on the month picked, then calls ShowReliability for those that do. A pick in the list runs
// ShowReliability alone. The updating_lists flag separates the player's picks from the index
// changes that refilling causes.
QLabel* Value(const char* name, QWidget* parent) {
  QLabel* label = NewLabel(name, QString(), 14, parent);
  label->setFont(theme::FontOfSize(14, true));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The text given here is final for the crew warning, which UpdateView only shows or hides; the
// launch pad warning starts empty and gets its text there.
QLabel* Warning(const char* name, const QString& text, QWidget* parent) {
  QLabel* label = NewLabel(name, text, 13, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  theme::SetTextColour(*label, theme::Red);
  return label;
}
}  // namespace

TfrMissionPreparation::TfrMissionPreparation(TfmMain& main, QWidget* parent)
    : QWidget(parent), FMain(main) {
  setObjectName("frMissionPreparation");
  FAvailableDv = Value("lbAvailableDv", this);
  FRequiredDv = Value("lbRequiredDv", this);
  FPayloadReliability = Value("lbPayloadReliability", this);
  FDates = new QComboBox(this);
  FDates->setObjectName("cbLaunchDates");
  FDates->setFont(theme::FontOfSize(13));
  // Qt shows the placeholder while the current index is -1, which is the state UpdateView leaves
  // when the record's month is not in the list.
  FDates->setPlaceholderText("Выберите месяц запуска");
  FDates->setToolTip("Месяц запуска: оценка по стартовому окну; отмечено, что к нему не готово");
  FSelectLaunch = new QPushButton("Одобрить план полета", this);
  FSelectLaunch->setObjectName("btSelectLaunch");
  FSelectLaunch->setFont(theme::FontOfSize(14));
  FSelectLaunch->setMinimumHeight(36);
  FLaunchpad = Warning("lbLaunchpad", QString(), this);
  FCrewed = Warning("lbCrewed", "Для запуска пилотируемой миссии требуется учебный центр!", this);
  FLaunchMonths = NewLabel("lbLaunchMonths", QString(), 14, this);
  FLaunchMonths->setAlignment(Qt::AlignCenter);
  FProgress = NewProgress("pbLaunchProgress", this);

  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(8);
  grid->addWidget(NewLabel("lbAvailableDvTitle", "Доступная ΔV:", 14, this), 0, 0);
  grid->addWidget(FAvailableDv, 0, 1);
  grid->addWidget(NewLabel("lbRequiredDvTitle", "Требуемая ΔV:", 14, this), 1, 0);
  grid->addWidget(FRequiredDv, 1, 1);
  grid->addWidget(NewLabel("lbPayloadReliabilityTitle", "Надежность нагрузки:", 14, this), 2, 0);
  grid->addWidget(FPayloadReliability, 2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->setSpacing(8);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addWidget(NewLabel("lbLaunchDateTitle", "Дата запуска:", 14, this));
  layout->addWidget(FDates);
  layout->addSpacing(8);
  layout->addWidget(FSelectLaunch);
  layout->addWidget(FLaunchpad);
  layout->addWidget(FCrewed);
  layout->addSpacing(8);
  layout->addWidget(FLaunchMonths);
  layout->addWidget(FProgress);
  layout->addStretch(1);

  // One button: plans the month picked, or withdraws the plan made.
  FSelectBinding = BindAction(
      main, FSelectLaunch,
      {[this] {
         const TECSEntity mission = SelectedMission;
         // The presence of TPlannedLaunch decides what the button means. The callback that runs
         // the action makes the same test, so the check and the action agree on planning or
         // withdrawing.
         if (!mission.IsNull() && mission.Has<TPlannedLaunch>()) return CanWithdrawLaunch(mission);
         TActionResult can = CanPlanLaunch(mission, ChosenMonth());
         // With nothing picked, ChosenMonth gives -1 and the check is still asked, so that its
         // other refusals keep their own texts. Only the out-of-range refusal is reworded, into a
         // request to pick a date.
         if (ChosenMonth() < 0 && can.Code == TRefusal::LaunchMonthOutOfRange)
           can.Text = "Выберите дату запуска";
         return can;
       },
       [this] {
         return !SelectedMission.IsNull() && SelectedMission.Has<TPlannedLaunch>()
                    ? WithdrawLaunch(SelectedMission)
                                                       : PlanLaunch(SelectedMission, ChosenMonth());
       },
       nullptr, TRefusalShown::Message});
  connect(FDates, &QComboBox::currentIndexChanged, this, [this] {
    dialogs::Guarded([this] {
      // UpdateView's clear, addItem and setCurrentIndex raise this signal too; without the flag
      // the page would be recomputed from a half-filled list.
      if (!updating_lists) ShowReliability();
    });
  });
}

// The explicit -1 matters: with no current item currentData() is an invalid QVariant whose toInt()
// gives 0, which would pass for a month number.
int32_t TfrMissionPreparation::ChosenMonth() const {
  return FDates->currentIndex() >= 0 ? FDates->currentData().toInt() : -1;
}

// Draws the page in two passes. The record is first read with -1 for the month, since the list has
// yet to be filled; ShowReliability reads it again with the month that ends up selected. A null
// mission or an inactive page returns before any widget is touched.
void TfrMissionPreparation::UpdateView() {
  if (SelectedMission.IsNull()) return;
  const TMissionPreparationPageShown page = MissionPreparationPageShown(SelectedMission, -1);
  if (!page.Active) return;
  updating_lists = true;
  FDates->clear();
  for (const TLaunchMonth& month : LaunchMonths(SelectedMission))
    FDates->addItem(Q(month.Text), month.Month);
  // findData returns -1 when no item carries the month, and that index clears the selection.
  FDates->setCurrentIndex(FDates->findData(page.SelectedMonth));
  updating_lists = false;
  FSelectLaunch->setVisible(page.ButtonShown);
  FSelectLaunch->setText(Q(page.ButtonText));
  FLaunchpad->setVisible(!page.LaunchpadWarning.empty());
  FLaunchpad->setText(Q(page.LaunchpadWarning));
  // CrewWarning serves only as a yes or no here: its text is not shown, the label keeps the one
  // set in the constructor.
  FCrewed->setVisible(!page.CrewWarning.empty());
  FDates->setEnabled(page.DatesEnabled);
  FLaunchMonths->setVisible(!page.MonthsText.empty());
  FLaunchMonths->setText(Q(page.MonthsText));
  ShowProgress(*FProgress, page.Progress);
  // The signal was muted while the list was filled, so the figures for the selected month must be
  // drawn by hand, after the list is complete.
  ShowReliability();
}

void TfrMissionPreparation::ShowReliability() {
  if (SelectedMission.IsNull()) return;
  const TMissionPreparationPageShown page =
      MissionPreparationPageShown(SelectedMission, ChosenMonth());
  FAvailableDv->setText(Q(page.AvailableDv));
  FRequiredDv->setText(Q(page.RequiredDv));
  FPayloadReliability->setText(Q(page.PayloadReliability));
  // The button's check depends on the month picked, and a pick is not itself an action, so the
  // binding is told to ask again.
  FSelectBinding->Update();
}
