// The rocket tab through its widgets: the fleet's texts, a new design, the kick stage, typed
// masses, the engine picker and a saved design shown read-only.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

#include "mechanics/actions/rocket_designer_actions.h"
#include "model/components.h"
#include "ui/designers/design_tab.h"
#include "ui/designers/rocket_designer.h"
#include "ui/designers/rocket_fleet.h"
#include "ui/designers/rocket_preview.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/list_popup.h"
#include "common/game_fixture.h"
#include "ui/ui_fixture.h"

namespace {
// Drives the rocket tab by clicking named widgets, then checks both the texts shown and the
// components in the game world. SetUp starts a new game, completes the research behind "ОРМ-65"
// and opens the tab on the fleet; btNewRocket leads from there to the designer. The designer edits
// a working design, which Design() fetches from the world at each call, and saving puts a
// TUsedTemplate on it that refers to the saved project. Dialogs take their text from a queue, so
// an answer must be queued before the action that opens the dialog.
class RocketTab : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    Main->NewGame();
    // The first engine researched (the research screen's part of a first game).
    for (auto [engine, data] : World().Each<TEngineData>()) {
      // TryGet fills this only for an engine that has a requirement. The completion mark goes on
      // the research entity it names, not on the engine.
      TResearchRequired required;
      if (data.name == "ОРМ-65" && engine.TryGet(required))
        World().Unpack(required.e.Id).Put(TResearchComplete{});
    }
    // The research was completed directly in the world, so the screens are refreshed before the
    // tab is used.
    Main->UpdateAllViews();
    Main->SelectTab(TGameTab::Rocket);
    QApplication::processEvents();
  }
  TfrRocketTab& Tab() { return *static_cast<TfrRocketTab*>(Main->Screen(TGameTab::Rocket)); }
  QComboBox& Combo(const QString& name) { return *qobject_cast<QComboBox*>(Widget(name)); }
  // Picks an item by its text. Qt reports an index change only when the index differs, so choosing
  // the item already current would trigger nothing. A failed ASSERT leaves this helper, not the
  // calling test.
  void Select(const QString& name, const QString& item) {
    QComboBox& combo = Combo(name);
    const int index = combo.findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo.setCurrentIndex(index);
    QApplication::processEvents();
  }
  // Goes through the stage's button and the picker as a player would; stages count from 1. The
  // exact match keeps a longer name that contains this one from being taken.
  void PickEngine(int stage, const QString& name) {
    Click(QString("btStage%1").arg(stage));
    QListWidget* list = Tab().Designer()->EnginePicker()->List();
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found[0]);
    Click("btSelect");
  }
  TECSEntity Design() { return RocketWorkingDesign(World()); }
  // The first rocket designed as a player would: two "ОРМ-65" for 65 kg, then developed under
  // the name typed.
  void DesignFirstRocket(const QString& name = "Ракета-1") {
    Click("btNewRocket");
    PickEngine(1, "ОРМ-65");
    // Raises the first stage from one engine to two, which the read-only test later sees as "2x
    // ОРМ-65".
    Click("btninc1");
    // Queued first because Select opens the mass dialog while it changes the index.
    dialogs::QueueAnswer("65");
    Select("cbPayload", "Ввести массу...");
    dialogs::QueueAnswer(name);
    Click("btSaveProject");
  }
};

TEST_F(RocketTab, TheFleetSaysWhyItIsEmpty) {
  EXPECT_TRUE(Tab().InFleet());
  EXPECT_EQ(Text("lbEmptyFleet"), "Нет ракет. Создайте первую ракету.");
  // This button is a toggle: one click shows the archive, the next returns to the list.
  Click("btFleetArchive");
  EXPECT_EQ(Text("lbEmptyFleet"), "Архив пуст");
  Click("btFleetArchive");
  DesignFirstRocket();
  // With its only rocket archived, the list is empty for another reason than at the start, and its
  // text must differ.
  Click("btArchive");
  Click("btBackToList");
  EXPECT_EQ(Text("lbEmptyFleet"), "Нет ракет в списке. Все ракеты в архиве.");
  Click("btFleetArchive");
  EXPECT_FALSE(Widget("lbEmptyFleet")->isVisible());
  EXPECT_EQ(Text("RocketFleetCard_0/lbName"), "Ракета-1 (архив)");
  // Opening the tab again shows the fleet.
  Click("RocketFleetCard_0/btAction");
  EXPECT_FALSE(Tab().InFleet());
  Main->SelectTab(TGameTab::Space);
  Main->SelectTab(TGameTab::Rocket);
  EXPECT_TRUE(Tab().InFleet());
}

TEST_F(RocketTab, ANewDesignStartsWithOneStageAndNoEngine) {
  Click("btNewRocket");
  EXPECT_FALSE(Tab().InFleet());
  EXPECT_TRUE(Text("lbName").endsWith(" (новый)"));
  EXPECT_EQ(Text("Memo1"), "Ступень 1: двигатель не выбран");
  EXPECT_EQ(Text("lbReliability"), "Надежность: ???");
  EXPECT_EQ(Text("btSaveProject"), "Начать разработку");
  // Without an engine development can't start, and the tooltip has to carry an explanation.
  EXPECT_FALSE(Widget("btSaveProject")->isEnabled());
  EXPECT_FALSE(Widget("btSaveProject")->toolTip().isEmpty());
  // Only the one-stage type is open at the start.
  EXPECT_EQ(Combo("cbStages").count(), 1);
  EXPECT_EQ(Text("cbPayload"), "80 кг");
  EXPECT_FALSE(Widget("btSegRocket")->isVisible());
  EXPECT_FALSE(Widget("btBlockTest")->isVisible());
  EXPECT_FALSE(Widget("cbTotalMass")->isVisible());
  EXPECT_TRUE(Widget("btStage1")->isEnabled());
  // The buttons of the stages this type lacks are disabled, each with a tooltip.
  for (int stage = 2; stage <= 4; ++stage) {
    EXPECT_FALSE(Widget(QString("btStage%1").arg(stage))->isEnabled());
    EXPECT_FALSE(Widget(QString("btStage%1").arg(stage))->toolTip().isEmpty());
  }
  EXPECT_FALSE(Widget("btndec1")->isVisible());
  // The first stage takes engines made for the atmosphere only.
  Click("btStage1");
  QListWidget* list = Tab().Designer()->EnginePicker()->List();
  // An empty list would let the loop below pass without checking a single engine.
  ASSERT_GT(list->count(), 0);
  for (int i = 0; i < list->count(); ++i) {
    // Starts false for each row, so a name that matches no engine in the world fails as well.
    bool atmospheric = false;
    for (auto [e, data] : World().Each<TEngineData>())
      if (QString::fromStdString(data.name) == list->item(i)->text())
        atmospheric = e.Has<TEngineAtmospheric>();
    EXPECT_TRUE(atmospheric) << list->item(i)->text().toStdString();
  }
  Click("btSelect");
}

TEST_F(RocketTab, AKickStageHasASecondMassAndRestartableEnginesOnly) {
  // A test-only shortcut past the research that opens kick stages.
  World().SingletonRef<TUnlockedRocketTypes>().types.Include(TRocketType::RB);
  Click("btNewRocket");
  // Choosing this type puts TIsRBDesign on the working design; that component also holds the
  // second mass, max_mass.
  Select("cbStages", "Разгонный блок (1 ступень)");
  EXPECT_TRUE(Widget("cbTotalMass")->isVisible());
  EXPECT_EQ(Text("cbTotalMass"), "80 кг");
  EXPECT_TRUE(Design().Has<TIsRBDesign>());
  Click("btStage1");
  QListWidget* list = Tab().Designer()->EnginePicker()->List();
  ASSERT_GT(list->count(), 0);
  for (int i = 0; i < list->count(); ++i)
    for (auto [e, data] : World().Each<TEngineData>()) {
      if (QString::fromStdString(data.name) == list->item(i)->text()) {
        EXPECT_TRUE(e.Has<TEngineRestartable>()) << data.name;
      }
    }
  Click("btSelect");
  // The typed 500 must reach max_mass, not the payload.
  dialogs::QueueAnswer("500");
  Select("cbTotalMass", "Ввести массу...");
  EXPECT_EQ(Design().Get<TIsRBDesign>().max_mass, 500);
  EXPECT_EQ(Text("cbTotalMass"), "500 кг");
}

TEST_F(RocketTab, AMassThatIsNotAWholeNumberAboveZeroIsIgnored) {
  Click("btNewRocket");
  // Each refused entry must also put "80 кг" back in the box. Otherwise the entry item would stay
  // current and the next Select would cause no index change, so no dialog.
  for (const char* typed : {"0", "-5", "abc", "cancel"}) {
    dialogs::QueueAnswer(typed);
    Select("cbPayload", "Ввести массу...");
    EXPECT_EQ(Design().Get<TStagesData>().payload, 80) << typed;
    EXPECT_EQ(Text("cbPayload"), "80 кг") << typed;
  }
  // Blanks around a number are dropped, so " 65 " gives 65, unlike a project's name, which keeps
  // them.
  dialogs::QueueAnswer(" 65 ");
  Select("cbPayload", "Ввести массу...");
  EXPECT_EQ(Design().Get<TStagesData>().payload, 65);
  EXPECT_EQ(Text("cbPayload"), "65 кг");
}

// The text entered for the project's name is its name, blanks and all, as in the payload
// designer and the simulator.
TEST_F(RocketTab, TheNameIsKeptAsTyped) {
  DesignFirstRocket("  Р-1  ");
  ASSERT_TRUE(Design().Has<TUsedTemplate>());
  // TUsedTemplate holds a reference; unpacking its id gives the saved project, whose name is
  // checked apart from the label's text.
  const TECSEntity saved = World().Unpack(Design().Get<TUsedTemplate>().v.Id);
  EXPECT_EQ(saved.Get<TRocketProject>().name, "  Р-1  ");
  EXPECT_EQ(Text("lbName"), "  Р-1  ");
}

TEST_F(RocketTab, ASavedDesignIsShownReadOnly) {
  DesignFirstRocket();
  ASSERT_TRUE(Design().Has<TUsedTemplate>());
  EXPECT_EQ(Text("lbName"), "Ракета-1");
  // Only the beginning is compared, so the test doesn't depend on how long the development takes.
  EXPECT_TRUE(Text("btSaveProject").startsWith("Идет разработка (0/"));
  EXPECT_FALSE(Widget("btSaveProject")->isEnabled());
  for (const char* name : {"cbStages", "cbPayload", "btStage1", "btninc1", "btndec1"}) {
    EXPECT_FALSE(Widget(name)->isEnabled()) << name;
    EXPECT_FALSE(Widget(name)->toolTip().isEmpty()) << name;
  }
  EXPECT_TRUE(Widget("btSegRocket")->isVisible());
  EXPECT_EQ(Text("btProblems"), "Проблемы");
  EXPECT_FALSE(Widget("btBlockTest")->isEnabled());
  EXPECT_EQ(Text("lbEngine4"), "2x ОРМ-65");
  // Developed: the start button goes, the ground test can start.
  const TECSEntity saved{&World(), Design().Get<TUsedTemplate>().v.Id};
  // Stops as soon as TDesigning is gone. The limit of 30 turns keeps a development that never ends
  // from hanging the test; the checks below would then fail.
  for (int i = 0; i < 30 && saved.Has<TDesigning>(); ++i) (void)Main->Game().NextTurn(std::nullopt);
  // The turns were played on the game itself, past the window, so the views are refreshed by hand.
  Main->UpdateAllViews();
  EXPECT_FALSE(Widget("btSaveProject")->isVisible());
  ASSERT_TRUE(Widget("btBlockTest")->isEnabled());
  Click("btBlockTest");
  EXPECT_TRUE(saved.Has<TDesignTesting>());
  EXPECT_TRUE(Text("btBlockTest").startsWith("Испытания ✓"));
}

TEST_F(RocketTab, ThePictureIsRedrawnOnlyWhenTheRocketChanges) {
  Click("btNewRocket");
  TRocketPreview* preview = Tab().Designer()->Preview();
  // Brings the picture up to date first, so the count taken next is a steady base for the
  // comparisons.
  preview->Render();
  const int renders = preview->Renders();
  Main->UpdateAllViews();
  preview->repaint();
  EXPECT_EQ(preview->Renders(), renders);
  PickEngine(1, "ОРМ-65");
  Click("btninc1");
  preview->repaint();
  // Two changes, the engine and then its count, add only one render: drawing waits for a paint
  // instead of following each change.
  EXPECT_EQ(preview->Renders(), renders + 1);
  EXPECT_FALSE(preview->Picture().isNull());
}
// The mission aimed at is the designer's own choice: the memo compares with it, it changes
// nothing in the game, and a mission no longer accepted drops out of the choice.
TEST_F(RocketTab, AimingADesignAtAnAcceptedMission) {
  TECSEntity mission;
  for (auto [e, data] : World().Each<TMission>()) {
    (void)data;
    // Takes the first mission that has no status yet, one not accepted so far.
    if (mission.IsNull() && !e.Has<TMissionStatus>()) mission = e;
  }
  ASSERT_FALSE(mission.IsNull());
  // Setting the status directly stands for accepting the mission; the refresh that follows comes
  // before the new design is opened.
  mission.Put(TMissionStatus::SelectingPayload);
  Main->UpdateAllViews();
  Click("btNewRocket");
  const QString name = QString::fromStdString(mission.Get<TMission>().name);
  EXPECT_EQ(Combo("cbTarget").currentText(), "Без цели");
  EXPECT_FALSE(Text("Memo1").contains("Цель: "));
  // Taken after btNewRocket, because creating the working design changes the world itself; from
  // here on only the choice of a target happens.
  const auto before = CanonicalDump(World());
  Select("cbTarget", name);
  EXPECT_TRUE(Text("Memo1").contains("Цель: " + name)) << Text("Memo1").toStdString();
  EXPECT_TRUE(Text("Memo1").contains("ΔV: нужно ")) << Text("Memo1").toStdString();
  // Compared inside EXPECT_TRUE, so a failure doesn't print two whole dumps of the world.
  EXPECT_TRUE(CanonicalDump(World()) == before);
  // A redraw keeps the choice; a mission that is gone takes it with it.
  Main->UpdateAllViews();
  EXPECT_EQ(Combo("cbTarget").currentText(), name);
  // Without its status the mission no longer counts as accepted, and the next refresh must return
  // the box to "Без цели".
  mission.Remove<TMissionStatus>();
  Main->UpdateAllViews();
  EXPECT_EQ(Combo("cbTarget").currentText(), "Без цели");
  EXPECT_FALSE(Text("Memo1").contains("Цель: "));
}

}  // namespace

