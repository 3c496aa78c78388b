// The programme screen: journal, missions with their stories, plots and history, over the tabs.
#include "ui/programme/programme_screen.h"

#include <fstream>

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "mechanics/journal/figures_csv.h"
#include "present/programme_shown.h"
#include "ui/app/game_tabs.h"
#include "ui/app/main_window.h"
#include "ui/programme/programme_chart.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/window_cover.h"

namespace {

// Kept as UTF-8: labels turn it into a QString, and ExportCsv into a path by u8path.
constexpr const char* CsvFileName = "Программа.csv";

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// `spoken`: what a screen reader calls the list.
QListWidget* MakeList(const char* name, const char* spoken) {
  auto* list = new QListWidget;
  list->setObjectName(name);
  list->setAccessibleName(spoken);
  list->setWordWrap(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setFont(theme::FontOfSize(12));
  return list;
}

QComboBox* MakeCombo(const char* name) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->setFont(theme::FontOfSize(12));
  // The width comes from six characters, not from the longest entry, so a long name cannot push
  // the box beside it out of the row.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(6);
  return combo;
}

// Marks the screen's own changes of its lists and boxes while it refills them.
struct TFilling {
  // Puts back the value it found rather than false, so a refill inside another does not switch the
  // handlers on too early. It must be a named local: an unnamed one would end at its own line and
  // guard nothing.
  bool& flag;
  bool was;
  explicit TFilling(bool& f) : flag(f), was(f) { flag = true; }
  ~TFilling() { flag = was; }
};

// The returned lambda takes no arguments, so it fits signals that carry an index as well as those
// that carry none. Handlers that need the row call dialogs::Guarded themselves.
auto Guard(std::function<void()> handler) {
  return [handler] { dialogs::Guarded(handler); };
}

}  // namespace

TfrProgramme::TfrProgramme(TfmMain& main, QWidget* parent) : TScreen(main, "frProgramme", parent) {
  // It lies over the pages: its own background hides them.
  setAutoFillBackground(true);
  TakeWindowKeyboard(*this, TCoverShortcuts::Window);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x26));
  setPalette(palette);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  root->setSpacing(4);

  auto* head = new QHBoxLayout;
  auto* back = FBack = new QPushButton("←");
  back->setObjectName("btBack");
  back->setToolTip("Назад");
  back->setFont(theme::FontOfSize(14, true));
  back->setFixedWidth(36);
  head->addWidget(back);
  // A button's id is its page's index in FPages and its TPage value at once. The names, the
  // captions and the order in which the pages are added below must stay in step with that enum, or
  // a button opens a different page.
  FPageButtons = new QButtonGroup(this);
  const char* names[] = {"btPageJournal", "btPageMissions", "btPageCharts", "btPageHistory"};
  const char* captions[] = {"Журнал", "Миссии", "Графики", "История"};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(captions[i]);
    button->setObjectName(names[i]);
    button->setCheckable(true);
    button->setFont(theme::FontOfSize(11, true));
    // Measured in the bold font just set, so the caption has its full width plus 22 pixels however
    // narrow the window gets.
    button->setMinimumWidth(QFontMetrics(button->font()).horizontalAdvance(captions[i]) + 22);
    FPageButtons->addButton(button, i);
    head->addWidget(button, 1);
  }
  root->addLayout(head);

  FPages = new QStackedWidget;
  root->addWidget(FPages, 1);

  // Журнал
  auto* journal = new QWidget;
  auto* jl = new QVBoxLayout(journal);
  jl->setContentsMargins(0, 0, 0, 0);
  lbWaits = new QLabel;
  lbWaits->setObjectName("lbWaits");
  lbWaits->setWordWrap(true);
  lbWaits->setFont(theme::FontOfSize(12));
  theme::SetTextColour(*lbWaits, theme::DarkOrange);
  jl->addWidget(lbWaits);
  auto* filters = new QHBoxLayout;
  cbKind = MakeCombo("cbKind");
  cbKind->setAccessibleName("Вид записей");
  // Rows follow the order of JournalKindsShown(), and RefreshJournal uses the row as an index into
  // that same list; sorting the box would break the match. The series and span boxes on the charts
  // page work the same way.
  for (const TJournalKindShown& kind : JournalKindsShown()) cbKind->addItem(Q(kind.Name));
  // Left empty here: its entries come from the game's journal, so RefreshJournal fills it.
  cbBody = MakeCombo("cbBody");
  cbBody->setAccessibleName("Тело");
  filters->addWidget(cbKind, 1);
  filters->addWidget(cbBody, 1);
  jl->addLayout(filters);
  lstJournal = MakeList("lstJournal", "Журнал");
  jl->addWidget(lstJournal, 1);
  lbStart = new QLabel;
  lbStart->setObjectName("lbJournalStart");
  lbStart->setWordWrap(true);
  lbStart->setFont(theme::FontOfSize(11));
  theme::SetTextColour(*lbStart, theme::Grey);
  jl->addWidget(lbStart);
  FPages->addWidget(journal);

  // Миссии
  auto* missions = new QWidget;
  auto* ml = new QVBoxLayout(missions);
  ml->setContentsMargins(0, 0, 0, 0);
  lstMissions = MakeList("lstMissions", "Миссии программы");
  ml->addWidget(lstMissions, 1);
  lbStoryTitle = new TElidedLabel;
  lbStoryTitle->setObjectName("lbStoryTitle");
  lbStoryTitle->setFont(theme::FontOfSize(12, true));
  ml->addWidget(lbStoryTitle);
  mmStory = new QPlainTextEdit;
  mmStory->setObjectName("mmStory");
  mmStory->setReadOnly(true);
  mmStory->setFont(theme::FontOfSize(12));
  ml->addWidget(mmStory, 1);
  FPages->addWidget(missions);

  // Графики
  auto* charts = new QWidget;
  auto* cl = new QVBoxLayout(charts);
  cl->setContentsMargins(0, 0, 0, 0);
  auto* choice = new QHBoxLayout;
  cbSeries = MakeCombo("cbSeries");
  cbSeries->setAccessibleName("Ряд графика");
  for (const TPlotSeriesShown& s : PlotSeriesShown()) cbSeries->addItem(Q(s.Name));
  cbSpan = MakeCombo("cbSpan");
  cbSpan->setAccessibleName("Период графика");
  for (const TPlotSpanShown& s : PlotSpansShown()) cbSpan->addItem(Q(s.Name));
  // Picks the third span as the first choice. It is set before the signals are connected, so
  // nothing is drawn yet.
  cbSpan->setCurrentIndex(2);
  choice->addWidget(cbSeries, 2);
  choice->addWidget(cbSpan, 1);
  cl->addLayout(choice);
  chPlot = new TProgrammeChart;
  chPlot->setObjectName("chPlot");
  cl->addWidget(chPlot, 1);
  auto* csv = new QPushButton("Экспорт CSV");
  csv->setObjectName("btExportCsv");
  csv->setFont(theme::FontOfSize(12, true));
  csv->setToolTip("Помесячные показатели программы — в файл «" + QString(CsvFileName) +
                  "» рядом с сохранениями");
  cl->addWidget(csv);
  FPages->addWidget(charts);

  // История
  lstHistory = MakeList("lstHistory", "История");
  FPages->addWidget(lstHistory);

  connect(back, &QPushButton::clicked, this, Guard([this] { Close(); }));
  connect(FPageButtons, &QButtonGroup::idClicked, this,
          [this](int id) { dialogs::Guarded([this, id] { ShowPage(TPage(id)); }); });
  // The screen's own refills change these too; only the player's choices act.
  for (QComboBox* combo : {cbKind, cbBody})
    connect(combo, &QComboBox::currentIndexChanged, this, Guard([this] {
              if (!FFilling) RefreshJournal();
            }));
  for (QComboBox* combo : {cbSeries, cbSpan})
    connect(combo, &QComboBox::currentIndexChanged, this, Guard([this] {
              if (!FFilling) RefreshCharts();
            }));
  // Follows the current row, so arrow keys act as a click does. Clearing the list changes the row
  // too, which is why refills hold FFilling.
  connect(lstJournal, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FFilling) dialogs::Guarded([this, row] { JournalTapped(row); });
  });
  connect(lstMissions, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FFilling) dialogs::Guarded([this, row] { MissionTapped(row); });
  });
  connect(csv, &QPushButton::clicked, this, Guard([this] { ExportCsv(); }));
  // Matches the stack, which starts on its first page. setChecked does not send idClicked, so no
  // refresh runs.
  FPageButtons->button(0)->setChecked(true);
  hide();
}

// Forgets what belonged to the game before: the chosen flight, whose number could mean another one
// now, and the body filter, back to its first row. The guard keeps that change from redrawing the
// journal in the middle of the reset.
void TfrProgramme::GameStarted() {
  const TFilling filling(FFilling);
  FFlight = -1;
  cbBody->setCurrentIndex(0);
  Close();
}

TfrProgramme::TPage TfrProgramme::Page() const {
  return TPage(FPages->currentIndex());
}

// `series` preselects a plot; a negative or too large value leaves the player's choice. The guard
// avoids a needless drawing, as ShowPage draws the page at the end anyway.
void TfrProgramme::Open(TPage page, int series) {
  if (!Main().Running()) return;
  if (series >= 0 && series < cbSeries->count()) {
    const TFilling filling(FFilling);
    cbSeries->setCurrentIndex(series);
  }
  // Taken before show(), while the focus is still where the player left it; Close makes the
  // matching call.
  FFocus.Opening(*this);
  // The screen has to be shown before ShowPage, because Refresh returns at once while it is hidden
  // and the page would open with old contents.
  show();
  raise();
  ShowPage(page);
}

// The flight is stored first: the missions page reads FFlight while it refreshes, to select the
// row and show the story.
void TfrProgramme::OpenFlight(int flight) {
  FFlight = flight;
  Open(TPage::Missions);
}

// May be called at any time; when already hidden it leaves the focus alone. Both focus questions
// are asked before hide(), since hiding a widget moves the focus out of it and the answers would
// be lost.
void TfrProgramme::Close() {
  if (isHidden()) return;
  const bool focused = HoldsFocus(*this);
  const bool returned = FFocus.Closing(*this);
  hide();
  // The control it was opened from is gone or hidden: the page's first control instead.
  if (focused && !returned) FocusFirstTabStop(*Main().Tabs()->currentWidget());
}

// Goes through the back button, so the key and the mouse share one path to Close.
bool TfrProgramme::GoBack() { return ClickForKey(FBack); }

// Sets both the stack and the button, because Open arrives here without a button having been
// clicked. Checking the button by code does not send idClicked, so this does not call itself
// again.
void TfrProgramme::ShowPage(TPage page) {
  FPages->setCurrentIndex(int(page));
  FPageButtons->button(int(page))->setChecked(true);
  Refresh();
}

void TfrProgramme::Refresh() {
  // Hidden, it has nothing to draw: the work is done when it opens.
  if (!isVisible() || !Main().Running()) return;
  // Only the page on view is rebuilt; the others are brought up to date by ShowPage when the
  // player turns to them.
  switch (Page()) {
    case TPage::Journal:
      RefreshJournal();
      break;
    case TPage::Missions:
      RefreshMissions();
      break;
    case TPage::Charts:
      RefreshCharts();
      break;
    case TPage::History:
      RefreshHistory();
      break;
  }
}

// Reads both filters, asks for the matching lines, then rebuilds the body box and the list. The
// guard covers all of it, since clearing and refilling the box would otherwise call this method
// again from within.
void TfrProgramme::RefreshJournal() {
  const TFilling filling(FFilling);
  TECSWorld& world = World();
  const std::vector<TJournalKindShown> kinds = JournalKindsShown();
  const TJournalKindShown kind = kinds[size_t(std::max(0, cbKind->currentIndex()))];
  // Row 0 is the "all bodies" entry, and −1 is the box before its first fill; neither is the name
  // of a body, so neither is passed on as one.
  const std::string body = cbBody->currentIndex() > 0 ? cbBody->currentText().toStdString() : "";
  const TJournalShown shown = JournalShown(world, kind, body);
  // The first few at the top of the page; all of them in the tooltip.
  constexpr size_t ShownWaits = 3;
  // With five waits the label shows three lines and "… и ещё 2", while the tooltip holds all five.
  // With exactly three there is no last line.
  QString waits, all;
  for (size_t i = 0; i < shown.Waits.size(); ++i) {
    const QString line = "⚠ " + Q(shown.Waits[i]);
    all += (all.isEmpty() ? "" : "\n") + line;
    if (i < ShownWaits) waits += (waits.isEmpty() ? "" : "\n") + line;
  }
  if (shown.Waits.size() > ShownWaits)
    waits += QString("\n… и ещё %1").arg(shown.Waits.size() - ShownWaits);
  lbWaits->setText(waits.isEmpty() ? "Ничего не ждёт решения." : waits);
  lbWaits->setToolTip(all);
  // The choice is kept by its text, not by its row, because a body new to the journal may shift
  // the rows below it.
  const QString current = cbBody->currentText();
  cbBody->clear();
  cbBody->addItem("Все тела");
  for (const std::string& b : shown.Bodies) cbBody->addItem(Q(b));
  cbBody->setCurrentIndex(std::max(0, cbBody->findText(current)));
  lstJournal->clear();
  for (const TJournalLineShown& line : shown.Lines) {
    auto* item = new QListWidgetItem(Q(line.Text));
    // The row carries what JournalTapped needs: the flight, negative when the entry has none, and
    // the kind beside it under the next role. Change the roles in both places together.
    item->setData(Qt::UserRole, line.Flight);
    item->setData(Qt::UserRole + 1, int(line.Kind));
    if (line.Kind == TJournalKind::jkHistory) item->setForeground(QColor(theme::DarkOrange));
    lstJournal->addItem(item);
  }
  lbStart->setText(Q(shown.Start));
}

// Rebuilds the list and selects FFlight again, so a refresh does not lose the player's place. The
// guard silences the row signal, so ShowStory is called directly; it also runs when nothing is
// selected.
void TfrProgramme::RefreshMissions() {
  const TFilling filling(FFilling);
  TECSWorld& world = World();
  lstMissions->clear();
  int selected = -1;
  for (const TFlightShown& flight : FlightsShown(world)) {
    auto* item = new QListWidgetItem(Q(flight.Line) + (flight.PostMortem ? " · ⚠ разбор" : ""));
    item->setData(Qt::UserRole, flight.Flight);
    // The count before the item is added is the row it will get: the third flight is found at
    // count 2, row 2.
    if (flight.Flight == FFlight) selected = lstMissions->count();
    lstMissions->addItem(item);
  }
  if (selected >= 0) lstMissions->setCurrentRow(selected);
  ShowStory();
}

// No guard is needed, as this reads the boxes without changing them. A box with nothing chosen
// gives −1, which is taken as the first entry.
void TfrProgramme::RefreshCharts() {
  const std::vector<TPlotSeriesShown> series = PlotSeriesShown();
  const std::vector<TPlotSpanShown> spans = PlotSpansShown();
  chPlot->Show(PlotShown(World(), series[size_t(std::max(0, cbSeries->currentIndex()))].Series,
                         spans[size_t(std::max(0, cbSpan->currentIndex()))].Months));
}

// Nothing listens to this list's rows, so it can be cleared and filled without the guard.
void TfrProgramme::RefreshHistory() {
  lstHistory->clear();
  for (const THistoryLineShown& row : HistoryShown(World())) {
    QString text = Q(row.Mission) + "\nу вас — " + Q(row.Yours) + ", в истории — " + Q(row.Real);
    if (!row.Lead.empty()) text += "\n" + Q(row.Lead);
    lstHistory->addItem(text);
  }
}

// Works from FFlight alone, not from the selected row. A negative flight clears the title and
// shows the prompt to choose a mission.
void TfrProgramme::ShowStory() {
  lbStoryTitle->SetFullText(FFlight >= 0 ? Q(FlightTitle(World(), FFlight)) : QString());
  mmStory->setPlainText(FFlight >= 0 ? Q(FlightStory(World(), FFlight))
                                     : "Выберите миссию, чтобы прочитать её историю.");
}

void TfrProgramme::JournalTapped(int row) {
  QListWidgetItem* item = lstJournal->item(row);
  // The row is −1 when the list loses its current item, and item() then gives null.
  if (item == nullptr) return;
  const int flight = item->data(Qt::UserRole).toInt();
  if (flight >= 0) {
    // Put off until the list has finished with the click or key that brought us here, because
    // opening a flight changes the page under it. The flight is copied, as a refill may delete the
    // item first; `this` as context cancels the call if the screen is destroyed.
    QTimer::singleShot(0, this, [this, flight] { OpenFlight(flight); });
    return;
  }
  // Research and buildings open on their own tabs; the programme screen steps aside.
  const auto kind = TJournalKind(item->data(Qt::UserRole + 1).toInt());
  // Saves stands here for "no tab": entries of other kinds without a flight lead nowhere and leave
  // the screen open.
  const TGameTab tab = kind == TJournalKind::jkResearch   ? TGameTab::Research
                       : kind == TJournalKind::jkBuilding ? TGameTab::Buildings
                                                          : TGameTab::Saves;
  if (tab == TGameTab::Saves) return;
  // Delayed for the same reason as above. Close comes before the switch, so this screen no longer
  // lies over the pages when the new tab appears.
  QTimer::singleShot(0, this, [this, tab] {
    Close();
    Main().SelectTab(tab);
  });
}

// The choice is stored and not just shown, so that the next refresh can find the row again.
void TfrProgramme::MissionTapped(int row) {
  QListWidgetItem* item = lstMissions->item(row);
  if (item == nullptr) return;
  FFlight = item->data(Qt::UserRole).toInt();
  ShowStory();
}

void TfrProgramme::ExportCsv() {
  // u8path reads the name as UTF-8; a plain narrow string would go through the system's code page
  // on Windows and could spoil the Cyrillic letters.
  const std::filesystem::path path = Main().SaveFolder() / std::filesystem::u8path(CsvFileName);
  // Binary mode writes the text byte for byte, with line ends as they were built, and an earlier
  // export is replaced, not added to.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const std::string csv = MonthlyFiguresCsv(World());
  file.write(csv.data(), std::streamsize(csv.size()));
  // Closed before the test, because the last buffered bytes are written only now and a full disk
  // may show up here. A failed open or write also leaves the stream in error, so one check covers
  // all three.
  file.close();
  if (!file) {
    dialogs::ShowMessage(this, "Не удалось записать файл «" + QString(CsvFileName) + "»");
    return;
  }
  dialogs::ShowMessage(this, "Показатели записаны в «" + QString(CsvFileName) + "»");
}
