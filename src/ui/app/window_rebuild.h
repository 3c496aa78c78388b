// Building the window again, in the same process, when the player picks another interface size.
// Qt fixes an application's scale when it is made, so main() runs the window in a loop: the
// size box asks for a rebuild, the event loop ends once the action in hand is over, and main()
// makes a new application and window at the new scale and hands them what the old one carried.
#pragma once
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "mechanics/session/game_session.h"
#include "ui/app/tab_table.h"

// What the window keeps for the session, taken out of one window and given to the next: the
// running game as it is (moved, never through a save file) and what the player was looking at.
struct TWindowCarry {
  std::optional<TGameSession> Game;
  std::filesystem::path SaveFolder = ".";
  bool Quiet = false;
  TGameTab Tab = TGameTab::Saves;
  bool SettingsOpen = false;
  // The menu: the line chosen in the slot list, the "Отладка" group open, its engine counts.
  int SlotRow = -1;
  bool DebugOpen = false;
  QString DebugCounts;
  int32_t LaunchPace = 1;
  bool Active = false;  // the window had the keyboard: the new one takes it
  // The window's place, in pixels at scale 1: its frame's top left from the top left of its
  // screen's available area, that area's size (the new scale is fitted to it) and what the frame
  // adds to the window.
  bool Placed = false;
  QString Screen;
  QPoint Place;
  QSize Area;
  QSize Frame;
};

class QWidget;

// The available area of the screen `window` stands on, in pixels at scale 1 (what the window's
// scale is fitted to); empty without a screen.
QSize AvailableAreaAtScaleOne(const QWidget& window);

// Where a window `frame` pixels large (frame included) goes in an available area of `area`
// pixels, asked to stand at `place` from its top left: there when it fits, else moved in just
// enough to fit (to the top left when it is larger than the area).
QPoint PlaceInArea(QPoint place, QSize frame, QSize area);

// Whether this run rebuilds its window: main() allows it; a test's window is never rebuilt.
void AllowWindowRebuild(bool allowed);
// Asks for the window to be built again at the size now set; false, with nothing asked, when
// this run does not rebuild. The event loop ends as soon as the action in hand is over; while a
// script line plays, the script player ends it after the line.
bool AskWindowRebuild();
bool WindowRebuildAsked();
// Forgets an asked rebuild: main() has built the new window, or the run ends instead.
void ForgetWindowRebuild();
// While set, an asked rebuild leaves the event loop running: the script player ends it.
void SetRebuildWaitsForScript(bool waits);
