// The player's settings: the size of text and interface, whether a launch is watched, whether
// the month's notices come in a message box. Kept with QSettings as an INI file in the game's
// configuration folder; a file that cannot be trusted never stops the game.
#pragma once
#include <QString>
#include <array>
#include <filesystem>

struct TPlayerSettings {
  int SizePercent = 100;     // one of SizeChoices
  bool WatchLaunch = true;   // false: a launch show runs straight on to its result
  bool MonthNotices = true;  // false: the month's notices are not shown in a message box
};

// The sizes the settings page offers, in percent of the 360 x 657 layout.
inline constexpr std::array<int, 4> SizeChoices = {100, 125, 150, 200};
// A stored size brought to the nearest choice (below the smallest: the smallest, and so on).
int ClampSizePercent(long long percent);

// The settings in `file`. A missing file gives the defaults silently; a file that is not a
// plain file (a link, a folder, a device), too large or unreadable as INI gives the defaults and
// `warning` says why in one line; a value of the wrong type or out of range falls back to its
// default or is clamped, and `warning` says so too.
TPlayerSettings ReadPlayerSettings(const std::filesystem::path& file, QString& warning);
// Writes the settings; the reason in Russian when they could not be kept, else empty. A link
// or a folder in the file's place is left alone.
QString WritePlayerSettings(const std::filesystem::path& file, const TPlayerSettings& settings);

// The settings file: $ZELVORA_SETTINGS when set (a run from the source tree or a test points it
// elsewhere), else settings.ini in GameConfigFolder() ($XDG_CONFIG_HOME/zelvora).
std::filesystem::path SettingsFilePath();

// The settings the window runs with (read once at start, changed by the settings page).
TPlayerSettings& PlayerSettings();
// Reads the player's file into PlayerSettings(), one line on standard error when it is not
// trusted. The file is SettingsFilePath().
void LoadPlayerSettings();
// Keeps PlayerSettings() in the player's file; the reason when it could not.
QString SavePlayerSettings();

// The scale the window can open at: the size asked for, made smaller when the 360 x 657 layout
// would not fit the screen's available area (`width` x `height` in device pixels, room for the
// window's frame left), never below 1.
double FittedScale(int sizePercent, int width, int height);

// How the window was opened: the scale (1 at 100 %), the size asked for then, and whether the
// environment chose the scale instead of the setting.
struct TWindowSize {
  double Scale = 1.0;
  int Asked = 100;
  bool ByEnvironment = false;
};
TWindowSize& WindowSize();
