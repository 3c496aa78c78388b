// The application object: no exception ever passes through the event loop.
#pragma once
#include <QApplication>

class TZelvoraApplication : public QApplication {
 public:
  TZelvoraApplication(int& argc, char** argv);
  // Delivers an event; an exception from its handler is shown to the player and the game goes on.
  bool notify(QObject* receiver, QEvent* event) override;
};
