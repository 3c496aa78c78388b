// The widget dump scripts read: what a widget declares (the game's own properties), its tooltip,
// group boxes with their titles, and whether a label's or button's text is cut.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/automation/widget_dump.h"
#include "ui/ui_fixture.h"

namespace {

const nlohmann::ordered_json* Entry(const nlohmann::ordered_json& tree, const std::string& name) {
  for (const auto& entry : tree["widgets"])
    if (entry["name"] == name) return &entry;
  return nullptr;
}

TEST_F(TUiTest, WidgetDumpGivesDeclaredPropertiesTooltipsTitlesAndCutTexts) {
  QWidget window;
  window.setObjectName("wnd");
  window.resize(200, 200);
  auto* layout = new QVBoxLayout(&window);
  auto* group = new QGroupBox("Отладка");
  group->setObjectName("gbDebug");
  auto* inGroup = new QVBoxLayout(group);
  auto* fits = new QLabel("Луна");
  fits->setObjectName("lbFits");
  fits->setProperty("fill", "#ff008000");
  fits->setProperty("tag", 3);
  fits->setToolTip("Спутник Земли");
  inGroup->addWidget(fits);
  auto* cut = new QLabel("Съемка поверхности из космоса высокого разрешения");
  cut->setObjectName("lbCut");
  cut->setFixedWidth(60);
  inGroup->addWidget(cut);
  auto* button = new QPushButton("Заблокировано навсегда и ещё дольше");
  button->setObjectName("btCut");
  button->setFixedWidth(50);
  inGroup->addWidget(button);
  auto* wide = new QPushButton("ОК");
  wide->setObjectName("btFits");
  wide->setFixedWidth(120);
  inGroup->addWidget(wide);
  layout->addWidget(group);
  window.show();
  QApplication::processEvents();

  const nlohmann::ordered_json tree = WidgetTree(window);
  const auto* groupEntry = Entry(tree, "gbDebug");
  ASSERT_NE(groupEntry, nullptr);
  EXPECT_EQ((*groupEntry)["title"], "Отладка");

  const auto* label = Entry(tree, "lbFits");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["text"], "Луна");
  EXPECT_EQ((*label)["fill"], "#ff008000");
  EXPECT_EQ((*label)["tag"], 3);
  EXPECT_EQ((*label)["tooltip"], "Спутник Земли");
  EXPECT_EQ((*label)["cut"], false);
  // Only what the game declares: no toolkit property of a label ("indent", "margin").
  EXPECT_FALSE(label->contains("indent"));
  EXPECT_FALSE(label->contains("margin"));

  const auto* cutLabel = Entry(tree, "lbCut");
  ASSERT_NE(cutLabel, nullptr);
  EXPECT_EQ((*cutLabel)["cut"], true);
  EXPECT_FALSE(cutLabel->contains("tooltip"));  // none set
  EXPECT_EQ((*Entry(tree, "btCut"))["cut"], true);
  EXPECT_EQ((*Entry(tree, "btFits"))["cut"], false);
}

TEST_F(TUiTest, WidgetDumpOfTheWindowNamesTheCardsPropertiesAndTheTabs) {
  Main->NewGame();
  Click("btnMissions");
  const nlohmann::ordered_json tree = WidgetTree(*Main);
  const auto* card = Entry(tree, "MissionCard_0");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ((*card)["look"], "panelstyle");
  const auto* tabs = Entry(tree, "TabControl1");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ((*tabs)["tabs"].size(), 7u);
  bool dotFound = false;
  for (const auto& entry : tree["widgets"])
    if (entry["name"] == "shDot1" && entry["visible"] == true) {
      dotFound = true;
      EXPECT_TRUE(entry.contains("fill"));
    }
  EXPECT_TRUE(dotFound);
}

}  // namespace
