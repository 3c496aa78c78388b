// The programme screen (frProgramme): the programme's memory over the tabs' pages, reached from
// the top bar's fields and the main menu, with its own back control. Pages "Журнал", "Миссии",
// "Графики", "История"; the window's tab bar stays below it and closes it. While it is open it
// has the keyboard (Tab goes round its own controls; the tab keys still close it).
#pragma once
#include "ui/screen/screen.h"
#include "ui/widgets/keyboard_focus.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TProgrammeChart;

class TfrProgramme : public TScreen {
 public:
  enum class TPage { Journal, Missions, Charts, History };
  explicit TfrProgramme(TfmMain& main, QWidget* parent = nullptr);

  void GameStarted() override;
  void Refresh() override;
  // Opens over the tabs on a page (the charts on one of their series, by its index).
  void Open(TPage page, int series = -1);
  // Opens a flight's story and post-mortem on the missions page.
  void OpenFlight(int flight);
  void Close();
  // Escape: "←".
  bool GoBack() override;
  TPage Page() const;

 private:
  void ShowPage(TPage page);
  void RefreshJournal();
  void RefreshMissions();
  void RefreshCharts();
  void RefreshHistory();
  void JournalTapped(int row);
  void MissionTapped(int row);
  void ShowStory();
  void ExportCsv();

  QPushButton* FBack;
  QStackedWidget* FPages;
  QButtonGroup* FPageButtons;
  QLabel* lbWaits;
  QLabel* lbStart;
  QComboBox* cbKind;
  QComboBox* cbBody;
  QListWidget* lstJournal;
  QListWidget* lstMissions;
  class TElidedLabel* lbStoryTitle;
  QPlainTextEdit* mmStory;
  QComboBox* cbSeries;
  QComboBox* cbSpan;
  TProgrammeChart* chPlot;
  QListWidget* lstHistory;
  // Where the keyboard was before the screen opened.
  TFocusReturn FFocus;
  int FFlight = -1;       // the flight whose story is open
  bool FFilling = false;  // the screen itself is refilling its lists and boxes
};
