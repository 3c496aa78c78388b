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

#include "ecs/persistence/save_slots.h"
#include "ui/widgets/dialogs.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/app/main_window.h"
#include "ui/widgets/theme.h"

namespace {
QPushButton* MenuButton(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setMinimumHeight(36);
  return button;
}
}  // namespace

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
  FSlots->setFont(theme::FontOfSize(13));
  FSlots->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(FSlots, 2, 0, 4, 1);

  auto* load = MenuButton("btLoad", "Загрузить");
  auto* save = MenuButton("btSave", "Сохранить");
  auto* tutorial = MenuButton("btTutorial", "Обучение");
  layout->addWidget(load, 2, 1);
  layout->addWidget(save, 3, 1);
  layout->addWidget(tutorial, 4, 1);
  layout->setRowStretch(5, 1);
  layout->setRowMinimumHeight(5, 60);

  auto* exit = MenuButton("btExit", "Выход");
  layout->addWidget(exit, 6, 0, 1, 2);
  // Developer shortcuts; the launch show can be tried without a mission.
  auto* debug = new QGroupBox("Отладка");
  debug->setObjectName("DebugGroup");
  auto* debugLayout = new QHBoxLayout(debug);
  auto* debugButton = MenuButton("DebugButton", "3D");
  FDebugEdit = new QLineEdit("4,2,1");
  FDebugEdit->setObjectName("DebugEdit");
  debugLayout->addWidget(debugButton);
  debugLayout->addWidget(FDebugEdit, 1);
  layout->addWidget(debug, 7, 0, 1, 2);
  layout->setRowStretch(8, 1);
  layout->setColumnStretch(0, 1);

  auto guard = [](auto handler) { return [handler] { dialogs::Guarded(handler); }; };
  connect(newGame, &QPushButton::clicked, this, guard([this] { Main().NewGame(); }));
  connect(load, &QPushButton::clicked, this, guard([this] {
            const std::string slot = SelectedSlot();
            if (!slot.empty()) Main().LoadGame(slot);
          }));
  connect(save, &QPushButton::clicked, this, guard([this] {
            const std::string slot = SelectedSlot();
            if (!slot.empty()) Main().SaveGame(slot);
          }));
  // The tutorial arrives with its own screen; until then the button does nothing.
  tutorial->setEnabled(false);
  connect(exit, &QPushButton::clicked, this, [] { QApplication::quit(); });
  connect(debugButton, &QPushButton::clicked, this, guard([this] { DebugButtonClick(); }));
}

void TfrMainMenu::Refresh() {
  const int selected = FSlots->currentRow();
  FSlots->clear();
  for (const std::string_view slot : SaveSlotNames)
    FSlots->addItem(QString::fromStdString(SlotListLine(Main().SaveFolder(), slot)));
  if (selected >= 0) FSlots->setCurrentRow(selected);
}

std::string TfrMainMenu::SelectedSlot() const {
  const int row = FSlots->currentRow();
  if (row < 0 || row >= int(SaveSlotNames.size()) || FSlots->selectedItems().isEmpty()) return {};
  return std::string(SaveSlotNames[size_t(row)]);
}

void TfrMainMenu::DebugButtonClick() {
  const auto launch = ParseDebugLaunch(FDebugEdit->text());
  if (!launch) return;
  Main().SelectTab(TGameTab::Missions);
  Main().ShowDebugLaunch3D(launch->Counts, launch->ForceProblems);
}
