// TfrSettings: the "Настройки" page over the main menu: the size of text and interface, the
// launch show's default and the month's message box. Every change is kept at once; a new size
// rebuilds the window at that size (see app/window_rebuild.h), the page open on it again.
#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

class TfrSettings : public QWidget {
 public:
  explicit TfrSettings(QWidget* parent);
  // Shows the page over its parent with the settings the window runs with.
  void Open();
  void Close();
  // What the page says about the size: the scale the window opened at, the one asked for.
  QString SizeNote() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Keeps what the controls show and tells of a failure.
  void Changed();
  void Fill();

  QComboBox* FSize;
  QLabel* FSizeNote;
  QCheckBox* FWatchLaunch;
  QCheckBox* FMonthNotices;
};
