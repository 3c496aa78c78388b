// The application object: no exception ever passes through the event loop.
#pragma once
#include <QApplication>
#include <string_view>

// Whether a value of QT_SCALE_FACTOR leaves the window a usable size: a number from 0.25 to 8
// (blanks around it allowed). Zero, a negative, a huge or no number would not.
bool UsableScaleFactor(std::string_view text);
// Drops an unusable QT_SCALE_FACTOR before the application is made, with one line on standard
// error, so the window keeps its own size; an empty or usable one is left alone.
void DropUnusableScaleFactor();

class TZelvoraApplication : public QApplication {
 public:
  TZelvoraApplication(int& argc, char** argv);
  // Delivers an event; an exception from its handler is shown to the player and the game goes on.
  bool notify(QObject* receiver, QEvent* event) override;
};
