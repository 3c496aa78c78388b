// The rocket tab's screens. What they show comes from the engine's records; every edit goes
// through a rocket designer action and then the window's refresh.
#include "ui/designers/rocket_designer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mechanics/actions/design_actions.h"
#include "mechanics/actions/rocket_designer_actions.h"
#include "model/display_texts.h"
#include "ui/app/main_window.h"
#include "ui/designers/rocket_preview.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/list_popup.h"
#include "ui/widgets/reliability_bar.h"
#include "ui/widgets/theme.h"

namespace {
constexpr const char* ReadOnlyTip = "Сохранённый проект открыт только для просмотра";
constexpr int PreviewWidth = 104;

// Line ends become "\n", so texts joined with "\r\n", like the memo in ShowProject, show plain
// line breaks.
QString Text(const std::string& text) {
  return QString::fromStdString(text).replace("\r\n", "\n");
}

QLabel* SmallLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(theme::FontOfSize(11));
  theme::SetTextColour(*label, QColor(0x9a, 0xa3, 0xb5));
  return label;
}

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// Refused unless the stage is in use on an editable design.
TActionResult CanEditStage(TECSEntity design, int32_t stage) {
  TActionResult can = CanEditRocketDesign(design);
  // The design is tested first, and its stage data is read only once it is known to be editable.
  if (!can) return can;
  // Stages count from 1: on a design with 2 stages, stage 2 passes and stage 3 is refused.
  if (stage > design.Get<TStagesData>().count)
    return TActionResult::Refused(TRefusal::NoSuchStage, "Ступень не используется этим типом ракеты");
  return can;
}

// Follows the design's stage handle to the stage's own data; stage is 1 to 4 and the array starts
// at 0. A stage without data counts as one engine, so "+" on it asks for 2.
int32_t EngineCount(TECSEntity design, int32_t stage) {
  const TStagesData data = design.Get<TStagesData>();
  TStageData stageData;
  return TECSEntity{design.World, data.stages[size_t(stage - 1)].Id}.TryGet(stageData)
             ? stageData.count
             : 1;
}
}  // namespace

// Builds the page without data; ShowProject fills it on each refresh. The signals are connected
// last, after the widgets exist. Edits do not touch the widgets' texts themselves: they go to an
// action on the working design, and the refresh that follows shows the outcome.
TfrRocketDesigner::TfrRocketDesigner(TfmMain& main, QWidget* parent)
    : TDesignEditor(parent), FMain(main) {
  setObjectName("frRocketDesigner");
  FBack = NewButton("btBackToList", "←", this);
  FBack->setToolTip("К списку ракет");
  FBack->setFixedWidth(40);
  FSegRocket = NewButton("btSegRocket", "Ракета", this);
  FSegRocket->setCheckable(true);
  FSegRocket->setChecked(true);
  FSegRocket->setFont(theme::FontOfSize(13, true));
  FProblems = NewButton("btProblems", "Проблемы", this);
  theme::SetTextColour(*FProblems, QColor(0x9a, 0x9a, 0xa6));
  FProblems->setToolTip("Проблемы проекта, найденные испытаниями и полётами");
  auto* top = new QHBoxLayout;
  top->addWidget(FBack);
  top->addWidget(FSegRocket, 1);
  top->addWidget(FProblems, 1);
  // Keeps "←" on the left while the segments are hidden (a new design).
  top->addStretch(0);

  FName = new TElidedLabel(this);
  // The Ignored policy keeps a long name from widening the page; the label takes the width the row
  // leaves it.
  FName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  FName->setObjectName("lbName");
  FName->setFont(theme::FontOfSize(15, true));
  FArchive = NewButton("btArchive", "В архив", this);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(FName, 1);
  nameRow->addWidget(FArchive);

  FStages = new QComboBox(this);
  FStages->setObjectName("cbStages");
  FStages->setAccessibleName("Тип и число ступеней");
  FPayload = new QComboBox(this);
  FPayload->setObjectName("cbPayload");
  FPayload->setAccessibleName("Расчетная полезная нагрузка");
  FTotalMass = new QComboBox(this);
  FTotalMass->setObjectName("cbTotalMass");
  FTotalMass->setAccessibleName("Расчетная полезная нагрузка разгонного блока");
  FTarget = new QComboBox(this);
  FTarget->setObjectName("cbTarget");
  FTarget->setAccessibleName("Проектировать под миссию");
  FTotalMassRow = new QWidget(this);
  FTotalMassRow->setObjectName("layTotalMass");
  auto* totalLayout = new QVBoxLayout(FTotalMassRow);
  totalLayout->setContentsMargins(0, 0, 0, 0);
  totalLayout->setSpacing(1);
  totalLayout->addWidget(SmallLabel("Расчетная полезная нагрузка", FTotalMassRow));
  totalLayout->addWidget(FTotalMass);

  auto* rows = new QVBoxLayout;
  rows->setSpacing(2);
  // The rows are made first, as the loop below needs all of them. They are then added from 4 down
  // to 1, so the first stage is at the bottom, as on the standing rocket. The upper stage's mass
  // row sits on top, where ShowProject shows it instead of row 4.
  for (int32_t stage = 1; stage <= 4; ++stage) BuildStageRow(stage);
  rows->addWidget(FTotalMassRow);
  for (int32_t stage = 4; stage >= 1; --stage) rows->addWidget(FRows[size_t(stage - 1)].Row);
  rows->addStretch(1);
  FPreview = new TRocketPreview(this);
  FPreview->setFixedWidth(PreviewWidth);
  FPreview->setToolTip("Так ракета встанет на старт");
  auto* stageBlock = new QHBoxLayout;
  stageBlock->addLayout(rows, 1);
  stageBlock->addWidget(FPreview);

  FMemo = new QPlainTextEdit(this);
  FMemo->setObjectName("Memo1");
  FMemo->setReadOnly(true);
  FMemo->setFont(theme::FontOfSize(11));
  FMemo->setFixedHeight(86);
  FReliability = new QLabel("Надежность: ???", this);
  FReliability->setObjectName("lbReliability");
  FBar = new TReliabilityBar("pbReliability", "pbFailure", this);
  FSave = NewButton("btSaveProject", "Сохранить", this);
  FBlockTest = NewButton("btBlockTest", "Испытания", this);
  FBlockTest->setToolTip("Наземные испытания: опыт каждый месяц и шанс найти проблему");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 6, 10, 6);
  layout->setSpacing(4);
  layout->addLayout(top);
  layout->addLayout(nameRow);
  layout->addWidget(SmallLabel("Тип/Число ступеней", this));
  layout->addWidget(FStages);
  layout->addWidget(SmallLabel("Расчетная полезная нагрузка", this));
  layout->addWidget(FPayload);
  layout->addWidget(SmallLabel("Проектировать под миссию", this));
  layout->addWidget(FTarget);
  layout->addLayout(stageBlock, 1);
  layout->addWidget(FMemo);
  layout->addWidget(FReliability);
  layout->addWidget(FBar);
  layout->addWidget(FSave);
  layout->addWidget(FBlockTest);

  // One popup serves all four stages. OpenEnginePicker notes the stage in FPickerStage, and a pick
  // is applied to that stage.
  FPicker = new TfrListPopup(&main);
  FPicker->OnPick = [this](uint32_t id) {
    const TECSEntity engine = FMain.World().Unpack(id);
    // The details change before the action runs, so the player sees the data of the picked engine
    // even when the action is refused.
    FPicker->SetDetails(Text(EngineDetails(engine)));
    RunAction(FMain, *this, [this, engine] { return SetStageEngine(SelectedDesign(), FPickerStage, engine); });
  };

  QObject::connect(FBack, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      if (OnBack) OnBack();
    });
  });
  // A click would uncheck this button; since it marks the page already open, it is checked again
  // at once.
  QObject::connect(FSegRocket, &QPushButton::clicked, this, [this] { FSegRocket->setChecked(true); });
  QObject::connect(FProblems, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      // The panel works on the saved design, not the working copy, so a design never saved has
      // nothing to open.
      if (OnProblems && !FView.saved.IsNull()) OnProblems(FView.saved);
    });
  });
  // Connects a combo box to one of the change methods. currentIndexChanged also fires when
  // ShowProject clears, refills or selects, and FUpdating holds those back: without it each redraw
  // would be taken for a player's edit and start another action.
  auto guardedChange = [this](QComboBox* combo, void (TfrRocketDesigner::*handler)()) {
    QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this, handler] {
      if (!FUpdating) dialogs::Guarded([this, handler] { (this->*handler)(); });
    });
  };
  guardedChange(FStages, &TfrRocketDesigner::cbStagesChange);
  guardedChange(FPayload, &TfrRocketDesigner::cbPayloadChange);
  guardedChange(FTotalMass, &TfrRocketDesigner::cbTotalMassChange);
  guardedChange(FTarget, &TfrRocketDesigner::cbTargetChange);

  BindAction(main, FSave,
             {[this] {
                const TECSEntity design = SelectedDesign();
                // The design in development is looked for on the saved one, while the remaining
                // checks concern the working design.
                if (!FView.saved.IsNull() && FView.saved.Has<TDesigning>())
                  return TActionResult::Refused(TRefusal::DesignInDevelopment,
                                                "Проект в разработке");
                return CanStartRocketDevelopment(design);
              },
              [this] {
                const TECSEntity design = SelectedDesign();
                // Checked again before the dialog opens, so that the player is not asked for a
                // name only to be refused afterwards.
                if (TActionResult can = CanStartRocketDevelopment(design); !can) return can;
                const auto name =
                    dialogs::InputText(&FMain, "Разработка", "Введите название проекта",
                                     Text(design.Get<TRocketProject>().name));
                // Cancelled: nothing to say.
                if (!name) return TActionResult::Refused(TRefusal::EmptyName, "");
                return StartRocketDevelopment(design, name->toStdString());
              },
              nullptr, TRefusalShown::Message});
  // Archiving and testing act on the saved design from the last drawn view, unlike saving, which
  // takes the working design.
  BindAction(main, FArchive,
             {[this] { return CanToggleDesignArchive(FView.saved); },
              [this] { return ToggleDesignArchive(FView.saved); }, nullptr,
              TRefusalShown::Message});
  BindAction(main, FBlockTest,
             {[this] { return CanToggleDesignTest(FView.saved); },
              [this] { return ToggleDesignTest(FView.saved); }, nullptr, TRefusalShown::Message});
}

void TfrRocketDesigner::BuildStageRow(int32_t stage) {
  TStageRow& row = FRows[size_t(stage - 1)];
  // The labels are numbered from the top and the buttons from the bottom: stage 1 has btStage1 but
  // lbEngine4, stage 4 has btStage4 and lbEngine1. Code that finds widgets by name depends on both
  // orders.
  const int label = 5 - stage;
  row.Row = new QWidget(this);
  row.Row->setObjectName(QString("layStage%1").arg(stage));
  // The temporary byte array lives until the end of this statement, and NewButton has copied the
  // name by then.
  row.Dec = NewButton(QString("btndec%1").arg(stage).toUtf8().constData(), "-", row.Row);
  row.Stage = NewButton(QString("btStage%1").arg(stage).toUtf8().constData(),
                        QString("%1-я ступень").arg(stage), row.Row);
  row.Stage->setProperty("tag", stage);
  row.Inc = NewButton(QString("btninc%1").arg(stage).toUtf8().constData(), "+", row.Row);
  for (QPushButton* b : {row.Dec, row.Inc}) {
    b->setFixedWidth(30);
    theme::SetPanelLook(*b, "compact");  // the sign needs the room the usual padding takes
  }
  row.Dec->setToolTip("Убрать двигатель");
  row.Inc->setToolTip("Добавить двигатель");
  row.Engine = new TElidedLabel(row.Row);
  row.Engine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row.Engine->setObjectName(QString("lbEngine%1").arg(label));
  row.Engine->setFont(theme::FontOfSize(11));
  row.Mass = new QLabel(row.Row);
  row.Mass->setObjectName(QString("lbMass%1").arg(label));
  row.DeltaV = new QLabel(row.Row);
  row.DeltaV->setObjectName(QString("lbDeltaV%1").arg(label));
  for (QLabel* l : {row.Mass, row.DeltaV}) {
    l->setFont(theme::FontOfSize(11));
    theme::SetTextColour(*l, QColor(0x9a, 0xa3, 0xb5));
  }
  auto* grid = new QGridLayout(row.Row);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(0);
  // Four columns, of which the middle two stretch. The stage button spans those two between "-"
  // and "+", the engine name spans all four, and mass and delta-v take half each.
  grid->addWidget(row.Dec, 0, 0);
  grid->addWidget(row.Stage, 0, 1, 1, 2);
  grid->addWidget(row.Inc, 0, 3);
  grid->addWidget(row.Engine, 1, 0, 1, 4);
  grid->addWidget(row.Mass, 2, 0, 1, 2);
  grid->addWidget(row.DeltaV, 2, 2, 1, 2, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);

  QObject::connect(row.Stage, &QPushButton::clicked, this,
                   [this, stage] { dialogs::Guarded([this, stage] { OpenEnginePicker(stage); }); });
  // The check is made twice: once to tell whether the button may be used, and again at the click,
  // before the stage's data is read for the new count.
  BindAction(FMain, row.Inc,
             {[this, stage] { return CanEditStage(SelectedDesign(), stage); },
              [this, stage] {
                const TECSEntity design = SelectedDesign();
                if (TActionResult can = CanEditStage(design, stage); !can) return can;
                // The new count is the stored one plus one, say 3 to 4; no upper limit is applied
                // here, and the result is whatever SetStageEngineCount answers.
                return SetStageEngineCount(design, stage, EngineCount(design, stage) + 1);
              },
              nullptr, TRefusalShown::Message});
  BindAction(FMain, row.Dec,
             {[this, stage] { return CanEditStage(SelectedDesign(), stage); },
              [this, stage] {
                const TECSEntity design = SelectedDesign();
                if (TActionResult can = CanEditStage(design, stage); !can) return can;
                // ShowProject hides "-" at a single engine, so the lowest change the button offers
                // is from 2 to 1.
                return SetStageEngineCount(design, stage, EngineCount(design, stage) - 1);
              },
              nullptr, TRefusalShown::Message});
}

void TfrRocketDesigner::ClosePopup() { FPicker->Close(); }

// The popup's entries and the target mission refer to the world that is going away, so both are
// dropped here.
void TfrRocketDesigner::WorldReleased() {
  ClosePopup();
  FTargetMission = TECSEntity::Null();
}

// The working design is fetched on each call and not kept, so handlers act on the current one.
// Null when no game runs; callers pass it on to the action checks.
TECSEntity TfrRocketDesigner::SelectedDesign() const {
  return FMain.Running() ? RocketWorkingDesign(FMain.World()) : TECSEntity::Null();
}

void TfrRocketDesigner::FillMassList(QComboBox& combo, const std::vector<TMassItem>& items,
                                     int32_t selected) {
  // The list is compared by length and by each mass, in order, and rebuilt only on a difference.
  // Texts are not compared, so a new caption for the same mass would not show.
  bool same = combo.count() == int(items.size());
  for (int i = 0; same && i < combo.count(); ++i)
    same = combo.itemData(i).toInt() == items[size_t(i)].mass;
  if (!same) {
    combo.clear();
    for (const TMassItem& item : items) combo.addItem(Text(item.text), item.mass);
  }
  // A mass missing from the list gives index -1 and leaves the box without a choice; MassChosen
  // ignores such an index.
  combo.setCurrentIndex(combo.findData(selected));
}

// Redraws the whole page from one fresh view of the working design. FView is kept as a field
// because the bindings and handlers read it between redraws, so it has to be taken before anything
// that depends on it.
void TfrRocketDesigner::ShowProject() {
  if (!FMain.Running()) return;
  // Set after the early return and cleared on the last line. A new return in between would have to
  // clear it too, or the combo boxes would stop reacting to the player.
  FUpdating = true;
  const TECSEntity design = SelectedDesign();
  FView = RocketDesignerShown(design);
  const bool saved = !FView.saved.IsNull();
  TECSWorld& world = FMain.World();

  // Mass lists.
  const std::vector<TMassItem> masses = DesignMassItems(world, design);
  // Both boxes offer the same masses and differ only in the selected value.
  FillMassList(*FPayload, masses, FView.payload);
  FillMassList(*FTotalMass, masses, FView.maxMass);

  FSegRocket->setVisible(saved);
  FProblems->setVisible(saved);
  FProblems->setText(Text(FView.problemsText));
  FBlockTest->setVisible(saved);
  FBlockTest->setText(Text(FView.testText));
  FArchive->setText(FView.archived ? "Из архива" : "В архив");
  FName->SetFullText(Text(FView.name));
  FSave->setVisible(FView.startShown);
  FSave->setText(Text(FView.startText));

  // Types: refilled only when the unlocked ones change.
  bool sameTypes = FStages->count() == int(FView.types.size());
  // Order counts as well as content: the stored type numbers are compared place by place, and the
  // first difference ends the loop.
  for (int i = 0; sameTypes && i < FStages->count(); ++i)
    sameTypes = FStages->itemData(i).toInt() == int(FView.types[size_t(i)]);
  if (!sameTypes) {
    FStages->clear();
    for (TRocketType type : FView.types)
      FStages->addItem(Text(RocketTypeName(type)), int(type));
  }
  FStages->setCurrentIndex(FStages->findData(int(FView.type)));
  FTotalMassRow->setVisible(FView.kickStage);

  // A null string as the tooltip removes it, so the boxes explain themselves only when they are
  // locked.
  const QString lockTip = FView.editable ? QString() : ReadOnlyTip;
  for (QComboBox* combo : {FStages, FPayload, FTotalMass}) {
    combo->setEnabled(FView.editable);
    combo->setToolTip(lockTip);
  }
  for (int32_t stage = 1; stage <= 4; ++stage) {
    TStageRow& row = FRows[size_t(stage - 1)];
    const TStageRowShown& view = FView.stages[size_t(stage - 1)];
    // With an upper stage of its own kind the fourth row gives way to the mass row shown above.
    row.Row->setVisible(!(stage == 4 && FView.kickStage));
    row.Stage->setEnabled(view.active && FView.editable);
    // An unused stage is named as the reason before a read-only design, so the tip is right when
    // both apply.
    row.Stage->setToolTip(!view.active ? "Ступень не используется этим типом ракеты"
                          : !FView.editable ? ReadOnlyTip
                                            : "Выбрать двигатель ступени");
    row.Inc->setVisible(view.active);
    row.Dec->setVisible(view.active && view.engineCount > 1);
    row.Engine->SetFullText(Text(view.engine));
    row.Mass->setText(Text(view.mass));
    row.DeltaV->setText(Text(view.deltaV));
  }
  // The missions to aim at, refilled on every redraw; a mission no longer accepted is let go.
  const std::vector<TDesignTargetItem> targets = DesignTargets(world);
  FTarget->clear();
  int targetIndex = 0;
  for (const TDesignTargetItem& item : targets) {
    // The item is not added yet, so the present count is the index it is about to get.
    if (item.mission == FTargetMission) targetIndex = FTarget->count();
    // The id is stored one higher to keep 0 free for "no mission": a mission with id 0 is stored
    // as 1. cbTargetChange takes the one off again.
    FTarget->addItem(Text(item.text), item.mission.IsNull() ? 0u : item.mission.Id + 1);
    FTarget->setItemData(FTarget->count() - 1, Text(item.text), Qt::ToolTipRole);
  }
  // Index 0 means no target, whether chosen or because the earlier mission was not found in the
  // list, and the handle is dropped in both cases.
  if (targetIndex == 0) FTargetMission = TECSEntity::Null();
  FTarget->setCurrentIndex(targetIndex);
  FTarget->setToolTip(targetIndex == 0 ? "Миссия, с требованиями которой сравнивается проект"
                                       : FTarget->currentText());
  std::string memo = FView.memo;
  // The separator goes in only when there is text before it, so a memo that starts empty gets no
  // blank first line.
  for (const std::string& line : DesignTargetLines(design, FTargetMission))
    memo += (memo.empty() ? "" : "\r\n") + line;
  FMemo->setPlainText(Text(memo));
  FReliability->setText(FView.reliabilityKnown
                            ? QString("Надежность: %1%").arg(FView.reliability)
                            : QString("Надежность: ???"));
  FBar->SetReliability(FView.reliabilityKnown ? FView.reliability : 0);
  FPreview->ShowRocket(FView.engineCounts);
  // Comes after FView and the widgets are up to date, since the buttons' checks read FView.saved.
  UpdateActionBindings(*this);
  FUpdating = false;
}

void TfrRocketDesigner::cbStagesChange() {
  const int index = FStages->currentIndex();
  // No selection gives -1, and there is no type to apply.
  if (index < 0) return;
  const auto type = TRocketType(FStages->itemData(index).toInt());
  RunAction(FMain, *this, [this, type] { return SetRocketType(SelectedDesign(), type); });
}

// Shared by both mass boxes; kickStageMass selects the dialog text, the old value offered and the
// action. A mass of zero or more from the list is used directly.
void TfrRocketDesigner::MassChosen(QComboBox& combo, bool kickStageMass) {
  const int index = combo.currentIndex();
  if (index < 0) return;
  const TECSEntity design = SelectedDesign();
  int32_t mass = combo.itemData(index).toInt();
  // A negative value marks the entry for typing a mass. Cancelling gives 0, and so do not only an
  // empty choice but also inputs parsed to 0 or less lead to the redraw below, which puts the
  // stored mass back in the box.
  if (mass < 0) {
    const auto typed =
        kickStageMass
            ? dialogs::InputText(&FMain, "Максимальная масса", "Введите массу (кг)",
                               QString::number(FView.maxMass))
            : dialogs::InputText(&FMain, "Масса полезной нагрузки", "Введите массу (кг)",
                               QString::number(FView.payload));
    mass = typed ? ParseMass(typed->toStdString()) : 0;
    if (mass <= 0) {
      ShowProject();  // the old value again
      return;
    }
  }
  // The upper stage's mass can be set only on a design carrying TIsRBDesign; otherwise the box is
  // put back and no action runs.
  if (kickStageMass && !design.Has<TIsRBDesign>()) {
    ShowProject();
    return;
  }
  RunAction(FMain, *this, [design, mass, kickStageMass] {
    return kickStageMass ? SetKickStageMass(design, mass) : SetDesignPayload(design, mass);
  });
}

// The target is a choice of this page and not part of the design, so no action runs; the redraw
// alone brings the comparison lines. Stored data 8 stands for mission id 7, and 0 for none.
void TfrRocketDesigner::cbTargetChange() {
  const uint32_t id = FTarget->currentData().toUInt();
  FTargetMission = id == 0 ? TECSEntity::Null() : FMain.World().Unpack(id - 1);
  ShowProject();
}

void TfrRocketDesigner::cbPayloadChange() { MassChosen(*FPayload, false); }
void TfrRocketDesigner::cbTotalMassChange() { MassChosen(*FTotalMass, true); }

void TfrRocketDesigner::OpenEnginePicker(int32_t stage) {
  const TECSEntity design = SelectedDesign();
  // A refusal is silent here; the stage button's tooltip gives the reason.
  if (!CanEditStage(design, stage)) return;
  // Noted before the popup opens, because OnPick knows the engine but not the stage.
  FPickerStage = stage;
  std::vector<TListPopupItem> items;
  // The packed value is what OnPick receives and unpacks in the running world.
  for (TECSEntity engine : EngineChoices(design, stage))
    items.push_back({Text(engine.Get<TEngineData>().name), engine.Pack()});
  const TStagesData data = design.Get<TStagesData>();
  TStageData current;
  // When the stage has no data, current keeps its defaults and the return value is not needed: a
  // null engine means nothing is preselected and no details are filled in.
  TECSEntity{design.World, data.stages[size_t(stage - 1)].Id}.TryGet(current);
  FPicker->ShowItems(items, current.engine.IsNull() ? std::nullopt
                                                    : std::optional<uint32_t>(current.engine.Id));
  if (!current.engine.IsNull())
    FPicker->SetDetails(Text(EngineDetails(FMain.World().Unpack(current.engine.Id))));
  FPicker->Open();
}
