// Reading and writing the player's settings.
#include "ui/app/settings.h"

#include <QSettings>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "ecs/persistence/regular_file.h"
#include "mechanics/session/user_folders.h"
#include "ui/widgets/dialogs.h"

namespace {
// A settings file is a few lines; anything much longer is not one.
constexpr uint64_t MaxSettingsBytes = 64 * 1024;
// Room for the window's frame and title when it is fitted to the screen.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 40;
// Size of the layout at scale 1. FittedScale divides the free room by these two, so they must
// change together with the layout.
constexpr int LayoutWidth = 360;
constexpr int LayoutHeight = 657;

// The part before the slash becomes the section of the INI file and the rest the key in it. After
// a rename, values stored under the old key are no longer found and the default applies.
const char* const SizeKey = "interface/size_percent";
const char* const WatchKey = "launch/watch";
const char* const NoticesKey = "month/notices_box";

// Why the path cannot be read as the settings file, or empty (a missing file is fine).
QString UntrustedPath(const std::filesystem::path& file) {
  std::error_code error;
  // symlink_status looks at the path itself, not at what a link points to; plain status would
  // follow the link and the symlink test below could never match.
  const auto status = std::filesystem::symlink_status(file, error);
  if (error || status.type() == std::filesystem::file_type::not_found) return {};
  const QString name = QString::fromStdString(file.string());
  if (status.type() == std::filesystem::file_type::symlink) return name + " — ссылка, а не файл";
  if (status.type() == std::filesystem::file_type::directory) return name + " — папка, а не файл";
  if (status.type() != std::filesystem::file_type::regular) return name + " — не обычный файл";
  // A failed file_size returns the largest value its type holds, so a failure ends here too. A
  // file of exactly 65536 bytes still passes.
  if (std::filesystem::file_size(file, error) > MaxSettingsBytes || error)
    return name + " слишком велик";
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadRegularFile(file, MaxSettingsBytes);
  } catch (const std::exception&) {
    return name + " не читается";
  }
  // The INI reader takes almost anything; a settings file is text the game wrote.
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The decoder converts only when its result becomes a QString, so this assignment has to come
  // before hasError is asked below.
  const QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  // Tab, line feed and carriage return are the only characters below 0x20 let through. A zero byte
  // is valid UTF-8, so only this test catches it.
  const bool control = std::any_of(text.begin(), text.end(), [](QChar c) {
    return c.unicode() < 0x20 && c != '\n' && c != '\r' && c != '\t';
  });
  if (utf8.hasError() || control) return name + " повреждён";
  return {};
}

// Keeps the first complaint and drops later ones, so the warning stays one line however many
// values are bad.
void Note(QString& warning, const QString& line) {
  if (warning.isEmpty()) warning = line;
}

// A missing key gives the fallback silently, while a present but unknown word gives it with a
// warning. Case and outer spaces don't matter: " TRUE " reads as true, "yes" as the fallback.
bool ReadBool(const QSettings& ini, const char* key, bool fallback, QString& warning) {
  if (!ini.contains(key)) return fallback;
  const QString text = ini.value(key).toString().trimmed().toLower();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  Note(warning, QString("значение %1 непонятно, взято по умолчанию").arg(key));
  return fallback;
}
}  // namespace

// The strict comparison keeps the earlier choice on a tie, and the choices ascend, so the smaller
// one wins: 175 is 25 away from both 150 and 200 and gives 150.
int ClampSizePercent(long long percent) {
  int best = SizeChoices.front();
  for (const int choice : SizeChoices)
    if (std::llabs(percent - choice) < std::llabs(percent - best)) best = choice;
  return best;
}

TPlayerSettings ReadPlayerSettings(const std::filesystem::path& file, QString& warning) {
  warning.clear();
  TPlayerSettings settings;
  if (file.empty()) return settings;
  // Checked before QSettings opens the path, since the INI reader would accept nearly any content.
  if (const QString why = UntrustedPath(file); !why.isEmpty()) {
    warning = "настройки по умолчанию: " + why;
    return settings;
  }
  const QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
  if (ini.status() != QSettings::NoError) {
    warning = "настройки по умолчанию: " + QString::fromStdString(file.string()) + " повреждён";
    return settings;
  }
  if (ini.contains(SizeKey)) {
    bool ok = false;
    // ok turns false for text that isn't a whole number or doesn't fit a long long; the default
    // size then stays. A number off the list is still used: 130 becomes 125, with a warning.
    const long long size = ini.value(SizeKey).toString().trimmed().toLongLong(&ok);
    if (!ok)
      Note(warning, QString("значение %1 непонятно, взято по умолчанию").arg(SizeKey));
    else if (ClampSizePercent(size) != size)
      Note(warning, QString("значение %1 вне допустимых, взято ближайшее").arg(SizeKey));
    if (ok) settings.SizePercent = ClampSizePercent(size);
  }
  settings.WatchLaunch = ReadBool(ini, WatchKey, settings.WatchLaunch, warning);
  settings.MonthNotices = ReadBool(ini, NoticesKey, settings.MonthNotices, warning);
  return settings;
}

QString WritePlayerSettings(const std::filesystem::path& file, const TPlayerSettings& settings) {
  if (file.empty()) return "Не удалось сохранить настройки: папка настроек не определена";
  std::error_code error;
  const auto status = std::filesystem::symlink_status(file, error);
  // Only a missing or a regular file may be written over; this comes before the folder is made, so
  // a refusal changes nothing on disk.
  if (!error && status.type() != std::filesystem::file_type::not_found &&
      status.type() != std::filesystem::file_type::regular)
    return "Не удалось сохранить настройки: на месте файла " +
           QString::fromStdString(file.string()) + " лежит не файл";
  // A bare file name has no parent path, and then there is no folder to create.
  if (!file.parent_path().empty())
    if (const std::string why = EnsureFolder(file.parent_path()); !why.empty())
      return "Не удалось сохранить настройки: " + QString::fromStdString(why);
  QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
  // Drops every key already in the file, so only the three set below remain.
  ini.clear();
  ini.setValue(SizeKey, settings.SizePercent);
  ini.setValue(WatchKey, settings.WatchLaunch);
  ini.setValue(NoticesKey, settings.MonthNotices);
  // Forces the write now, so that the status read next tells whether it succeeded; otherwise it
  // would happen later, after the result was returned.
  ini.sync();
  if (ini.status() != QSettings::NoError)
    return "Не удалось сохранить настройки в " + QString::fromStdString(file.string());
  return {};
}

std::filesystem::path SettingsFilePath() {
  // A variable set to an empty string counts as unset.
  if (const char* file = std::getenv("ZELVORA_SETTINGS"); file != nullptr && *file != '\0')
    return std::filesystem::path(file);
  return GameConfigFolder() / "settings.ini";
}

TPlayerSettings& PlayerSettings() {
  // Made on the first call and shared by all callers through the reference, so a change made by
  // one is seen by the rest.
  static TPlayerSettings settings;
  return settings;
}

void LoadPlayerSettings() {
  QString warning;
  PlayerSettings() = ReadPlayerSettings(SettingsFilePath(), warning);
  if (!warning.isEmpty())
    std::fprintf(stderr, "%s\n", dialogs::Printable(warning).constData());
}

QString SavePlayerSettings() { return WritePlayerSettings(SettingsFilePath(), PlayerSettings()); }

// For 200 % on 1920 x 1080 the width allows 1904 / 360 = 5.28 and the height 1040 / 657 = 1.582,
// so the result is 1.58.
double FittedScale(int sizePercent, int width, int height) {
  const double asked = ClampSizePercent(sizePercent) / 100.0;
  const double room = std::min(double(width - FrameWidth) / LayoutWidth,
                               double(height - FrameHeight) / LayoutHeight);
  // Down to whole hundredths, so the window never ends a pixel too tall.
  const double fits = std::floor(room * 100.0) / 100.0;
  // The lower bound is applied last and wins over the fit: a 360 x 657 screen has room for only
  // 0.93, yet the scale is 1.
  return std::max(1.0, std::min(asked, fits));
}

TWindowSize& WindowSize() {
  static TWindowSize size;
  return size;
}
