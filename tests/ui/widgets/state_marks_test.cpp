// States told apart without colour: the research tree's four node states, the mission card's
// three dots and the bands of the bars, rendered and turned grey, still differ in shape; and
// the widget dump declares each state's mark beside the colour the design names.
#include "ui/widgets/state_marks.h"

#include <map>
#include <set>
#include <vector>

#include <QApplication>
#include <QImage>

#include "common/game_fixture.h"
#include "present/research_shown.h"
#include "ui/automation/ui_script.h"
#include "ui/automation/widget_dump.h"
#include "ui/research/research_cards.h"
#include "ui/research/research_screen.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/theme.h"

namespace {
// The widget as the player sees it over a dark page, in grey only, cut to `part`.
QImage Grey(QWidget& widget, const QRect& part) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(QColor(0x16, 0x1b, 0x23));
  widget.render(&image);
  return image.convertToFormat(QImage::Format_Grayscale8).copy(part);
}

// The shape in a grey picture: the pixels that stand out from its most common shade, so two
// plain fills of different brightness (white and yellow in grey) have the same empty shape.
std::vector<bool> Shape(const QImage& grey) {
  std::map<int, int> shades;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) ++shades[qGray(grey.pixel(x, y))];
  int common = 0, most = -1;
  for (const auto& [shade, count] : shades)
    if (count > most) most = count, common = shade;
  std::vector<bool> shape;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x)
      shape.push_back(std::abs(qGray(grey.pixel(x, y)) - common) > 40);
  return shape;
}

int Differences(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// Every two of the pictures differ in shape by a few pixels at least.
void ExpectToldApart(const std::vector<std::pair<std::string, QImage>>& pictures) {
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GE(Differences(Shape(pictures[i].second), Shape(pictures[j].second)), 6)
          << pictures[i].first << " and " << pictures[j].first << " look alike in grey";
}

const nlohmann::ordered_json* Entry(const nlohmann::ordered_json& tree, QWidget& widget) {
  // Rectangle1 repeats on every card: the entry is found by its place in the window.
  const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
  for (const auto& entry : tree["widgets"])
    if (entry["name"] == widget.objectName().toStdString() && entry["geometry"][0] == at.x() &&
        entry["geometry"][1] == at.y())
      return &entry;
  return nullptr;
}

TEST_F(TUiTest, ResearchStatesReadApartInGrey) {
  Main->NewGame();
  Main->SelectTab(TGameTab::Research);
  QApplication::processEvents();
  ClickWidget(*[&] {
    for (TfrOneResearch* card :
         static_cast<TfrResearch*>(Main->Screen(TGameTab::Research))->Frames())
      if (card->e == ResearchNodeNamed(World(), "ОРМ-65")) return card->Rectangle1;
    throw std::runtime_error("no ОРМ-65");
  }());
  ASSERT_EQ(ResearchNodeState(ResearchNodeNamed(World(), "ОРМ-65")), TResearchNodeState::Current);

  const std::pair<TResearchNodeState, const char*> states[] = {
      {TResearchNodeState::Complete, "complete"},
      {TResearchNodeState::Locked, "locked"},
      {TResearchNodeState::Current, "current"},
      {TResearchNodeState::Available, "available"},
  };
  const nlohmann::ordered_json tree = WidgetTree(*Main);
  std::vector<std::pair<std::string, QImage>> pictures;
  std::set<std::string> marks, fills;
  for (const auto& [state, word] : states) {
    TFillShape* shape = nullptr;
    for (TfrOneResearch* card :
         static_cast<TfrResearch*>(Main->Screen(TGameTab::Research))->Frames())
      if (shape == nullptr && ResearchNodeState(card->e) == state) shape = card->Rectangle1;
    ASSERT_NE(shape, nullptr) << word;
    pictures.emplace_back(word, Grey(*shape, shape->MarkRect()));
    const auto* entry = Entry(tree, *shape);
    ASSERT_NE(entry, nullptr) << word;
    marks.insert((*entry)["mark"].get<std::string>());
    fills.insert((*entry)["fill"].get<std::string>());
  }
  ExpectToldApart(pictures);
  // Four marks declared beside the four colours the design names.
  EXPECT_EQ(marks.size(), 4u);
  EXPECT_EQ(fills, (std::set<std::string>{"#ff008000", "#ffa9a9a9", "#ffffff00", "#ffffffff"}));

  // A bonus mark none of whose prerequisites is met says so by its ring as well as its grey.
  int greyMarks = 0;
  for (const auto& entry : tree["widgets"])
    if (entry["name"] == "Circle1" && entry["fill"] == "#ffa9a9a9") {
      ++greyMarks;
      EXPECT_EQ(entry["mark"], "lock");
    }
  EXPECT_GT(greyMarks, 0);
}

TEST_F(TUiTest, MissionDotsAndBarBandsReadApartInGrey) {
  const struct {
    const char* state;
    QColor colour;
    TStateMark mark;
  } dots[] = {
      {"ready", theme::Green, TStateMark::Check},
      {"possible", theme::Yellow, TStateMark::Warning},
      {"missing", theme::Red, TStateMark::Cross},
  };
  std::vector<std::pair<std::string, QImage>> pictures;
  for (const auto& dot : dots) {
    TStateDot widget("shDot1", nullptr);
    widget.SetState(dot.colour, dot.mark);
    pictures.emplace_back(dot.state, Grey(widget, widget.rect()));
  }
  ExpectToldApart(pictures);

  // The new game's first mission has no payload design yet: both dots warn, in yellow.
  Main->NewGame();
  Click("btnMissions");
  for (const char* name : {"MissionCard_0/shDot1", "MissionCard_0/shDot2"}) {
    EXPECT_EQ(Fill(name), theme::Yellow.name(QColor::HexArgb)) << name;
    EXPECT_EQ(Widget(name)->property("mark").toString(), "warning") << name;
  }

  pictures.clear();
  for (const auto& [name, pattern] :
       {std::pair{"failing", TBandPattern::Hatched}, std::pair{"partial", TBandPattern::Dotted},
        std::pair{"succeeding", TBandPattern::Plain}}) {
    // The bands' own colours: red, orange and lime.
    const QColor colour = pattern == TBandPattern::Hatched  ? QColor(0xff, 0, 0)
                          : pattern == TBandPattern::Dotted ? QColor(0xff, 0xa5, 0)
                                                            : QColor(0, 0xff, 0);
    TBand band(name, colour, pattern, nullptr);
    band.resize(40, 12);
    pictures.emplace_back(name, Grey(band, band.rect()));
  }
  ExpectToldApart(pictures);
}

}  // namespace
