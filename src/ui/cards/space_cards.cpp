// Filling the space overview's cards from the world; they read it and change nothing.
#include "ui/cards/space_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <string>

#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/missions/mission_summary.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/planet_pictures.h"
#include "ui/widgets/theme.h"

namespace {
constexpr int CardHeight = 78;

// A card's name: a name too long for the card ends in "…" on screen, and its tooltip gives it in
// full.
using TNameLabel = TElidedLabel;

template <class TLabel = QLabel> QLabel* NewLabel(const char* name, int fontSize, QWidget* parent) {
  auto* label = new TLabel(parent);
  label->setObjectName(name);
  label->setFont(theme::FontOfSize(fontSize));
  return label;
}

QPushButton* NewButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName("btAction");
  // Wide enough for "Заблокировано", the longest caption.
  button->setFont(theme::FontOfSize(11));
  button->setFixedWidth(112);
  return button;
}

void SetDot(QFrame& dot, const QColor& colour) {
  if (dot.property("fill").toString() == colour.name(QColor::HexArgb)) return;
  dot.setProperty("fill", colour.name(QColor::HexArgb));
  dot.setStyleSheet(QString("background: %1; border: 1px solid #10141a; border-radius: 6px;")
                        .arg(colour.name(QColor::HexRgb)));
}

QColor StateColour(int32_t state) {
  return state == 0 ? theme::Green : state == 1 ? theme::Yellow : theme::Red;
}

int32_t Today(TECSWorld& world) { return world.Singleton<TGameDate>().v; }

QString MonthsLeftText(TECSEntity e) {
  TFutureEvent event;
  if (!e.TryGet(event)) return {};
  return QString("осталось %1 мес.").arg(event.v - Today(*e.World));
}

QString RewardText(TECSEntity mission) {
  QStringList parts;
  TMissionReward reward;
  if (mission.TryGet(reward)) {
    const int64_t science = int64_t(reward.MonthScience) * reward.Months;
    if (science > 0) parts << QString("%1🧪").arg(science);
    if (reward.support > 0) parts << QString("%1❤").arg(reward.support);
    if (reward.money > 0) parts << QString("%1K🪙").arg(reward.money);
  }
  TIncomeOnComplete income;
  if (mission.TryGet(income) && !mission.Has<TPrimaryFinished>())
    parts << QString("+%1🧪/мес").arg(income.science);
  return parts.join("  ");
}

std::string StageName(TECSEntity mission) {
  TMissionStages stages;
  TCurrentStage current;
  if (!mission.TryGet(stages) || !mission.TryGet(current)) return "В полете";
  const int32_t count = std::min(stages.count, int32_t(stages.stages.size()));
  const int32_t index = current.index - 1;  // stages are counted from 1
  TMissionStage stage;
  if (index >= 0 && index < count && stages.stages[size_t(index)].TryGet(stage)) return stage.name;
  return "В полете";
}
}  // namespace

TCardBase::TCardBase(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setFixedHeight(CardHeight);
  theme::SetPanelLook(*this, "panelstyle");
  FPicture = new QLabel(this);
  FPicture->setObjectName("imPlanet");
  FPicture->setFixedSize(48, 48);
}

void TCardBase::ShowBody(TECSEntity body) {
  FPicture->setPixmap(PlanetPicture(body.IsNull() ? -1 : int(body.Id), 48, devicePixelRatioF()));
}

TfrMissionCard::TfrMissionCard(int index, QWidget* parent)
    : TCardBase(QString("MissionCard_%1").arg(index), parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  grid->addWidget(FPicture, 0, 0, 3, 1, Qt::AlignVCenter);
  FName = NewLabel<TNameLabel>("lbName", 13, this);
  FReward = NewLabel("lbReward", 9, this);
  FReward->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  theme::SetTextColour(*FReward, theme::DarkOrange);
  // Long names give way to the reward rather than widen the card.
  FName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  FReward->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  header->addWidget(FName, 1);
  header->addWidget(FReward);
  grid->addLayout(header, 0, 1, 1, 4);
  for (int i = 0; i < 2; ++i) {
    FDots[i] = new QFrame(this);
    FDots[i]->setObjectName(i == 0 ? "shDot1" : "shDot2");
    FDots[i]->setFixedSize(12, 12);
    FLines[i] = NewLabel(i == 0 ? "lbLine1" : "lbLine2", 10, this);
    grid->addWidget(FDots[i], 1 + i, 1, Qt::AlignVCenter);
    FLines[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(FLines[i], 1 + i, 2, 1, 2);
  }
  FAction = NewButton("Перейти", this);
  grid->addWidget(FAction, 1, 4, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  grid->setColumnStretch(3, 1);
  connect(FAction, &QPushButton::clicked, this, [this] {
    if (OnAction) OnAction(Entity);
  });
}

void TfrMissionCard::ShowData(TECSEntity mission) {
  Entity = mission;
  const TMission m = mission.Get<TMission>();
  ShowBody(m.body);
  const std::string name = (mission.Has<TIsPrimary>() ? "ЭТАП: " : "") + m.name;
  FName->setText(QString::fromStdString(name));
  FName->setToolTip(QString::fromStdString(m.desc.empty() ? name : name + "\n\n" + m.desc));
  FReward->setText(RewardText(mission));

  TMissionStatus status;
  const bool accepted = mission.TryGet(status);
  bool highlight = false;
  if (accepted) {
    QString first, second;
    switch (status) {
      case TMissionStatus::SelectingPayload: first = "Выберите нагрузку"; break;
      case TMissionStatus::BuildingPayload:
        first = "Строительство нагрузки";
        second = MonthsLeftText(mission);
        break;
      case TMissionStatus::SelectingRocket: first = "Выберите ракету"; break;
      case TMissionStatus::BuildingRocket:
        first = "Строительство ракеты";
        second = MonthsLeftText(mission);
        break;
      case TMissionStatus::SelectingLaunch: {
        TPlannedLaunch planned;
        if (mission.TryGet(planned)) {
          first = "Запуск через";
          second = QString("%1 мес.").arg(planned.date - Today(*mission.World));
        } else {
          first = "Выберите дату запуска";
        }
        break;
      }
      case TMissionStatus::Launch: first = "Готов к запуску"; break;
      case TMissionStatus::Flight:
        first = QString::fromStdString(StageName(mission));
        second = MonthsLeftText(mission);
        break;
      case TMissionStatus::Failed: first = "Провалена"; break;
      case TMissionStatus::Complete: first = "Завершена"; break;
    }
    for (QFrame* dot : FDots) dot->hide();
    FLines[0]->setText(first);
    FLines[1]->setText(second);
    FLines[0]->show();
    FLines[1]->setVisible(!second.isEmpty());
    for (QLabel* line : FLines) theme::SetTextColour(*line, QColor(0xe4, 0xe7, 0xee));
    const bool over = status == TMissionStatus::Failed || status == TMissionStatus::Complete;
    highlight = MissionNeedsAction(mission);
    FAction->setText(over ? "Завершено" : highlight ? "Перейти" : "Посмотреть");
    FAction->setEnabled(!over);
  } else if (mission.Has<TPrimaryFinished>()) {
    for (QFrame* dot : FDots) dot->hide();
    for (QLabel* line : FLines) line->hide();
    FAction->setText("Завершено");
    FAction->setEnabled(false);
  } else {
    const TMissionSummary summary = MissionSummary(mission);
    FLines[0]->setText(QString::fromStdString(summary.payloadText));
    FLines[1]->setText(QString::fromStdString(summary.deltaVText));
    SetDot(*FDots[0], StateColour(summary.payloadState));
    SetDot(*FDots[1], StateColour(summary.rocketState));
    for (int i = 0; i < 2; ++i) {
      FDots[i]->show();
      FLines[i]->show();
      theme::SetTextColour(*FLines[i], QColor(0xc4, 0xca, 0xd6));
    }
    const bool canAccept = MissionSlotFree(*mission.World) && MissionAvailable(mission);
    FAction->setText(canAccept ? "Принять" : "Заблокировано");
    FAction->setEnabled(canAccept);
  }
  theme::SetPanelLook(*this, highlight ? "panelhighlightstyle" : "panelstyle");
  const bool reduced = mission.Has<TReducedMission>();
  if (property("reduced").isValid() && property("reduced").toBool() == reduced) return;
  setProperty("reduced", reduced);
  setStyleSheet(reduced ? QString("#%1 { border: 2px solid #ffff00; }").arg(objectName())
                        : QString());
}

TECSEntity StationMission(TECSEntity station) {
  TECSWorld& world = *station.World;
  auto& repairs = world.Storage<TRepairMission>();
  for (int32_t i = 0; i < repairs.DenseUsed; ++i)
    if (repairs.Payload[size_t(i)].target == station) return world.Unpack(repairs.Dense[size_t(i)]);
  auto& supplies = world.Storage<TResupplyMission>();
  for (int32_t i = 0; i < supplies.DenseUsed; ++i)
    if (supplies.Payload[size_t(i)].target == station)
      return world.Unpack(supplies.Dense[size_t(i)]);
  return TECSEntity::Null();
}

TfrBaseCard::TfrBaseCard(int index, QWidget* parent)
    : TCardBase(QString("BaseCard_%1").arg(index), parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  grid->addWidget(FPicture, 0, 0, 3, 1, Qt::AlignVCenter);
  FName = NewLabel<TNameLabel>("lbName", 13, this);
  FName->setFont(theme::FontOfSize(13, true));
  FName->setText("Станция");
  FName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  FBody = NewLabel("lbBody", 10, this);
  FSupply = NewLabel("lbSupply", 10, this);
  FSupply->hide();
  FIncome = NewLabel("lbIncome", 11, this);
  FIncome->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  theme::SetTextColour(*FIncome, theme::LightGreen);
  FAction = NewButton("Принять", this);
  FAction->hide();
  grid->addWidget(FName, 0, 1);
  grid->addWidget(FIncome, 0, 2, Qt::AlignRight);
  grid->addWidget(FBody, 1, 1);
  grid->addWidget(FSupply, 2, 1);
  grid->addWidget(FAction, 1, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  grid->setColumnStretch(1, 1);
  connect(FAction, &QPushButton::clicked, this, [this] {
    if (OnAction) OnAction(Entity);
  });
}

void TfrBaseCard::ShowData(TECSEntity station) {
  Entity = station;
  TMission mission;
  station.TryGet(mission);
  ShowBody(mission.body);
  FName->setText(QString::fromStdString(mission.name));
  FName->setToolTip(FName->text());
  TStationModule module;
  TSpaceBody body;
  if (station.TryGet(module)) {
    TMission base;
    module.base.TryGet(base);
    FBody->setText(QString::fromStdString("→ " + base.name));
  } else {
    mission.body.TryGet(body);
    FBody->setText(QString::fromStdString(body.name));
  }

  TResupply resupply;
  const bool supplied = station.TryGet(resupply);
  TIncomeOnComplete income;
  if (station.Has<TBaseFailed>()) {
    FIncome->setText("ОТКАЗ");
    theme::SetTextColour(*FIncome, theme::Red);
  } else if (supplied && resupply.supply < 1) {
    FIncome->setText("ПОКИНУТА");
    theme::SetTextColour(*FIncome, theme::Orange);
  } else {
    FIncome->setText(station.TryGet(income) ? QString("+%1 науки/мес").arg(income.science)
                                            : QString());
    theme::SetTextColour(*FIncome, theme::LightGreen);
  }
  FSupply->setVisible(supplied);
  if (supplied) {
    const int32_t s = resupply.supply;
    FSupply->setText(QString("Припасы: %1 мес").arg(s));
    theme::SetTextColour(*FSupply, s <= 0   ? theme::Red
                                   : s <= 3 ? theme::Orange
                                   : s <= 6 ? theme::Yellow
                                            : theme::LightGreen);
  }

  const TECSEntity target = StationMission(station);
  FAction->setVisible(!target.IsNull());
  if (!target.IsNull()) {
    // Any of the station's missions already accepted makes the button lead to it.
    bool accepted = false;
    TECSWorld& world = *station.World;
    auto& repairs = world.Storage<TRepairMission>();
    for (int32_t i = 0; i < repairs.DenseUsed; ++i)
      accepted = accepted || (repairs.Payload[size_t(i)].target == station &&
                              world.Unpack(repairs.Dense[size_t(i)]).Has<TMissionStatus>());
    auto& supplies = world.Storage<TResupplyMission>();
    for (int32_t i = 0; i < supplies.DenseUsed; ++i)
      accepted = accepted || (supplies.Payload[size_t(i)].target == station &&
                              world.Unpack(supplies.Dense[size_t(i)]).Has<TMissionStatus>());
    FAction->setText(accepted ? "Перейти" : "Принять");
    FAction->setEnabled(accepted || MissionSlotFree(world));
  }
}

TfrExperimentCard::TfrExperimentCard(int index, QWidget* parent)
    : TCardBase(QString("ExperimentCard_%1").arg(index), parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(6);
  grid->addWidget(FPicture, 0, 0, 2, 1, Qt::AlignVCenter);
  FName = NewLabel<TNameLabel>("lbName", 13, this);
  FName->setFont(theme::FontOfSize(13, true));
  FName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  FBody = NewLabel("lbBody", 10, this);
  FDone = NewLabel("lbDone", 13, this);
  FDone->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(FName, 0, 1);
  grid->addWidget(FBody, 1, 1);
  grid->addWidget(FDone, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  grid->setColumnStretch(1, 1);
}

void TfrExperimentCard::ShowData(const TExperimentInfo& info) {
  ShowBody(info.body);
  FName->setText(QString::fromStdString(info.name));
  FName->setToolTip(FName->text());
  TSpaceBody body;
  info.body.TryGet(body);
  FBody->setText(QString::fromStdString(body.name + " - " + MissionKindName(info.kind)));
  FDone->setText(info.completed ? "100%" : "0%");
  theme::SetTextColour(*FDone, info.completed ? theme::LightGreen : theme::Grey);
  theme::SetPanelLook(*this, "panelstyle");
}
