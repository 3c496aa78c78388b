// The player's settings: kept and read again, a hostile file falling back to the defaults with a
// reason, values clamped, the window fitted to the screen, and the settings page acting at once
// on the month's message box and the launch show.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "ui/app/settings.h"
#include "ui/menu/main_menu.h"
#include "ui/menu/settings_page.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/automation/ui_script.h"
#include "ui/widgets/dialogs.h"
#include "model/components.h"
#include "ui/ui_fixture.h"

namespace {
namespace fs = std::filesystem;

// Every test gets a folder of its own under the system's temporary one, named from the process id
// and the test's name, so that test processes running side by side do not touch each other's
// files. SetUp names File but does not create it: a test starts with the settings file missing.
class SettingsFile : public ::testing::Test {
 public:
  void SetUp() override {
    Folder = fs::temp_directory_path() /
             ("zelvora_settings_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, or the missing-file case
    // could find a file.
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    File = Folder / "settings.ini";
  }
  void TearDown() override {
    // With an error code given, a failed clean-up is ignored instead of throwing a filesystem
    // error out of the test.
    std::error_code ignored;
    fs::remove_all(Folder, ignored);
  }
  // The stream is a temporary, closed at the end of the statement, so a read that follows sees the
  // whole text. Binary mode keeps the bytes as given.
  void Write(const std::string& text) { std::ofstream(File, std::ios::binary) << text; }

  // Public, because the case lambdas below reach them through a SettingsFile&, which protected
  // access would refuse to a test class derived from this one.
  fs::path Folder, File;
};

// Compares field by field: a field added to TPlayerSettings has to be added here too, or the tests
// will not notice it being lost.
bool Same(const TPlayerSettings& a, const TPlayerSettings& b) {
  return a.SizePercent == b.SizePercent && a.WatchLaunch == b.WatchLaunch &&
         a.MonthNotices == b.MonthNotices;
}
}  // namespace

TEST_F(SettingsFile, WhatIsWrittenIsReadBackAndAMissingFileIsTheDefaultsSilently) {
  // Starts non-empty, so the check below proves that a silent read clears the warning and does not
  // merely leave it alone.
  QString warning = "x";
  EXPECT_TRUE(Same(ReadPlayerSettings(File, warning), TPlayerSettings{}));
  EXPECT_TRUE(warning.isEmpty());
  // The two switches are off together and then one at a time, so two keys swapped in the file
  // would show.
  for (const TPlayerSettings& settings :
       {TPlayerSettings{200, false, false}, TPlayerSettings{125, true, false},
        TPlayerSettings{100, false, true}}) {
    ASSERT_EQ(WritePlayerSettings(File, settings), "");
    EXPECT_TRUE(Same(ReadPlayerSettings(File, warning), settings)) << settings.SizePercent;
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
  }
  // The folder is made when it is missing.
  const fs::path deeper = Folder / "zelvora" / "settings.ini";
  ASSERT_EQ(WritePlayerSettings(deeper, {150, true, true}), "");
  EXPECT_EQ(ReadPlayerSettings(deeper, warning).SizePercent, 150);
}

TEST_F(SettingsFile, AHostileFileGivesTheDefaultsWithOneReason) {
  // Each case makes File itself, since a link or a folder cannot be written as text. The junk has
  // its length given, 10, because it ends in two zero bytes that would otherwise cut it short.
  const struct {
    const char* What;
    std::function<void(SettingsFile&)> Make;
  } cases[] = {
      {"junk", [](SettingsFile& t) { t.Write(std::string("\x01\xff[[[\n=\n\0\0", 10)); }},
      {"huge", [](SettingsFile& t) {
         // The first lines alone would be a valid size of 200; the defaults are expected because a
         // megabyte of comment follows them.
         t.Write("[interface]\nsize_percent=200\n" + std::string(1 << 20, '#'));
       }},
      {"link", [](SettingsFile& t) {
         // The link's target is a valid file, so reading through the link would give 200 and fail
         // the case.
         std::ofstream(t.Folder / "real.ini") << "[interface]\nsize_percent=200\n";
         fs::create_symlink(t.Folder / "real.ini", t.File);
       }},
      {"folder", [](SettingsFile& t) { fs::create_directories(t.File / "inside"); }},
  };
  for (const auto& c : cases) {
    std::error_code ignored;
    // Without this the link left by one case would stand in the way of the folder made by the
    // next. remove_all takes away the link, not its target.
    fs::remove_all(File, ignored);
    c.Make(*this);
    QString warning;
    EXPECT_TRUE(Same(ReadPlayerSettings(File, warning), TPlayerSettings{})) << c.What;
    EXPECT_TRUE(warning.startsWith("настройки по умолчанию")) << c.What << ": "
                                                               << warning.toStdString();
    EXPECT_FALSE(warning.contains('\n')) << c.What;
  }
  // Neither a link nor a folder is written over.
  EXPECT_NE(WritePlayerSettings(File, {200, true, true}), "");
  // File is still the folder from the loop's last case, so this check depends on the order of the
  // cases.
  EXPECT_TRUE(fs::is_directory(File));
}

TEST_F(SettingsFile, WrongTypesFallBackAndOutOfRangeSizesAreClamped) {
  // Keys that are absent keep their defaults. A number too big for an int still counts as too
  // large and gives 200, not the default 100; 140 becomes 150. Unknown sections and 0 for false
  // bring no warning.
  const struct {
    const char* Text;
    TPlayerSettings Expected;
    bool Warned;
  } cases[] = {
      {"[interface]\nsize_percent=ten\n[launch]\nwatch=maybe\n", {100, true, true}, true},
      {"[interface]\nsize_percent=-5\n", {100, true, true}, true},
      {"[interface]\nsize_percent=99999999999999999\n", {200, true, true}, true},
      {"[interface]\nsize_percent=140\n", {150, true, true}, true},
      {"[interface]\nsize_percent=125\n[month]\nnotices_box=false\n", {125, true, false}, false},
      {"[launch]\nwatch=0\n[unknown]\nkey=1\n", {100, false, true}, false},
  };
  for (const auto& c : cases) {
    Write(c.Text);
    QString warning;
    EXPECT_TRUE(Same(ReadPlayerSettings(File, warning), c.Expected)) << c.Text;
    EXPECT_EQ(!warning.isEmpty(), c.Warned) << c.Text << warning.toStdString();
  }
}

TEST_F(SettingsFile, TheVariableNamesTheFileElseTheConfigFolderHoldsIt) {
  // The environment belongs to the whole process, so both values are put back at the end. The
  // checks are EXPECT, not ASSERT, so that a failure still reaches that restoring.
  const QByteArray old = qgetenv("ZELVORA_SETTINGS"), config = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "/tmp/cfg");
  qputenv("ZELVORA_SETTINGS", "/tmp/elsewhere/test.ini");
  EXPECT_EQ(SettingsFilePath().string(), "/tmp/elsewhere/test.ini");
  qputenv("ZELVORA_SETTINGS", "");
  EXPECT_EQ(SettingsFilePath().string(), "/tmp/cfg/zelvora/settings.ini");
  qputenv("ZELVORA_SETTINGS", old);
  qputenv("XDG_CONFIG_HOME", config);
}

TEST(WindowFit, TheWindowFitsTheScreenAtEverySize) {
  // A common laptop screen, less a panel of 32 pixels.
  for (const int size : SizeChoices) {
    // The height leaves (736 - 40) / 657, about 1.059, so every larger choice is cut to between
    // 1.0 and that.
    const double scale = FittedScale(size, 1366, 768 - 32);
    EXPECT_LE(657 * scale + 40, 768 - 32) << size;
    EXPECT_LE(360 * scale, 1366) << size;
    EXPECT_LE(scale, size / 100.0) << size;
    EXPECT_GE(scale, 1.0) << size;
  }
  // A tall screen takes every size as asked; a small one never goes below the layout's own.
  EXPECT_DOUBLE_EQ(FittedScale(200, 2560, 1600), 2.0);
  EXPECT_DOUBLE_EQ(FittedScale(150, 1920, 1080), 1.5);
  EXPECT_DOUBLE_EQ(FittedScale(200, 800, 600), 1.0);
  // (1080 - 40) / 657 is 1.5829...; the exact comparison holds only if the scale is cut to
  // hundredths.
  EXPECT_DOUBLE_EQ(FittedScale(200, 1920, 1080), 1.58);
}

TEST_F(TUiTest, TheSettingsPageKeepsEachChangeAndClosesWithEscape) {
  // The focus is put here first because closing the page has to bring it back, as the last check
  // shows.
  Widget("btSettings")->setFocus();
  Click("btSettings");
  auto* page = Main->MainMenu()->Settings();
  ASSERT_TRUE(page->isVisible());
  auto* size = qobject_cast<QComboBox*>(Widget("cbSize"));
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->currentText(), "100 %");
  size->setCurrentIndex(size->findText("200 %"));
  // The test's screen leaves room for more than the layout's own size: the window is to be
  // rebuilt (main() does it; a test's window stays).
  EXPECT_EQ(Text("lbSizeNote"), "Окно перестраивается под новый размер.");
  Click("chWatchLaunch");
  Click("chMonthNotices");
  QString warning;
  // Read from the disk, not from the settings in memory: each change must have been written
  // without the page being closed.
  const TPlayerSettings kept = ReadPlayerSettings(Folder / "settings.ini", warning);
  EXPECT_EQ(kept.SizePercent, 200);
  EXPECT_FALSE(kept.WatchLaunch);
  EXPECT_FALSE(kept.MonthNotices);

  // Tab goes round the page's own controls, never to the menu under it.
  for (int i = 0; i < 5; ++i) {
    QString why;
    EXPECT_TRUE(PressKey(*Main, "Tab", &why)) << why.toStdString();
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget())) << i;
  }
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Sent to the size box, so Escape must close the page even from a control that handles keys
  // itself. sendEvent returns after delivery, so the result can be checked at once.
  QApplication::sendEvent(size, &escape);
  EXPECT_FALSE(page->isVisible());
  // The keyboard is back where the page was opened from.
  EXPECT_EQ(QApplication::focusWidget(), Widget("btSettings"));
}

TEST_F(TUiTest, ASizeCutToFitTheScreenIsToldOnThePage) {
  PlayerSettings().SizePercent = 200;
  // A scale of 1.1 against the 200 asked for gives the note its 110 %.
  WindowSize() = {1.1, 200, false};
  Click("btSettings");
  EXPECT_EQ(Text("lbSizeNote"), "Окно уменьшено до 110 %, чтобы поместиться на экране.");
  WindowSize() = {1.0, 100, true};
  // Opening the page again works out the note anew. Nothing is cut at 1.0 and 100, so the text
  // comes from the flag alone.
  Main->MainMenu()->Settings()->Open();
  EXPECT_EQ(Text("lbSizeNote"), "Размер окна задан переменной QT_SCALE_FACTOR.");
}

TEST_F(TUiTest, TheMonthsMessageBoxFollowsTheSetting) {
  Main->NewGame();
  // Going back to true shows that the setting is looked up at each refresh.
  for (const bool shown : {true, false, true}) {
    PlayerSettings().MonthNotices = shown;
    const size_t before = dialogs::History().size();
    World().NewEntity().Add(TShowNotification{"Событие"});
    Main->UpdateAllViews();
    EXPECT_EQ(dialogs::History().size(), before + (shown ? 1 : 0)) << shown;
    // The notification is used up even when no box is shown; otherwise it would turn up in the
    // next round's message.
    EXPECT_EQ(World().Count<TShowNotification>(), 0);
  }
}

TEST_F(TUiTest, ALaunchNotWatchedRunsStraightOn) {
  Main->NewGame();
  for (const bool watch : {true, false}) {
    // Set before the launch is shown, which is when it has to take effect; HideLaunch then ends
    // the show before the next round.
    PlayerSettings().WatchLaunch = watch;
    Main->ShowDebugLaunch3D({1}, false);
    EXPECT_EQ(Main->Launch3D()->FastForward(), !watch) << watch;
    Main->Launch3D()->HideLaunch();
  }
}
