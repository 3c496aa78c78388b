// The payload designer: what it shows comes from the engine's view of the working copy; every
// edit is one of the payload designer's actions.
#include "ui/designers/payload_designer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "mechanics/actions/design_actions.h"
#include "mechanics/actions/payload_designer_actions.h"
#include "model/components.h"
#include "ui/app/main_window.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/list_popup.h"
#include "ui/widgets/reliability_bar.h"
#include "ui/widgets/scene_picture.h"
#include "ui/widgets/theme.h"

namespace {
// Shows one payload design as widgets and turns the user's choices into actions on it. ShowProject
// takes a snapshot of the working copy into FView, and the widgets, button bindings and click
// handlers then read from that snapshot. Combo changes and device picks go through RunAction,
// while start, archive and test are bound with BindAction. FUpdating separates combo changes made
// by the redraw from those made by the user, and FSelectingSlot carries the slot number from
// SlotClick to DevicePicked.
constexpr int SlotAreaHeight = 183;
constexpr int PictureWidth = 112;
constexpr int MemoHeight = 79;
constexpr int PopupWidth = 344, PopupHeight = 400;
const QColor SegmentGrey{0x9A, 0x9A, 0xA6};

QString Q(const std::string& text) { return QString::fromStdString(text); }

QLabel* Caption(const QString& text, QWidget* parent = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setFont(theme::FontOfSize(12));
  theme::SetTextColour(*label, SegmentGrey);
  return label;
}

// The segment buttons: the shown one pressed, bold and white; the other plain and grey.
void ShowSegment(QPushButton& button, bool pressed) {
  button.setChecked(pressed);
  QFont font = button.font();
  // The font is replaced only when its weight changes, which spares a redraw of an unchanged
  // design the layout work a new font brings.
  if (font.bold() != pressed) {
    font.setBold(pressed);
    button.setFont(font);
  }
  theme::SetTextColour(button, pressed ? theme::White : SegmentGrey);
}

// Fills a combo box with entities by name, keeping each id; false when it already held them.
template <class F>
bool Refill(QComboBox& combo, std::vector<uint32_t>& shown, const std::vector<TECSEntity>& items,
            F&& name) {
  // The ids are compared in order, so the same entities in another order also cause a refill. With
  // 4 and 7 shown, a list of 4, 7 and two combo entries leaves the box alone, while 7, 4 rebuilds
  // it.
  std::vector<uint32_t> ids;
  for (const TECSEntity e : items) ids.push_back(e.Id);
  if (ids == shown && combo.count() == int(ids.size())) return false;
  // Clearing and adding both move the current index: the first item added to an empty combo box
  // becomes current. The change signals this sends are why callers hold FUpdating during a refill.
  combo.clear();
  for (const TECSEntity e : items) combo.addItem(Q(name(e)), QVariant::fromValue(e.Id));
  shown = std::move(ids);
  return true;
}

void SelectId(QComboBox& combo, const TECSEntity& e) {
  // A null entity gives -1, and so does findData for an id that is not listed; either way the box
  // ends with nothing selected. The id is wrapped just as Refill stored it, so the two compare
  // equal.
  const int index = e.IsNull() ? -1 : combo.findData(QVariant::fromValue(e.Id));
  if (combo.currentIndex() != index) combo.setCurrentIndex(index);
}

TECSEntity SelectedEntity(QComboBox& combo, TECSWorld& world) {
  // With no current item the data is an invalid QVariant, which becomes the null entity instead of
  // being read as id 0.
  const QVariant id = combo.currentData();
  return id.isValid() ? world.Unpack(id.toUInt()) : TECSEntity::Null();
}
}  // namespace

TfrPayloadDesigner::TfrPayloadDesigner(TfmMain& main, QWidget* parent)
    : TDesignEditor(parent), FMain(main) {
  setObjectName("frPayloadDesigner");
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(8, 6, 8, 6);
  root->setSpacing(5);

  auto* segments = new QHBoxLayout;
  segments->setSpacing(4);
  FBack = new QPushButton("←");
  // TfrDesignTab::GoBack finds the button by this object name to carry out Escape, so the two must
  // stay the same.
  FBack->setObjectName("btBackToList");
  FBack->setToolTip("К списку полезных нагрузок");
  FBack->setFixedWidth(44);
  FSegPayload = new QPushButton("ПН");
  FSegPayload->setObjectName("btSegRocket");
  FSegPayload->setCheckable(true);
  FSegPayload->setToolTip("Проект полезной нагрузки");
  FProblems = new QPushButton("Проблемы");
  FProblems->setObjectName("btProblems");
  FProblems->setCheckable(true);
  FProblems->setToolTip("Проблемы проекта");
  for (QPushButton* button : {FBack, FSegPayload, FProblems})
    button->setFont(theme::FontOfSize(13));
  segments->addWidget(FBack);
  segments->addWidget(FSegPayload, 1);
  segments->addWidget(FProblems, 1);
  // Keeps "←" on the left while the segments are hidden (a new project).
  segments->addStretch(0);
  root->addLayout(segments);

  FSave = new QPushButton("Сохранить");
  FSave->setObjectName("btSaveProject");
  FSave->setFont(theme::FontOfSize(13, true));
  root->addWidget(FSave);

  auto* nameRow = new QHBoxLayout;
  FName = new TElidedLabel;
  FName->setObjectName("lbName");
  // The Ignored policy keeps a long name from widening the whole designer; the label takes the
  // width left beside the archive button.
  FName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  FName->setFont(theme::FontOfSize(16, true));
  FArchive = new QPushButton("В архив");
  FArchive->setObjectName("btArchive");
  FArchive->setFont(theme::FontOfSize(12));
  FArchive->setToolTip("Убрать проект в архив или вернуть из него");
  nameRow->addWidget(FName, 1);
  nameRow->addWidget(FArchive);
  root->addLayout(nameRow);

  auto* combos = new QGridLayout;
  combos->setHorizontalSpacing(8);
  combos->setVerticalSpacing(1);
  combos->addWidget(Caption("Тип аппарата:"), 0, 0);
  combos->addWidget(Caption("Энергосистема:"), 0, 1);
  FHull = new QComboBox;
  FHull->setObjectName("cbSCType");
  FHull->setToolTip("Корпус аппарата: класс, число слотов и масса");
  FEnergy = new QComboBox;
  FEnergy->setObjectName("cbEnergy");
  FEnergy->setToolTip("Источник энергии для корпуса и приборов");
  for (QComboBox* combo : {FHull, FEnergy}) {
    combo->setFont(theme::FontOfSize(12));
    // The width follows a minimum of 6 characters rather than the longest entry, so a long hull or
    // source name cannot push the columns apart.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(6);
  }
  combos->addWidget(FHull, 1, 0);
  combos->addWidget(FEnergy, 1, 1);
  combos->setColumnStretch(0, 1);
  combos->setColumnStretch(1, 1);
  root->addLayout(combos);

  root->addWidget(Caption("Слоты полезной нагрузки:"));
  auto* slotRow = new QHBoxLayout;
  slotRow->setSpacing(6);
  FSlotArea = new QScrollArea;
  FSlotArea->setObjectName("laySlots");
  // The content widget follows the width of the area, which the slot buttons need because
  // horizontal scrolling is off.
  FSlotArea->setWidgetResizable(true);
  FSlotArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FSlotArea->setFixedHeight(SlotAreaHeight);
  auto* slotContent = new QWidget;
  slotContent->setObjectName("SlotList");
  FSlotLayout = new QVBoxLayout(slotContent);
  FSlotLayout->setContentsMargins(0, 0, 0, 0);
  FSlotLayout->setSpacing(2);
  // This stretch must stay the last item: RebuildSlots inserts each button just before it, which
  // keeps the buttons packed at the top.
  FSlotLayout->addStretch(1);
  FSlotArea->setWidget(slotContent);
  FPicture = new TScenePicture;
  FPicture->setObjectName("imPayload");
  FPicture->setFixedSize(PictureWidth, SlotAreaHeight);
  // The picture gets a pointer to a scene held by the FPreview member, not a copy. UpdatePreview
  // therefore has to tell it when the scene has changed.
  FPicture->SetScene(&FPreview.Scene(), [this](float aspect) { FPreview.Frame(aspect); });
  slotRow->addWidget(FSlotArea, 1);
  slotRow->addWidget(FPicture);
  root->addLayout(slotRow);

  FMemo = new QPlainTextEdit;
  FMemo->setObjectName("Memo1");
  FMemo->setReadOnly(true);
  FMemo->setFixedHeight(MemoHeight);
  FMemo->setFont(theme::FontOfSize(12));
  FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  root->addWidget(FMemo);

  FReliability = new QLabel("Надежность: 0%");
  FReliability->setObjectName("lbPayloadReliability");
  FReliability->setFont(theme::FontOfSize(12));
  root->addWidget(FReliability);
  FBar = new TReliabilityBar("rectPayloadReliability", "rectPayloadFailure");
  root->addWidget(FBar);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  FTest = new QPushButton;
  FTest->setObjectName("btBlockTest");
  FTest->setFont(theme::FontOfSize(12));
  FTest->setToolTip("Испытания на полигоне: опыт проекта и поиск его проблем");
  bottom->addWidget(FTest);
  root->addLayout(bottom);
  root->addStretch(1);

  // The device list lies over the window while a slot's device is chosen; a pick closes it.
  FPopup = new TfrListPopup(&main, {"Popup1", "lbDevices", QSize(PopupWidth, PopupHeight),
                                    "Выберите прибор", false});
  // The pop-up reports only the id picked; the slot it is meant for waits in FSelectingSlot.
  FPopup->OnPick = [this](uint32_t id) { DevicePicked(id); };

  // OnBack is tested at the click because the tab assigns it only after this constructor has
  // returned.
  connect(FBack, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      if (OnBack) OnBack();
    });
  });
  // The click has checked the button by itself. It is released before the problems open, so that
  // it does not look pressed when the designer comes back.
  connect(FProblems, &QPushButton::clicked, this, [this] {
    dialogs::Guarded([this] {
      ShowSegment(*FProblems, false);
      if (OnProblems && !FView.Saved.IsNull()) OnProblems(FView.Saved);
    });
  });
  // A click on a checkable button toggles it, so clicking the segment already shown would release
  // it; the handler presses it again.
  connect(FSegPayload, &QPushButton::clicked, this,
          [this] { ShowSegment(*FSegPayload, true); });
  // This signal also fires when code changes the index, not just the user, so cbSCTypeChange has
  // to filter out the redraw's own changes.
  connect(FHull, &QComboBox::currentIndexChanged, this,
          [this] { dialogs::Guarded([this] { cbSCTypeChange(); }); });
  connect(FEnergy, &QComboBox::currentIndexChanged, this,
          [this] { dialogs::Guarded([this] { cbEnergyChange(); }); });

  // Start: names the project and starts its development.
  BindAction(main, FSave,
             {[this] { return CanStartPayloadDevelopment(FView.Project); },
              [this]() -> TActionResult {
                // The handle is copied before the dialog opens, so the name offered and the start
                // that follows concern the same project even if FView is refilled meanwhile.
                const TECSEntity project = FView.Project;
                TPayloadProject named;
                project.TryGet(named);
                const auto name = dialogs::InputText(&FMain, "Разработка",
                                                     "Введите название проекта", Q(named.name));
                // Cancelled: nothing to say.
                if (!name) return TActionResult::Refused(TRefusal::EmptyName, "");
                return StartPayloadDevelopment(project, name->toStdString());
              },
              nullptr, TRefusalShown::Message});
  // Both functions read FView.Saved when they are called, so this one binding follows whichever
  // design is shown later. The test button below works the same way.
  BindAction(main, FArchive,
             {[this] { return CanToggleDesignArchive(FView.Saved); },
              [this] { return ToggleDesignArchive(FView.Saved); }, nullptr,
              TRefusalShown::Message});
  BindAction(main, FTest,
             {[this] { return CanToggleDesignTest(FView.Saved); },
              [this] { return ToggleDesignTest(FView.Saved); }, nullptr,
              TRefusalShown::Message});
}

void TfrPayloadDesigner::ShowProject() {
  if (!FMain.Running()) return;
  TECSWorld& world = FMain.World();
  // Everything below draws from this snapshot, and the handlers act on its Project and Saved
  // handles until the next call replaces them.
  FView = PayloadDesignerShown(world);
  const bool saved = !FView.Saved.IsNull();

  // From here until the flag is cleared, index changes in the two combo boxes come from the
  // redraw. Without the flag, filling them would run SetPayloadHull or SetPayloadEnergySource on
  // the design being displayed.
  FUpdating = true;
  FSegPayload->setVisible(saved);
  FProblems->setVisible(saved);
  FTest->setVisible(saved);
  if (saved) {
    ShowSegment(*FSegPayload, true);
    ShowSegment(*FProblems, false);
    FProblems->setText(Q(FView.ProblemsText));
    FTest->setText(Q(FView.TestText));
  }
  FArchive->setText(Q(FView.ArchiveText));
  FName->SetFullText(Q(FView.Name));
  FSave->setVisible(FView.Start != TStartButtonState::Hidden);
  if (FView.Start != TStartButtonState::Hidden) FSave->setText(Q(FView.StartText));
  // The choices go in before the selection, since SelectId can find only ids that the boxes
  // already hold.
  FillCombos();
  SelectId(*FHull, FView.Hull);
  SelectId(*FEnergy, FView.Energy);
  FUpdating = false;
  RebuildSlots();

  // One check decides for both combo boxes and all the slots. When it refuses, its text replaces
  // their tooltips, so the user can see why they are disabled.
  const TActionResult editable = CanEditPayloadDesign(FView.Project);
  const QString why = Q(editable.Text);
  FHull->setEnabled(editable.Ok());
  FEnergy->setEnabled(editable.Ok());
  FHull->setToolTip(editable.Ok() ? "Корпус аппарата: класс, число слотов и масса" : why);
  FEnergy->setToolTip(editable.Ok() ? "Источник энергии для корпуса и приборов" : why);
  // This comes after RebuildSlots, so that buttons just added get their state and a tooltip from
  // their current text.
  for (TElidedButton* slot : FSlots) {
    slot->setEnabled(editable.Ok());
    slot->setToolTip(editable.Ok() ? slot->text() : why);
  }

  FReliability->setText(QString("Надежность: %1%").arg(FView.Reliability));
  FBar->SetReliability(FView.Reliability);
  // The text box gives its text back with plain \n line ends. Left with \r\n, an unchanged memo
  // would differ at every redraw, and setting it again would lose the scroll position and the
  // selection.
  const QString memo = Q(FView.Memo).replace("\r\n", "\n");
  if (FMemo->toPlainText() != memo) FMemo->setPlainText(memo);
  UpdatePreview();
}

void TfrPayloadDesigner::FillCombos() {
  TECSWorld& world = FMain.World();
  // One function names the entries of both boxes: it tries the hull component first, then the
  // energy source, and gives an empty string for an entity with neither.
  auto name = [](TECSEntity e) {
    TSCType hull;
    if (e.TryGet(hull)) return hull.name;
    TEnergySource source;
    return e.TryGet(source) ? source.name : std::string();
  };
  Refill(*FHull, FHullIds, PayloadHullChoices(world), name);
  Refill(*FEnergy, FEnergyIds, PayloadEnergyChoices(world), name);
}

void TfrPayloadDesigner::RebuildSlots() {
  const int count = FView.Slots;
  QWidget* content = FSlotArea->widget();
  // Existing buttons are kept and only the difference is made. Going from 3 slots to 5 adds slots
  // 4 and 5; going from 5 to 2 later removes 5, 4 and 3.
  while (int(FSlots.size()) < count) {
    // Slots count from 1 while FSlots counts from 0. The click handler captures this number for
    // good, which stays right because buttons are added and removed only at the end.
    const int slot = int(FSlots.size()) + 1;
    auto* button = new TElidedButton(content);
    button->setObjectName(QString("SlotButton_%1").arg(slot));
    button->setProperty("tag", slot);
    button->setFixedHeight(30);
    button->setFont(theme::FontOfSize(12));
    button->setStyleSheet("text-align: left; padding-left: 8px;");
    connect(button, &QPushButton::clicked, this,
            [this, slot] { dialogs::Guarded([this, slot] { SlotClick(slot); }); });
    // With only the stretch in the layout the count is 1 and the first button goes in at 0; the
    // next goes in at 1, still ahead of the stretch.
    FSlotLayout->insertWidget(FSlotLayout->count() - 1, button);
    FSlots.push_back(button);
  }
  // Surplus buttons go from the end.
  while (int(FSlots.size()) > count) {
    // Deleting a widget also takes it out of its layout, so the stretch is last again without
    // further work.
    delete FSlots.back();
    FSlots.pop_back();
  }
  // SlotTexts must hold at least FView.Slots entries, as each button takes the text at its own
  // index.
  for (int i = 0; i < count; ++i) FSlots[size_t(i)]->SetFullText(Q(FView.SlotTexts[size_t(i)]));
}

void TfrPayloadDesigner::UpdatePreview() {
  // Show answers whether the picture has to be drawn again; a redraw that changes nothing in the
  // model costs no new picture and does not raise the count.
  if (FPreview.Show(PayloadPreviewSpec(FView.Project))) {
    ++FPreviewBuilds;
    FPicture->Changed();
  }
}

void TfrPayloadDesigner::SlotClick(int slot) {
  if (!FMain.Running() || FView.Project.IsNull()) return;
  FSelectingSlot = slot;
  // The list opens with an entry that carries the null id, which DevicePicked turns into a null
  // device to empty the slot.
  std::vector<TListPopupItem> items{{"(пусто)", TECSEntity::NullId}};
  for (const TECSEntity device : PayloadDeviceChoices(FView.Project, slot))
    items.push_back({Q(device.Get<TDevice>().name), device.Id});
  FPopup->ShowItems(items);
  FPopup->Open();
}

void TfrPayloadDesigner::DevicePicked(uint32_t id) {
  if (!FMain.Running()) return;
  const TECSEntity device =
      id == TECSEntity::NullId ? TECSEntity::Null() : FMain.World().Unpack(id);
  // Project and slot are copied and then captured by value, so the action keeps its target even
  // when a redraw replaces FView.
  const TECSEntity project = FView.Project;
  const int slot = FSelectingSlot;
  ClosePopup();
  RunAction(FMain, *this, [project, slot, device] { return SetPayloadDevice(project, slot, device); });
}

void TfrPayloadDesigner::ClosePopup() { FPopup->Close(); }

bool TfrPayloadDesigner::PopupOpen() const { return FPopup->IsOpen(); }

void TfrPayloadDesigner::cbSCTypeChange() {
  // Three cases end here: a change made by ShowProject, a box with nothing selected, and no
  // running game. Only a real choice by the user reaches the action.
  if (FUpdating || FHull->currentIndex() < 0 || !FMain.Running()) return;
  const TECSEntity project = FView.Project;
  const TECSEntity hull = SelectedEntity(*FHull, FMain.World());
  RunAction(FMain, *this, [project, hull] { return SetPayloadHull(project, hull); });
}

void TfrPayloadDesigner::cbEnergyChange() {
  // The same conditions as for the hull apply; the index test also keeps an emptied box from
  // setting a null source.
  if (FUpdating || FEnergy->currentIndex() < 0 || !FMain.Running()) return;
  const TECSEntity project = FView.Project;
  const TECSEntity source = SelectedEntity(*FEnergy, FMain.World());
  RunAction(FMain, *this, [project, source] { return SetPayloadEnergySource(project, source); });
}
