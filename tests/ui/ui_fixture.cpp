// The window test fixture.
#include "ui/ui_fixture.h"

#include <QApplication>
#include <sstream>
#include <unistd.h>

#include "model/components.h"
#include "tools/sim/sim_session.h"
#include "ui/app/application.h"
#include "ui/app/settings.h"
#include "ui/widgets/dialogs.h"
#include "ui/automation/ui_script.h"
#include "ui/automation/widget_dump.h"

// Gives every test a fresh main window, a temporary folder of its own and helpers that find, read
// and click widgets by name. The application object is created once per process and kept; argc and
// argv are static because Qt refers to them for as long as it lives. SetUp prepares the folder and
// settings before the window, and TearDown takes them down in reverse. The free functions supply
// ready data: a launch-day save played once and shared by copying, and a design with a single
// problem.
void TUiTest::SetUpTestSuite() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  new TZelvoraApplication(argc, argv);
}

void TUiTest::SetUp() {
  Folder = std::filesystem::temp_directory_path() /
           ("zelvora_ui_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears what an interrupted run with the same process id and test name may have left.
  std::filesystem::remove_all(Folder);
  std::filesystem::create_directories(Folder);
  dialogs::SetScripted(true);
  // Each test starts from the default settings, kept in its own folder.
  qputenv("ZELVORA_SETTINGS", QByteArray::fromStdString((Folder / "settings.ini").string()));
  // Settings and window size outlive a test, so they are reset before the window is built from
  // them.
  PlayerSettings() = {};
  WindowSize() = {};
  Main = std::make_unique<TfmMain>();
  Main->SetSaveFolder(Folder);
  Main->show();
  QApplication::processEvents();
}

void TUiTest::TearDown() {
  // The window goes first, since its save thread may still be using the folder.
  Main.reset();
  std::error_code ignored;
  std::filesystem::remove_all(Folder, ignored);
}

// A missing widget fails the test without stopping it and returns null, so callers must check the
// result.
QWidget* TUiTest::Widget(const QString& name) {
  QWidget* widget = FindScriptWidget(*Main, name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

QString TUiTest::Text(const QString& name) {
  QWidget* widget = Widget(name);
  return widget != nullptr ? WidgetText(*widget) : QString();
}

QString TUiTest::Fill(const QString& name) {
  QWidget* widget = Widget(name);
  return widget != nullptr ? widget->property("fill").toString() : QString();
}

// The assertion leaves only this helper; the calling test carries on after a missing widget.
void TUiTest::Click(const QString& name) {
  QWidget* widget = Widget(name);
  ASSERT_NE(widget, nullptr) << name.toStdString();
  QString why;
  EXPECT_TRUE(ClickWidget(*widget, &why)) << why.replace("widget", name).toStdString();
  QApplication::processEvents();
}

// copy_file throws if the target exists, so this works once per test folder.
void TUiTest::CopyLaunchDayGame() {
  for (const char* ext : {".sav", ".meta"})
    std::filesystem::copy_file(LaunchDayGame() / (std::string("Слот 1") + ext),
                               Folder / (std::string("Слот 1") + ext));
}

TECSEntity TUiTest::MissionNamed(const std::string& name) {
  auto& missions = World().Storage<TMission>();
  // Payload and Dense run in parallel, so an index found in one names the entity in the other; the
  // first match wins.
  for (int32_t i = 0; i < missions.DenseUsed; ++i)
    if (missions.Payload[size_t(i)].name == name) return World().Unpack(missions.Dense[size_t(i)]);
  ADD_FAILURE() << "no mission " << name;
  return TECSEntity::Null();
}

const std::vector<const char*>& FirstMissionToLaunchDay() {
  // Order matters: designs are developed before the mission uses them, and the turns between, 2 +
  // 2 + 2 + 3 = 9, let the work finish.
  static const std::vector<const char*> words = {
      "new", "research ОРМ-65", "payload new", "payload hull \"Исследовательская ракета\"",
      "payload develop \"Зонд\"", "accept 2", "turn 2", "mission 2 payload \"Зонд\"",
      "mission 2 build-payload", "rocket new", "rocket payload 30",
      "rocket stage 1 ОРМ-65 2", "rocket develop \"Р-1\"", "turn 2",
      "mission 2 rocket \"Р-1\"", "mission 2 build-rocket", "turn 2", "mission 2 plan +1",
      "turn 3"};
  return words;
}

const std::filesystem::path& LaunchDayGame() {
  // The static initialiser plays the game on the first call only; the fixed seed keeps it
  // repeatable.
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() /
                      ("zelvora_launch_day_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::ostringstream log;
    TSimOptions options;
    options.Seed = 1;
    options.SavesFolder = path;
    options.Autosave = false;
    TSimSession sim(options, log);
    for (const char* line : FirstMissionToLaunchDay())
      if (!sim.RunLine(line)) ADD_FAILURE() << log.str();
    if (!sim.RunLine("save \"Слот 1\"")) ADD_FAILURE() << log.str();
    return path;
  }();
  return folder;
}

void GiveSureProblem(TECSEntity design, TProblemDomain domain, TProblemDanger danger,
                     int32_t failChance, TProblemEffect effect) {
  TECSWorld& world = *design.World;
  const TECSEntity tmpl = world.NewEntity();
  tmpl.Add(TProblemTemplate{"Отказ телеметрии", "Описание", domain, danger, {}, effect, 0});
  const TECSEntity problem = world.NewEntity();
  problem.Add(TProblemTemplateRef{tmpl});
  problem.Add(TProblemChances{10000, failChance});
  problem.Add(TProblemInfo{});
  problem.Add(TProblemState{});
  problem.Add(TProblemLog{});
  problem.Add(TProblemOwner{design});
  TProblems list;
  list.items[0] = problem;
  list.count = 1;
  // Put comes last, once the count matches the one filled slot, and replaces any list the design
  // had.
  design.Put(list);
}
