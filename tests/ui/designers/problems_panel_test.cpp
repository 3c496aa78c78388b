// The problems panel over a saved rocket design: the order of its cards, a guess, a solved
// problem, the ground actions at 3 experience points, a running ground test, one card expanded at
// a time, and its look at 1× (and at QT_SCALE_FACTOR=2 when the run sets it).
#include "ui/designers/problems_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <cstdlib>

#include "common/design_test_world.h"
#include "mechanics/problems/problem_generation.h"
#include "mechanics/problems/problem_info.h"
#include "model/components.h"
#include "model/random_source.h"
#include "ui/ui_fixture.h"

namespace {

TECSEntity TemplateNamed(TECSWorld& world, const std::string& name) {
  auto& storage = world.Storage<TProblemTemplate>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i)
    if (storage.Payload[size_t(i)].name == name) return world.Unpack(storage.Dense[size_t(i)]);
  ADD_FAILURE() << "no problem template " << name;
  return TECSEntity::Null();
}

void ClickCard(QWidget& card) {
  QWidget& background = *card.findChild<QWidget*>("rlBackground");
  const QPointF at(20, 8);
  QMouseEvent press(QEvent::MouseButtonPress, at, background.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, background.mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&background, &press);
  QApplication::sendEvent(&background, &release);
}

class ProblemsPanelTest : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    SeedRandom(21);
    Main->NewGame();
    Rocket = SavedRocket(World(), {{"ОРМ-65", 2}}, 65);
    // The design's own problems, replaced by a known set: a guess, a catastrophic and a major
    // problem, a solved one and one not discovered yet.
    Rocket.Put(TProblems{});
    Guess = Add("Отказ телеметрии", {TProblemFact::pfName});
    Catastrophic = Add("Потеря тяги одной из камер", {TProblemFact::pfName, TProblemFact::pfDanger});
    Major = Add("Нестабильная работа двигателя", {TProblemFact::pfName, TProblemFact::pfDanger});
    Solved = Add("Помпаж компрессора", {TProblemFact::pfName}, {true, false});
    Add("Задержка зажигания", {});
    AddProblemLog(Major, "Обнаружена при испытаниях блока", "Март 1955");

    Panel = new TfrProblemsPanel(*Main, TProblemsSide::Rocket, Main.get());
    Panel->setGeometry(0, 48, TfrProblemsPanel::PanelWidth, TfrProblemsPanel::PanelHeight);
    Panel->OnClose = [this] { ++Closed; };
    Panel->ShowData(Rocket);
    EXPECT_FALSE(Panel->isVisible());
    Panel->ShowFull();
    QApplication::processEvents();
  }

  TECSEntity Add(const std::string& name, TProblemKnown known, TProblemState state = {}) {
    const TECSEntity problem = CreateProblemInstance(Rocket, TemplateNamed(World(), name));
    problem.Set(TProblemInfo{known.Empty() ? 0 : 30, known});
    problem.Set(state);
    TProblems list = Rocket.Get<TProblems>();
    list.items[size_t(list.count++)] = problem;
    Rocket.Set(list);
    return problem;
  }
  QString Card(int index, const QString& part) {
    return QString("frProblemsRocket1/ProblemCard%1/%2").arg(index).arg(part);
  }
  bool Enabled(const QString& name) { return Widget(name)->isEnabled(); }
  int Height(int card) { return Widget(QString("frProblemsRocket1/ProblemCard%1").arg(card))->height(); }

  TECSEntity Rocket, Guess, Catastrophic, Major, Solved;
  TfrProblemsPanel* Panel = nullptr;
  int Closed = 0;
};

TEST_F(ProblemsPanelTest, OrderGuessAndSolvedCards) {
  EXPECT_TRUE(Panel->isVisible());
  EXPECT_EQ(Text("btSegRocket"), "Ракета");
  EXPECT_EQ(Text("lbSection"), "ОБНАРУЖЕННЫЕ ПРОБЛЕМЫ: 4");
  EXPECT_EQ(Text("lbXP"), "0🔧");
  EXPECT_FALSE(Widget("lbEmpty")->isVisible());

  ASSERT_EQ(Panel->Cards().size(), 4u);
  const TECSEntity order[] = {Catastrophic, Major, Guess, Solved};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Panel->Cards()[size_t(i)]->Problem, order[i]) << i;
  EXPECT_EQ(Text(Card(0, "lbName")), "Потеря тяги одной из камер");
  EXPECT_EQ(Fill(Card(0, "rectStripe")), "#ffe05252");
  EXPECT_EQ(Fill(Card(1, "rectStripe")), "#ffe8b23a");

  // The guess: grey, its information, and nothing known when expanded.
  EXPECT_EQ(Text(Card(2, "lbMeta")), "Догадка");
  EXPECT_EQ(Fill(Card(2, "rectStripe")), "#ff8b8b99");
  EXPECT_EQ(Fill(Card(2, "rectBarFill")), "#ff8b8b99");
  EXPECT_EQ(Text(Card(2, "lbPct")), "30%");
  EXPECT_EQ(Widget(Card(2, "rectBarFill"))->width(), 94);  // 312 × 30 / 100, halves to even
  ClickCard(*Panel->Cards()[2]);
  EXPECT_EQ(Text(Card(2, "mmDetail")), "Информации пока нет");
  EXPECT_FALSE(Widget(Card(2, "mmLog"))->isVisible());
  EXPECT_EQ(Height(2), 174);

  // The solved problem: green, a tick, no buttons.
  EXPECT_EQ(Text(Card(3, "lbMeta")), "Устранена");
  EXPECT_EQ(Text(Card(3, "lbPct")), "✓");
  EXPECT_EQ(Fill(Card(3, "rectStripe")), "#ff57c06a");
  for (const char* button : {"btTest", "btFix", "btInstrument"})
    EXPECT_FALSE(Widget(Card(3, button))->isVisible()) << button;
}

TEST_F(ProblemsPanelTest, ThreePointsThenARunningGroundTest) {
  Rocket.Put(TDesignXP{3});
  Panel->Render();
  EXPECT_TRUE(Enabled(Card(0, "btTest")));
  EXPECT_TRUE(Enabled(Card(0, "btInstrument")));
  EXPECT_FALSE(Enabled(Card(0, "btFix")));
  EXPECT_EQ(Widget(Card(0, "btFix"))->toolTip(), "Не хватает опыта: нужно 4🔧, есть 3🔧");
  EXPECT_EQ(Text(Card(0, "btTest")), "Испытать · 2🔧");
  // The fix's price is on its button, not only in the refusal; instrumenting says what it does.
  EXPECT_TRUE(Text(Card(0, "btFix")).endsWith(" · 4🔧")) << Text(Card(0, "btFix")).toStdString();
  EXPECT_TRUE(Widget(Card(0, "btInstrument"))->toolTip().startsWith("Поставить датчики за 1🔧"));

  Click(Card(0, "btTest"));
  EXPECT_TRUE(Catastrophic.Has<TProblemActivity>());
  EXPECT_EQ(Text("lbXP"), "1🔧");
  EXPECT_EQ(Text(Card(0, "btTest")), "Идёт: 2 мес.");
  EXPECT_FALSE(Enabled(Card(0, "btTest")));
  EXPECT_FALSE(Enabled(Card(0, "btFix")));
  EXPECT_TRUE(Enabled(Card(0, "btInstrument")));
  // The other cards follow the points left.
  EXPECT_FALSE(Enabled(Card(1, "btTest")));

  Click(Card(0, "btInstrument"));
  EXPECT_EQ(Text(Card(0, "btInstrument")), "Замечено ✓");
  EXPECT_EQ(Text("lbXP"), "0🔧");
  EXPECT_TRUE(Catastrophic.Get<TProblemState>().instrumented);
}

TEST_F(ProblemsPanelTest, OneCardExpandedAtATime) {
  ClickCard(*Panel->Cards()[0]);
  EXPECT_EQ(Panel->Expanded(), Catastrophic.Id);
  EXPECT_EQ(Height(0), 174);
  EXPECT_TRUE(Widget(Card(0, "mmDetail"))->isVisible());
  ClickCard(*Panel->Cards()[1]);  // the major problem, with a log
  EXPECT_EQ(Height(0), 84);
  EXPECT_FALSE(Widget(Card(0, "mmDetail"))->isVisible());
  EXPECT_EQ(Height(1), 226);
  EXPECT_EQ(Text(Card(1, "mmLog")),
            "Март 1955: Обнаружена при испытаниях блока - Нестабильная работа двигателя");
  // A render keeps it; the same card again collapses it.
  Panel->Render();
  EXPECT_EQ(Height(1), 226);
  ClickCard(*Panel->Cards()[1]);
  EXPECT_EQ(Panel->Expanded(), TECSEntity::NullId);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Height(i), 84) << i;

  // ExpandFirst opens the first open problem of the design's list; the first segment closes the
  // panel, forgetting the expanded card.
  Panel->ExpandFirst();
  EXPECT_EQ(Panel->Expanded(), Guess.Id);
  Click("btSegRocket");
  EXPECT_FALSE(Panel->isVisible());
  EXPECT_EQ(Panel->Expanded(), TECSEntity::NullId);
  EXPECT_EQ(Closed, 1);
  Panel->CloseExpanded();  // already closed: nothing
  EXPECT_EQ(Closed, 1);
}

TEST_F(ProblemsPanelTest, NothingDiscoveredAndTheTestSwitch) {
  const TECSEntity fresh = SavedRocket(World(), {{"ОРМ-65", 1}}, 65);
  Panel->ShowData(fresh);
  EXPECT_EQ(Text("lbSection"), "ОБНАРУЖЕННЫЕ ПРОБЛЕМЫ: 0");
  EXPECT_TRUE(Widget("lbEmpty")->isVisible());
  EXPECT_EQ(Text("lbEmpty"), "Проблем пока не обнаружено.\nПроверяйте дизайн на испытаниях: так "
                             "находятся новые проблемы.");
  EXPECT_TRUE(Panel->Cards().empty());

  EXPECT_EQ(Fill("rectLed"), "#ff8b8b99");
  EXPECT_EQ(Text("btTesting"), "Включить");
  Click("btTesting");
  EXPECT_TRUE(fresh.Has<TDesignTesting>());
  EXPECT_EQ(Fill("rectLed"), "#ff57c06a");
  EXPECT_EQ(Text("lbTest"), "Испытания идут · +1🔧/мес · находка 10%");
  EXPECT_EQ(Text("btTesting"), "Остановить");

  // Without a design the panel does not open.
  Panel->HideFull();
  Panel->ShowData(TECSEntity::Null());
  Panel->ShowFull();
  EXPECT_FALSE(Panel->isVisible());
}

// The panel with an expanded card as a picture: written where ZELVORA_PANEL_SHOT points.
TEST_F(ProblemsPanelTest, Picture) {
  Rocket.Put(TDesignXP{3});
  Major.Set(TProblemInfo{64, TProblemKnown{TProblemFact::pfName, TProblemFact::pfDesc,
                                            TProblemFact::pfDanger, TProblemFact::pfCondition,
                                            TProblemFact::pfChance, TProblemFact::pfDifficulty}});
  Major.Set(TProblemState{false, true});
  Panel->ExpandFirst();
  ClickCard(*Panel->Cards()[1]);
  QApplication::processEvents();
  // The expanded card pushes the next one down.
  const QWidget& expanded = *Panel->Cards()[1];
  EXPECT_EQ(expanded.height(), 226);
  EXPECT_GE(Panel->Cards()[2]->y(), expanded.y() + expanded.height());
  const QImage picture = Panel->grab().toImage();
  EXPECT_FALSE(picture.isNull());
  if (const char* path = std::getenv("ZELVORA_PANEL_SHOT")) {
    EXPECT_TRUE(picture.save(path));
  }
}

}  // namespace
