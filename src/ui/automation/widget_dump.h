// The window's widget tree as JSON, for tests and for anyone checking the game from a script.
#pragma once
#include <QString>
#include <nlohmann/json.hpp>

class QWidget;

// Every widget with an objectName, in tree order: name, class, geometry in window coordinates,
// visible, enabled, what it shows (text, items and current index, progress, a group's title),
// "cut" for labels and buttons, "tooltip" where one is set, and the game's own properties the
// widget carries (look, fill, tag, opacity …).
nlohmann::ordered_json WidgetTree(QWidget& window);
// Brings the game window's screens up to date with the running game (those behind closed tabs
// wait until they open), so that what is read of the window is what the player's would hold.
void CatchUpWindow(QWidget& window);
// The text a widget shows (label, button, edit, memo; a window's caption); empty for others.
QString WidgetText(QWidget& widget);
// The widget's text does not fit its width (or height) in its own font: a label or button whose
// text the player cannot read whole.
bool TextCut(QWidget& widget);
// Writes the tree; empty on success, else why not ("FILE: No space left on device").
QString WriteWidgetDump(QWidget& window, const QString& file);
