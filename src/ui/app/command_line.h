// The developer switches: "--name" or "--name=value", names matched ignoring case, the first
// matching argument counts.
#pragma once
#include <QStringList>
#include <optional>

class TfmMain;
enum class TGameTab;

// The tab a name of the "tab" switch stands for ("space", "research", "building", "rocket",
// "payload", "missions", "saves", ignoring case).
std::optional<TGameTab> TabOfName(const QString& name);

// The value of switch `name` (empty when given without "="), or nothing when absent.
std::optional<QString> FindSwitch(const QStringList& arguments, const QString& name);

// A run that ends by itself ("exit", or a non-empty "shot", "widgets" or "ui-script") has no one
// to close a message box: its errors go to standard error, and the run still ends, failed.
bool RunsUnattended(const QStringList& arguments);

// Applies "quiet", "shot", "load", "dump", "reveal", "design", "panel", "back", "expand", "tab"
// and "exit" in that order, then starts the timer
// that takes the screenshot (and "--widgets") and ends the program, and plays "--ui-script".
void ApplyCommandLine(TfmMain& main, const QStringList& arguments);

// Goes on with what the switches started in a window rebuilt at a new size: the "--ui-script"
// from its next line. The other switches were applied to the game the window carried.
void ResumeCommandLine(TfmMain& main);

// Paints the tab control into the screenshot file and writes the widget dump, when asked for.
void ShotTimerTick(TfmMain& main);
