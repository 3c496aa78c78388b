// The window's keys: one per tab, one for "След. ход", one for the programme screen, F1 for
// the list of keys. Each key does what a click on its control would, only while a person could
// click it.
#pragma once
#include <QString>
#include <vector>

class QKeyEvent;
class TfmMain;
enum class TGameTab;

struct TWindowKey {
  QString Sequence;  // as QKeySequence writes it ("Ctrl+1")
  QString What;
};

// The keys of the window with the screen of `tab` in front (or the programme screen over it),
// in the order F1 lists them.
std::vector<TWindowKey> WindowKeys(TGameTab tab, bool programmeInFront = false);
// The text F1 shows.
QString WindowKeysText(TGameTab tab, bool programmeInFront = false);
// Makes the window's shortcuts.
void InstallWindowKeys(TfmMain& main);
// A key no control of the window used: Escape goes one level back on the screen in front, Page
// Up and Page Down scroll its scroll area. Whether the key did something.
bool WindowKeyUnused(TfmMain& main, const QKeyEvent& key);
