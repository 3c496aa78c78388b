// The widget dump scripts read: what a widget declares (the game's own properties), its tooltip,
// group boxes with their titles, and whether a label's or button's text is cut.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/automation/widget_dump.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/lines_label.h"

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

// A widget that fits its text itself answers for what it shows: two lines that hold the whole
// text are not cut (a plain label of that width would be), a word too long for its line breaks
// inside, and what is left after the last line is.
TEST_F(TUiTest, WidgetDumpAsksASelfFittingWidgetWhetherItIsCut) {
  QWidget window;
  window.setObjectName("wnd");
  struct TCase {
    QWidget* widget;
    bool cut;
  };
  const QString name = "Орбитальная станция";
  auto* twoLines = new TLinesLabel(2, &window);
  twoLines->SetText(name);
  auto* oneLine = new TLinesLabel(1, &window);
  oneLine->SetText(name);
  auto* longWord = new TLinesLabel(2, &window);
  longWord->SetText("Сверхтяжёлаяракета");
  auto* tooLong = new TLinesLabel(2, &window);
  tooLong->SetText(name + " " + name + " " + name);
  auto* boxFits = new TElidedLabel(&window, true);
  boxFits->SetText(name);
  auto* button = new TElidedButton(&window);
  button->SetFullText(name + " " + name);
  const QFontMetrics metrics(window.font());
  const int width = metrics.horizontalAdvance(name) * 3 / 4;
  for (QWidget* widget : {static_cast<QWidget*>(twoLines), static_cast<QWidget*>(oneLine),
                          static_cast<QWidget*>(longWord), static_cast<QWidget*>(tooLong)})
    widget->setFixedSize(width, 2 * metrics.lineSpacing());
  boxFits->setFixedSize(width, 3 * metrics.lineSpacing());
  button->setFixedSize(width, 30);
  const TCase cases[] = {{twoLines, false}, {oneLine, true},  {longWord, false},
                         {tooLong, true},   {boxFits, false}, {button, true}};
  for (const TCase& c : cases) {
    EXPECT_EQ(TextCut(*c.widget), c.cut) << c.widget->metaObject()->className() << " "
                                         << WidgetText(*c.widget).toStdString();
  }
  // What the dump writes is the text itself, whole, with the tooltip that shows it.
  tooLong->setObjectName("lbTooLong");
  const nlohmann::ordered_json tree = WidgetTree(window);
  const auto* entry = Entry(tree, "lbTooLong");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ((*entry)["cut"], true);
  EXPECT_EQ((*entry)["text"], (name + " " + name + " " + name).toStdString());
  EXPECT_EQ((*entry)["tooltip"], (*entry)["text"]);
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
