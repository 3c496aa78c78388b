// Test fixture for the window: one offscreen application for the whole program, a fresh save
// folder and a main window per test, dialogs answered by the script queue instead of a person.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/ecs.h"
#include "model/components.h"
#include "ui/app/main_window.h"

class TUiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The widget a script would name ("lbMoney", "MissionCard_0/lbLine1", "text:Принять").
  QWidget* Widget(const QString& name);
  QString Text(const QString& name);
  QString Fill(const QString& name);
  // A person's click (the script player's): fails the test on a hidden or disabled widget.
  void Click(const QString& name);
  // Puts LaunchDayGame's slot "Слот 1" into this test's save folder.
  void CopyLaunchDayGame();
  // The mission of the new game with this name.
  TECSEntity MissionNamed(const std::string& name);
  TECSWorld& World() { return Main->World(); }

  std::filesystem::path Folder;
  std::unique_ptr<TfmMain> Main;
};

// The simulator's script words (a player's actions) that prepare the game's first programme
// mission, "Испытательный запуск", in a new game of seed 1 up to its launch day.
const std::vector<const char*>& FirstMissionToLaunchDay();
// A folder holding that game on its launch day in the slot "Слот 1", played once for all tests.
const std::filesystem::path& LaunchDayGame();

// The design's only problem from now on, of the domain given: it fires at the first chance
// (a launch's first checkpoint, a stage's first line).
void GiveSureProblem(TECSEntity design, TProblemDomain domain, TProblemDanger danger,
                     int32_t failChance, TProblemEffect effect = TProblemEffect::peRollPenalty);
