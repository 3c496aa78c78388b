// Texts a widget may cut by its width: a combo box's current text comes whole in its tooltip
// (below the combo's own), a list line has its whole text as tooltip, a chance bar's percentages
// always fit on the bar, and the widget dump tells a cut list line that lacks its tooltip.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "ui/automation/widget_dump.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/chance_bar.h"
#include "ui/widgets/cut_texts.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/theme.h"

namespace {

TEST_F(TUiTest, AComboBoxGivesACutTextWholeInItsTooltip) {
  QComboBox combo;
  combo.setFixedWidth(120);
  combo.addItems({"Зонд", "Исследовательская ракета большой дальности"});
  combo.show();
  QApplication::processEvents();
  EXPECT_FALSE(ComboTextCut(combo));
  EXPECT_EQ(combo.toolTip(), "");
  combo.setCurrentIndex(1);
  EXPECT_TRUE(ComboTextCut(combo));
  EXPECT_EQ(combo.toolTip(), "Исследовательская ракета большой дальности");
  // The combo's own tooltip (a refusal, say) comes first, the whole text below it.
  combo.setToolTip("Тип аппарата");
  QApplication::processEvents();
  EXPECT_EQ(combo.toolTip(), "Тип аппарата\nИсследовательская ракета большой дальности");
  combo.setCurrentIndex(0);
  EXPECT_EQ(combo.toolTip(), "Тип аппарата");
  combo.setFixedWidth(600);
  combo.setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(combo.toolTip(), "Тип аппарата");
}

TEST_F(TUiTest, ChanceBarPercentagesFitWhateverTheShares) {
  TChanceBar bar({"rectChances", "rectFail", "textFail", "rectPartial", "textPartial", {},
                  "rectIdeal", "textIdeal"});
  bar.setFixedSize(320, 26);
  bar.show();
  const std::pair<int, int> chances[] = {{2, 0}, {0, 0}, {98, 0}, {100, 0}, {1, 1}, {50, 48}, {3, 95}};
  for (auto [fail, partial] : chances) {
    bar.SetChances(fail, partial);
    QApplication::processEvents();
    for (QLabel* text : bar.findChildren<QLabel*>()) {
      if (!text->isVisibleTo(&bar) || text->text().isEmpty()) continue;
      EXPECT_FALSE(TextCut(*text)) << text->objectName().toStdString() << " "
                                   << text->text().toStdString() << " at " << fail << "/" << partial;
      EXPECT_TRUE(bar.rect().contains(text->geometry())) << text->objectName().toStdString();
    }
  }
}

TEST_F(TUiTest, TheDumpNamesCutListLinesWithoutTheirTooltip) {
  QWidget holder;
  QListWidget& list = *new QListWidget(&holder);
  list.setObjectName("lbxLines");
  list.setFixedWidth(160);
  list.addItem("Март 1960 Коротко");
  list.addItem("Март 1960 Создание Исследовательская ракета большой дальности завершено");
  holder.show();
  QApplication::processEvents();
  auto cutLines = [&] {
    const nlohmann::ordered_json tree = WidgetTree(holder);
    for (const auto& entry : tree["widgets"])
      if (entry["name"] == "lbxLines") return entry["cutItems"];
    return nlohmann::ordered_json();
  };
  // Every line gets its whole text as tooltip; a changed text changes it.
  EXPECT_EQ(list.item(1)->toolTip(), list.item(1)->text());
  EXPECT_EQ(cutLines(), nlohmann::ordered_json::array());
  list.item(0)->setText("Апрель 1960 Коротко");
  EXPECT_EQ(list.item(0)->toolTip(), "Апрель 1960 Коротко");
  // A tooltip of the screen's own stays; the dump names the cut line it leaves unreadable.
  list.item(1)->setToolTip("Подробности в журнале");
  EXPECT_EQ(list.item(1)->toolTip(), "Подробности в журнале");
  EXPECT_EQ(cutLines(), nlohmann::ordered_json::array({list.item(1)->text().toStdString()}));
}

// A wrapping label never splits a word bare: a long word makes the font smaller or breaks
// between syllables with a hyphen, and the lines read back as the whole text.
TEST_F(TUiTest, AWrappedLabelBreaksLongWordsOnlyWithAHyphen) {
  const std::pair<const char*, int> cases[] = {{"Исследовательская ракета", 72},
                                               {"Усовершенствованные солнечные панели", 72},
                                               {"Исследовательская ракета", 50},
                                               {"Регенеративная СЖО", 60}};
  for (auto [text, width] : cases) {
    TElidedLabel label(nullptr, true);
    QFont font = theme::FontOfSize(11);
    font.setStretch(QFont::Condensed);
    label.setFont(font);
    label.setFixedSize(width, 200);
    label.SetText(text);
    const QStringList lines = label.ShownLines();
    ASSERT_FALSE(lines.isEmpty()) << text;
    QString joined;
    for (const QString& line : lines) {
      EXPECT_FALSE(line.isEmpty()) << text;
      joined += line.endsWith('-') ? line.chopped(1) : line + " ";
    }
    EXPECT_EQ(joined.trimmed(), text) << lines.join("|").toStdString();
    // A line that ends inside a word ends in a hyphen: every other line ends where a word does.
    const QString whole = text;
    int at = 0;
    for (const QString& line : lines) {
      const QString piece = line.endsWith('-') ? line.chopped(1) : line;
      ASSERT_EQ(whole.mid(at, piece.size()), piece) << lines.join("|").toStdString();
      at += int(piece.size());
      if (line.endsWith('-')) continue;
      EXPECT_TRUE(at == whole.size() || whole[at] == ' ') << lines.join("|").toStdString();
      ++at;
    }
  }
}

}  // namespace
