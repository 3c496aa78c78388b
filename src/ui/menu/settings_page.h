// TfrSettings: the "Настройки" page over the main menu: the size of text and interface, the
// launch show's default and the month's message box. Every change is kept at once; a new size
// rebuilds the window at that size (see app/window_rebuild.h), the page open on it again. While
// open it has the keyboard (Tab goes round its controls; the window's shortcuts still fire);
// Escape closes it, the focus back on the control that opened it.
#pragma once
#include <QWidget>

#include "ui/widgets/keyboard_focus.h"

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
  // "Настройки", which the page gives the keyboard's focus back to.
  TFocusReturn FFocus;
};
