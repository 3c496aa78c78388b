// The window's switches table, printed by "--help".
#include "ui/app/usage.h"

// Builds the help text as one string, with the given save folder set into the line about the save
// slots. It only returns the text, neither printing it nor reading any switch, so a changed switch
// has to be changed here by hand as well. The names listed for the tab switch are the SwitchName
// values of the tab table.
std::string WindowUsage(const std::filesystem::path& defaultSaves) {
  // Adjacent literals are joined by the compiler; only around the folder is there a real
  // concatenation, which works because one side is a std::string.
  return "usage: zelvora [SWITCHES]\n"
         "Zelvora: run a national space programme from January 1955 (the game is in Russian).\n"
         "A switch is --name or --name=value; names ignore case and the first match counts.\n"
         "\n"
         "  --saves=DIR      the folder of the save slots (default: " +
         defaultSaves.string() +
         ")\n"
         "  --quiet          the game's notifications are not shown in a message box\n"
         "  --load=SLOT      loads a slot (\"Слот 1\", \"Автосохранение\" ...) at start\n"
         "  --dump=FILE      writes the design dump; without --shot nothing after it applies\n"
         "  --reveal[=mock]  every problem of every design known (mock: the staged looks)\n"
         "  --design[=payload]  opens a copy of the rocket (payload) design with most problems\n"
         "  --panel[=payload]   opens the rocket (payload) designer's editor or its problems\n"
         "  --back           closes both problems panels\n"
         "  --expand         expands the first discovered, unsolved problem of both panels\n"
         "  --tab=NAME       opens a tab: space, research, building, rocket, payload, missions,\n"
         "                   saves\n"
         "  --shot=FILE      1.5 s after start, with a game running, paints the tabs into FILE\n"
         "                   and quits\n"
         "  --exit           quits 0.3 s after start (when no screenshot is taken)\n"
         "  --widgets=FILE   writes the widget tree as JSON and quits\n"
         "  --ui-script=FILE plays a script of a person's actions on the window, then quits\n"
         "  --help           prints this text\n"
         "  --version        prints the version\n";
}
