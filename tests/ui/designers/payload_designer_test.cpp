// The payload tab on the window: the fleet's empty texts, a new design from its first state to
// a device chosen in the pop-up list, and a saved design shown read-only.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/design/payload_design.h"
#include "model/components.h"
#include "ui/designers/payload_designer.h"
#include "ui/designers/design_tab.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/scene_picture.h"

namespace {
// Exercises the payload tab in its two views, the fleet list and the designer, and the moves
// between them. SetUp starts a game and opens the tab; the tests then reach a wanted state quickly
// by writing money, research or archive marks into the world, and use the widgets for the
// behaviour under test. A world change made by hand needs a refresh, or a return to the fleet,
// before the texts are read. Saved designs live in the world as TPayloadTemplate entities, which
// the fleet cards show.
class PayloadTab : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    Main->NewGame();
    Main->SelectTab(TGameTab::Payload);
    QApplication::processEvents();
  }
  // The cast is unchecked and holds only while the screen of the Payload tab is a TfrPayloadTab.
  TfrPayloadTab& Tab() { return *static_cast<TfrPayloadTab*>(Main->Screen(TGameTab::Payload)); }
  QComboBox* Combo(const QString& name) { return qobject_cast<QComboBox*>(Widget(name)); }
  TECSEntity Named(const char* hull) {
    for (auto [e, type] : World().Each<TSCType>())
      if (type.name == hull) return e;
    // An unknown hull name gives a null entity; the tests pass it to SetPayloadHull and assert
    // that call's result.
    return TECSEntity::Null();
  }
};

TEST_F(PayloadTab, TheFleetSaysWhyItIsEmpty) {
  EXPECT_EQ(Text("lbEmptyFleet"), "Нет ПН. Создайте первую ПН.");
  Click("btFleetArchive");
  EXPECT_EQ(Text("lbEmptyFleet"), "Архив пуст");
  // The button is a toggle: this second click returns to the active list, which the next checks
  // read.
  Click("btFleetArchive");

  // Money is set by hand so that the asserted start of development does not depend on the sum a
  // new game gives.
  World().SingletonEntity<TCurrentPlayer>().GetPtr<TMoney>().v = 1000;
  const TECSEntity project = NewPayloadProject(World());
  ASSERT_TRUE(SetPayloadHull(project, Named("Исследовательская ракета")));
  Main->UpdateAllViews();
  ASSERT_TRUE(StartPayloadDevelopment(project, "Зонд"));
  Main->UpdateAllViews();
  EXPECT_FALSE(Widget("lbEmptyFleet")->isVisible());
  EXPECT_EQ(Text("PayloadFleetCard_0/lbName"), "Зонд");
  EXPECT_EQ(Text("PayloadFleetCard_0/lbFit"), "Идет разработка (0/2 мес.)");
  EXPECT_FALSE(Widget("PayloadFleetCard_0/btTest")->isEnabled());
  EXPECT_EQ(Widget("PayloadFleetCard_0/btTest")->toolTip(), "Проект ещё в разработке");

  // Archiving is just a component on the template. With every template marked, the list is empty
  // for another reason than at the start, and the text must say so.
  for (auto [e, saved] : World().Each<TPayloadTemplate>()) e.Add(TPayloadArchived{});
  Main->UpdateAllViews();
  EXPECT_EQ(Text("lbEmptyFleet"), "Нет ПН в списке. Все ПН в архиве.");
  Click("btFleetArchive");
  EXPECT_EQ(Text("PayloadFleetCard_0/lbName"), "Зонд (архив)");
}

// A card the archive toggle makes for the first time is bound to the design it shows at once:
// a developed design's test button is on, with the button's own tooltip.
TEST_F(PayloadTab, ACardMadeByTheArchiveToggleHasItsTestButtonBound) {
  World().SingletonEntity<TCurrentPlayer>().GetPtr<TMoney>().v = 1000;
  for (const char* name : {"Зонд-А", "Зонд-Б", "Зонд-В"}) {
    const TECSEntity project = NewPayloadProject(World());
    ASSERT_TRUE(SetPayloadHull(project, Named("Исследовательская ракета")));
    ASSERT_TRUE(StartPayloadDevelopment(project, name));
    Main->UpdateAllViews();
  }
  std::vector<TECSEntity> saved;
  for (auto [e, data] : World().Each<TPayloadTemplate>()) saved.push_back(e);
  ASSERT_EQ(saved.size(), 3u);
  for (TECSEntity design : saved) {
    design.Remove<TDesigning>();
    if (design.Has<TFutureEvent>()) design.Remove<TFutureEvent>();
  }
  // One card in the fleet, two in the archive: the second is made by the toggle.
  saved[1].Add(TPayloadArchived{});
  saved[2].Add(TPayloadArchived{});
  Main->UpdateAllViews();
  ASSERT_EQ(Text("PayloadFleetCard_0/lbName"), "Зонд-А");
  const QString ownTip = Widget("PayloadFleetCard_0/btTest")->toolTip();
  EXPECT_TRUE(Widget("PayloadFleetCard_0/btTest")->isEnabled());

  Click("btFleetArchive");
  ASSERT_EQ(Text("PayloadFleetCard_1/lbName"), "Зонд-В (архив)");
  EXPECT_TRUE(Widget("PayloadFleetCard_1/btTest")->isEnabled());
  EXPECT_EQ(Widget("PayloadFleetCard_1/btTest")->toolTip(), ownTip);
}

TEST_F(PayloadTab, ANewDesignFromItsFirstStateToADeviceInASlot) {
  Click("btNewPayload");
  TfrPayloadDesigner& designer = *Tab().Designer();
  ASSERT_TRUE(designer.isVisible());
  EXPECT_TRUE(Text("lbName").endsWith(" (новый)"));
  EXPECT_EQ(Combo("cbSCType")->currentIndex(), -1);
  EXPECT_EQ(Text("Memo1"), "Выберите тип аппарата");
  EXPECT_EQ(designer.SlotButtonCount(), 0);
  EXPECT_EQ(Text("lbPayloadReliability"), "Надежность: 0%");
  EXPECT_EQ(Widget("rectPayloadFailure")->width(), Widget("rectPayloadReliability")->width());
  EXPECT_EQ(Text("btSaveProject"), "Начать разработку");
  EXPECT_FALSE(Widget("btSaveProject")->isEnabled());
  EXPECT_EQ(Widget("btSaveProject")->toolTip(), "Выберите тип аппарата");
  EXPECT_FALSE(Widget("btArchive")->isEnabled());
  EXPECT_FALSE(Widget("btBlockTest")->isVisible());

  // "ПС-1" has two slots; a camera researched, life support not allowed on a satellite.
  for (const char* node : {"ПС-1", "Камера", "СЖО"})
    for (auto [e, research] : World().Each<TResearchNode>())
      if (research.Name == node) e.Put(TResearchComplete{});
  Main->UpdateAllViews();
  Combo("cbSCType")->setCurrentIndex(Combo("cbSCType")->findText("ПС-1"));
  QApplication::processEvents();
  ASSERT_EQ(designer.SlotButtonCount(), 2);
  EXPECT_EQ(Text("SlotButton_2"), "Слот 2: пусто");
  const int builds = designer.PreviewBuilds();
  Click("SlotButton_1");
  auto* devices = qobject_cast<QListWidget*>(Widget("lbDevices"));
  ASSERT_TRUE(devices->isVisible());
  QStringList offered;
  // Each device is its name over its mass, energy and purpose.
  for (int i = 0; i < devices->count(); ++i) offered << devices->item(i)->text().section('\n', 0, 0);
  EXPECT_EQ(offered.first(), "(пусто)");
  const QString camera = devices->item(int(offered.indexOf("Камера")))->text();
  EXPECT_TRUE(camera.startsWith("Камера\n")) << camera.toStdString();
  EXPECT_TRUE(camera.contains(" · наука +")) << camera.toStdString();
  EXPECT_TRUE(offered.contains("Камера"));
  EXPECT_FALSE(offered.contains("СЖО"));
  devices->setCurrentRow(int(offered.indexOf("Камера")));
  QApplication::processEvents();
  EXPECT_FALSE(devices->isVisible());
  EXPECT_EQ(Text("SlotButton_1"), "Слот 1: Камера");
  EXPECT_TRUE(Text("Memo1").startsWith("Масса: "));
  EXPECT_TRUE(Widget("btSaveProject")->isEnabled());
  // The picture is the same satellite: a device and the refreshes do not draw it again.
  Main->UpdateAllViews();
  EXPECT_EQ(designer.PreviewBuilds(), builds);

  // The camera fitted in slot 1 is not offered for slot 2, and is again for slot 1; "✕" closes
  // the list with nothing changed.
  auto offeredFor = [&](const char* slot) {
    Click(slot);
    QStringList names;
    for (int i = 0; i < devices->count(); ++i) names << devices->item(i)->text().section('\n', 0, 0);
    EXPECT_TRUE(designer.PopupOpen()) << slot;
    EXPECT_EQ(devices->currentRow(), -1) << slot;
    Click("btClosePopup");
    EXPECT_FALSE(designer.PopupOpen()) << slot;
    return names;
  };
  EXPECT_FALSE(offeredFor("SlotButton_2").contains("Камера"));
  EXPECT_TRUE(offeredFor("SlotButton_1").contains("Камера"));
  EXPECT_EQ(Text("SlotButton_1"), "Слот 1: Камера");
  EXPECT_EQ(Text("SlotButton_2"), "Слот 2: пусто");
}

// The text entered for the project's name is its name, blanks and all, as in the rocket designer
// and the simulator.
TEST_F(PayloadTab, TheNameIsKeptAsTyped) {
  World().SingletonEntity<TCurrentPlayer>().GetPtr<TMoney>().v = 1000;
  Click("btNewPayload");
  Combo("cbSCType")->setCurrentIndex(Combo("cbSCType")->findText("Исследовательская ракета"));
  QApplication::processEvents();
  dialogs::QueueAnswer("  Зонд  ");
  Click("btSaveProject");
  const TECSEntity saved = Tab().Designer()->View().Saved;
  ASSERT_FALSE(saved.IsNull());
  EXPECT_EQ(saved.Get<TPayloadProject>().name, "  Зонд  ");
  EXPECT_EQ(Text("lbName"), "  Зонд  ");
}

TEST_F(PayloadTab, ASavedDesignOpensReadOnly) {
  World().SingletonEntity<TCurrentPlayer>().GetPtr<TMoney>().v = 1000;
  const TECSEntity project = NewPayloadProject(World());
  ASSERT_TRUE(SetPayloadHull(project, Named("Исследовательская ракета")));
  Main->UpdateAllViews();
  ASSERT_TRUE(StartPayloadDevelopment(project, "Зонд"));
  for (auto [e, saved] : World().Each<TPayloadTemplate>()) e.Remove<TDesigning>();
  Tab().ShowFleet();
  Click("PayloadFleetCard_0/btAction");
  ASSERT_TRUE(Tab().Designer()->isVisible());
  EXPECT_EQ(Text("lbName"), "Зонд");
  EXPECT_EQ(Text("cbSCType"), "Исследовательская ракета");
  EXPECT_FALSE(Widget("btSaveProject")->isVisible());
  const QString why = "Сохранённый проект открыт только для просмотра";
  for (const char* name : {"cbSCType", "cbEnergy", "SlotButton_1"}) {
    EXPECT_FALSE(Widget(name)->isEnabled()) << name;
    // A combo box cut by its width adds its whole text below the reason.
    EXPECT_TRUE(Widget(name)->toolTip().startsWith(why)) << name;
  }
  EXPECT_TRUE(Widget("btArchive")->isEnabled());
  Click("btBlockTest");
  EXPECT_EQ(Text("btBlockTest"), "Испытания ✓ +1🔧/мес");
  Click("btArchive");
  EXPECT_EQ(Text("lbName"), "Зонд (архив)");
  EXPECT_EQ(Text("btArchive"), "Из архива");
  Click("btBackToList");
  EXPECT_TRUE(Tab().InFleet());
  EXPECT_EQ(Text("lbEmptyFleet"), "Нет ПН в списке. Все ПН в архиве.");
}
}  // namespace
