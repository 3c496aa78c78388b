// The main menu frame on the Saves tab.
#include "ui/menu/main_menu.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <QPlainTextEdit>
#include <QSpinBox>

#include "ecs/persistence/save_slots.h"
#include "mechanics/debug/debug_actions.h"
#include "mechanics/turn/game_settings.h"
#include "model/save_game.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/overlays/tutorial_script.h"
#include "present/programme_shown.h"
#include "ui/app/main_window.h"
#include "ui/menu/settings_page.h"
#include "ui/widgets/theme.h"

namespace {
// Asked before UnlockAll runs. The text names the effects the player agrees to, so it has to
// change together with what that action does.
const QString UnlockAllQuestion =
    "«Unlock all»: все исследования будут завершены, деньги заменены, пройдёт месяц. "
    "Идущую игру не вернуть. Продолжить?";
const QString BuildAllQuestion =
    "«Build all»: все здания встанут на последний уровень, пройдёт месяц. "
    "Идущую игру не вернуть. Продолжить?";

// The button is made without a parent; adding it to a layout gives it one, so a caller must place
// every button it gets from here.
QPushButton* MenuButton(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setMinimumHeight(36);
  return button;
}
}  // namespace

// Lays out the menu and connects its buttons once. Everything that depends on the game, such as
// slot texts, enabled buttons and the programme count, is left to Refresh, so the fields it
// touches (FSlots, FSave, FProgramme, FContractChance) must all be set by the end of this
// constructor.
TfrMainMenu::TfrMainMenu(TfmMain& main) : TScreen(main, "frMainMenu") {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(12, 16, 12, 12);
  layout->setVerticalSpacing(10);

  auto* title = new QLabel("ZELVORA");
  title->setObjectName("lbTitle");
  title->setAlignment(Qt::AlignCenter);
  title->setFont(theme::FontOfSize(26, true));
  theme::SetTextColour(*title, theme::DarkOrange);
  layout->addWidget(title, 0, 0, 1, 2);

  auto* newGame = MenuButton("btNewGame", "Новая игра");
  newGame->setMinimumHeight(44);
  newGame->setFont(theme::FontOfSize(16, true));
  layout->addWidget(newGame, 1, 0, 1, 2);

  FSlots = new QListWidget;
  FSlots->setObjectName("lbSlots");
  FSlots->setAccessibleName("Слоты сохранения");
  FSlots->setFont(theme::FontOfSize(13));
  FSlots->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list spans rows 2 to 6, beside the five buttons from load to settings, one button to a
  // row.
  layout->addWidget(FSlots, 2, 0, 5, 1);

  auto* load = MenuButton("btLoad", "Загрузить");
  auto* save = MenuButton("btSave", "Сохранить");
  auto* tutorial = MenuButton("btTutorial", "Обучение");
  FProgramme = MenuButton("btProgramme", "Программа");
  layout->addWidget(load, 2, 1);
  layout->addWidget(save, 3, 1);
  layout->addWidget(tutorial, 4, 1);
  layout->addWidget(FProgramme, 5, 1);
  auto* settings = MenuButton("btSettings", "Настройки");
  layout->addWidget(settings, 6, 1, Qt::AlignTop);
  // Row 6 takes spare height, which lengthens the slot list; the settings button in it is aligned
  // to the top and so keeps its own height. The empty row 9 has the same stretch and shares the
  // surplus.
  layout->setRowStretch(6, 1);
  layout->setRowMinimumHeight(6, 60);

  auto* exit = MenuButton("btExit", "Выход");
  layout->addWidget(exit, 7, 0, 1, 2);
  FDebug = BuildDebugGroup(main);
  layout->addWidget(FDebug, 8, 0, 1, 2);
  layout->setRowStretch(9, 1);
  layout->setColumnStretch(0, 1);

  // Wraps a handler so that each click runs it through dialogs::Guarded. The wrapper keeps a copy
  // of the handler and outlives this constructor, which is why the handlers capture lost by value
  // and not by reference.
  auto guard = [](auto handler) { return [handler] { dialogs::Guarded(handler); }; };
  // A running game is replaced, and a filled slot overwritten, only when the player says so.
  const QString lost = "Текущая игра будет потеряна.";
  // The question is skipped when no game runs, because the left side of the condition already
  // decides.
  connect(newGame, &QPushButton::clicked, this, guard([this, lost] {
            if (!Main().Running() || dialogs::Confirm(this, "Начать новую игру? " + lost))
              Main().NewGame();
          }));
  connect(FProgramme, &QPushButton::clicked, this, guard([this] { Main().OpenProgramme(0); }));
  connect(load, &QPushButton::clicked, this, guard([this, lost] {
            const std::string slot = SelectedSlot();
            // An empty name means that no line is selected, so the click does nothing.
            if (slot.empty()) return;
            // An empty slot answers with its error at once; there is nothing to weigh.
            if (Main().Running() && Main().SlotFilled(slot) &&
                !dialogs::Confirm(this, "Загрузить «" + QString::fromStdString(slot) + "»? " + lost))
              return;
            Main().LoadGame(slot);
          }));
  // Kept for Refresh, which disables the button while no game runs. The handler below relies on
  // that: it checks the slot but not whether there is a game to save.
  FSave = save;
  connect(save, &QPushButton::clicked, this, guard([this] {
            const std::string slot = SelectedSlot();
            if (slot.empty()) return;
            // Only a filled slot is asked about; an empty one is written at once.
            if (Main().SlotFilled(slot) &&
                !dialogs::Confirm(this, "Перезаписать «" + QString::fromStdString(slot) + "»?"))
              return;
            Main().SaveGame(slot);
          }));
  connect(tutorial, &QPushButton::clicked, this,
          guard([this] { StartTutorialScript(Main()); }));
  connect(exit, &QPushButton::clicked, this, [] { QApplication::quit(); });
  FSettings = new TfrSettings(this);
  connect(settings, &QPushButton::clicked, this, guard([this] { FSettings->Open(); }));
}

// Builds the debug group and returns it without a parent; the constructor's layout takes it over.
// The controls sit in an inner content widget that is shown and hidden as a whole. Actions on the
// game go through BindAction, so that their buttons can be updated with the other bindings, while
// the stage log, the 3D show and the two spin boxes are connected directly.
QGroupBox* TfrMainMenu::BuildDebugGroup(TfmMain& main) {
  // Developer shortcuts; the launch show can be tried without a mission. The group stays closed
  // until its caption is clicked, and keeps what it was while the window lives.
  auto* debug = new QGroupBox("Отладка");
  debug->setObjectName("DebugGroup");
  debug->setCheckable(true);
  // The toggled signal is connected further down, so this first closing does not reach its
  // handler; that is why the content is hidden by hand below.
  debug->setChecked(false);
  auto* outer = new QVBoxLayout(debug);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget;
  content->setObjectName("DebugContent");
  content->hide();
  outer->addWidget(content);
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(6, 4, 6, 6);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(4);
  auto small = [](const char* name, const QString& caption) {
    auto* button = MenuButton(name, caption);
    button->setMinimumHeight(30);
    // With the width policy Ignored the captions do not influence the column widths, so the equal
    // stretches set below can share the width evenly.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return button;
  };
  auto* unlock = small("btUnlockAll", "Unlock all");
  auto* build = small("btBuildAll", "Build all");
  auto* problems = small("btProblems", "Problems");
  auto* stageLog = small("btStageLog", "Лог этапов");
  // Two to a row: four to a row would cut their captions in the narrow window.
  grid->addWidget(unlock, 0, 0, 1, 2);
  grid->addWidget(build, 0, 2, 1, 2);
  grid->addWidget(problems, 1, 0, 1, 2);
  grid->addWidget(stageLog, 1, 2, 1, 2);

  auto* debugButton = small("DebugButton", "3D");
  FDebugEdit = new QLineEdit("4,2,1");
  FDebugEdit->setObjectName("DebugEdit");
  grid->addWidget(debugButton, 2, 0);
  grid->addWidget(FDebugEdit, 2, 1, 1, 3);

  auto caption = [](const char* name, const char* text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(theme::FontOfSize(10));
    return label;
  };
  FContractFrequency = new QSpinBox;
  FContractFrequency->setObjectName("SpinBox1");
  FContractFrequency->setAccessibleName("Частота контрактов");
  // The range must come before the value, since a spin box clamps to its current range. With Qt's
  // default maximum of 99, a setting of 150 set first would be shown as 99.
  FContractFrequency->setRange(0, 1000);
  FContractFrequency->setValue(GameSettings().ContractFrequency);
  // A placeholder until the first Refresh writes the current chance.
  FContractChance = new QLabel("0%");
  FContractChance->setObjectName("lbContractChance");
  FRocketCost = new QSpinBox;
  FRocketCost->setObjectName("SpinBox2");
  FRocketCost->setAccessibleName("Стоимость ракет, %");
  FRocketCost->setRange(0, 1000);
  FRocketCost->setValue(GameSettings().RocketCostPercent);
  grid->addWidget(caption("lbContractFrequency", "частота контрактов"), 3, 0, 1, 2);
  grid->addWidget(caption("lbRocketCostPercent", "Кстоим.ракет"), 3, 2, 1, 2);
  auto* frequencyRow = new QHBoxLayout;
  frequencyRow->addWidget(FContractFrequency, 1);
  frequencyRow->addWidget(FContractChance, 1);
  grid->addLayout(frequencyRow, 4, 0, 1, 2);
  grid->addWidget(FRocketCost, 4, 2, 1, 2);
  for (int column = 0; column < 4; ++column) grid->setColumnStretch(column, 1);

  // The stage log pops up over the slot list and goes with a second click.
  FStageLog = new QPlainTextEdit(this);
  // The log is a child of the menu and not of the group, and belongs to no layout. It can
  // therefore lie over the slot list and does not close with the group; StageLogClick gives it its
  // place.
  FStageLog->setObjectName("StageLogMemo");
  FStageLog->setReadOnly(true);
  FStageLog->hide();

  // Both change the running game for good: asked first (No, the default, changes nothing).
  BindAction(main, unlock, {[this] { return Main().Running() ? CanUnlockAll(Main().World())
                                                            : TActionResult::Done(); },
                            [this] {
                              // Declining counts as Done and not as a refusal, so the player's own
                              // "no" does not come back as a message.
                              if (!dialogs::Confirm(this, UnlockAllQuestion))
                                return TActionResult::Done();
                              return UnlockAll(Main().Game());
                            },
                            nullptr, TRefusalShown::Message});
  BindAction(main, build, {[] { return TActionResult::Done(); },
                           [this] {
                             if (!dialogs::Confirm(this, BuildAllQuestion))
                               return TActionResult::Done();
                             return BuildAll(Main().Game());
                           },
                           nullptr, TRefusalShown::Message});
  connect(debug, &QGroupBox::toggled, this, [content](bool open) {
    // A hidden widget takes no room in its layout, so the closed group shrinks and gives the
    // height back to the menu.
    content->setVisible(open);
    // Opening enables every control of the group: their bindings say again which may act.
    if (open) UpdateActionBindings(*content);
  });
  BindAction(main, problems, {[] { return TActionResult::Done(); }, [this] {
                                RevealAllProblems(Main().World());
                                return TActionResult::Done();
                              }, nullptr, TRefusalShown::Message});
  auto guard = [](auto handler) { return [handler] { dialogs::Guarded(handler); }; };
  connect(stageLog, &QPushButton::clicked, this, guard([this] { StageLogClick(); }));
  connect(debugButton, &QPushButton::clicked, this, guard([this] { DebugButtonClick(); }));
  // Connected after setValue, so filling the box does not write the setting back. Later changes go
  // straight into the shared settings, and by default a spin box reports while the player types:
  // entering 250 stores 2, then 25, then 250.
  connect(FContractFrequency, &QSpinBox::valueChanged, this,
          [](int value) { GameSettings().ContractFrequency = value; });
  connect(FRocketCost, &QSpinBox::valueChanged, this,
          [](int value) { GameSettings().RocketCostPercent = value; });
  return debug;
}

// Toggles the log. The text is rebuilt on each click, before the visibility is tested, so an
// opened log shows the world as it is at that moment; without a running game it opens empty.
void TfrMainMenu::StageLogClick() {
  FStageLog->clear();
  if (Main().Running())
    for (const std::string& line : StageLogLines(Main().World()))
      FStageLog->appendPlainText(QString::fromStdString(line));
  if (FStageLog->isVisible()) {
    FStageLog->hide();
    return;
  }
  const QRect area = FSlots->geometry();
  // The list's left offset is used as the margin on both sides, so the log also covers the button
  // column: with an offset of 12 and a menu 400 wide it becomes 376 wide. The place is computed at
  // the click and does not follow a later resize.
  FStageLog->setGeometry(area.x(), area.y(), width() - 2 * area.x(), area.height());
  FStageLog->show();
  // The debug group and the settings page join the menu after the log is created and would
  // otherwise be stacked above it.
  FStageLog->raise();
}

// Brings the menu in line with the current game and settings. It must also work with no game
// running, so everything that reads the world is behind a Running() test.
void TfrMainMenu::Refresh() {
  FSave->setEnabled(Main().Running());
  FSave->setToolTip(Main().Running() ? QString() : "Нет начатой игры: сохранять нечего");
  FContractChance->setText(QString::fromStdString(ContractChanceText(GameSettings().ContractChance)));
  // Read before the list may be cleared, because clearing resets the current row to -1.
  const int selected = FSlots->currentRow();
  // The lines are made once and then only given their new texts (an unchanged text repaints
  // nothing); the current slot comes back selected as after the first fill.
  if (FSlots->count() != int(SaveSlotNames.size())) {
    FSlots->clear();
    for (size_t i = 0; i < SaveSlotNames.size(); ++i) FSlots->addItem(QString());
  }
  for (size_t i = 0; i < SaveSlotNames.size(); ++i)
    FSlots->item(int(i))->setText(QString::fromStdString(Main().SlotLine(SaveSlotNames[i])));
  if (selected >= 0) FSlots->setCurrentRow(selected);
  // With three waiting items the caption ends in "(3)"; with none, or without a game, it is the
  // plain word.
  const int waits = Main().Running() ? ProgrammeWaitCount(World()) : 0;
  FProgramme->setEnabled(Main().Running());
  FProgramme->setToolTip(Main().Running() ? "" : "Сначала начните или загрузите игру");
  FProgramme->setText(waits > 0 ? QString("Программа (%1)").arg(waits) : QString("Программа"));
}

// Maps the selected line to its slot name by position, which holds because Refresh fills the lines
// in the order of SaveSlotNames. Load and save both treat the empty result as nothing to do.
std::string TfrMainMenu::SelectedSlot() const {
  const int row = FSlots->currentRow();
  // The current row alone is not enough: a list view can have a current line, for instance after
  // getting the focus, while nothing is selected.
  if (row < 0 || row >= int(SaveSlotNames.size()) || FSlots->selectedItems().isEmpty()) return {};
  return std::string(SaveSlotNames[size_t(row)]);
}

void TfrMainMenu::DebugButtonClick() {
  const auto launch = ParseDebugLaunch(FDebugEdit->text());
  // Text that does not parse ends the click silently, before the tab is changed.
  if (!launch) return;
  Main().SelectTab(TGameTab::Missions);
  Main().ShowDebugLaunch3D(launch->Counts, launch->ForceProblems);
}
