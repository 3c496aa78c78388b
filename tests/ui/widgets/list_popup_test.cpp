// The designers' pop-up lists played by keys: opening one moves the focus in and chooses
// nothing, Tab stays inside, the arrows choose (engines, with details) or only mark (devices),
// Enter closes or chooses, Escape closes, the window's shortcuts wait, and the focus goes back to
// the control that opened it.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>

#include "model/components.h"
#include "ui/automation/ui_script.h"
#include "ui/designers/design_tab.h"
#include "ui/designers/payload_designer.h"
#include "ui/designers/rocket_designer.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/list_popup.h"

namespace {
class ListPopupKeys : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    Main->NewGame();
    for (const char* node : {"ОРМ-65", "ПС-1", "Камера"})
      for (auto [e, research] : World().Each<TResearchNode>())
        if (research.Name == node) e.Put(TResearchComplete{});
    Main->UpdateAllViews();
  }
  void Press(const char* key) {
    QString why;
    EXPECT_TRUE(PressKey(*Main, key, &why)) << why.toStdString();
  }
  // Opens a list from its control by the keyboard.
  void OpenFrom(const QString& opener) {
    Widget(opener)->setFocus();
    Press("space");
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }
};
}  // namespace

TEST_F(ListPopupKeys, TheEngineListChoosesAsTheArrowsGoAndEnterClosesIt) {
  Main->SelectTab(TGameTab::Rocket);
  Click("btNewRocket");
  TfrListPopup& popup = *static_cast<TfrRocketTab*>(Main->Screen(TGameTab::Rocket))
                             ->Designer()
                             ->EnginePicker();
  OpenFrom("btStage1");
  ASSERT_TRUE(popup.IsOpen());
  EXPECT_EQ(Focused(), popup.List());
  // Opening chose nothing, though the focus came into the list.
  EXPECT_EQ(popup.List()->currentRow(), -1);
  EXPECT_EQ(Text("frRocketTab/Memo1"), "Ступень 1: двигатель не выбран");
  // Tab goes round the pop-up's own controls, never to the designer under it.
  for (int i = 0; i < 4; ++i) {
    Press("Tab");
    EXPECT_TRUE(popup.isAncestorOf(Focused())) << i;
  }
  // The window's own keys wait while it is open.
  Press("Ctrl+1");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Rocket);
  EXPECT_TRUE(popup.IsOpen());
  popup.List()->setFocus();
  Press("Down");
  EXPECT_EQ(popup.List()->currentRow(), 0);
  EXPECT_TRUE(popup.IsOpen());
  const QString chosen = popup.List()->item(0)->text();
  EXPECT_TRUE(Text("lbEngine4").contains(chosen)) << Text("lbEngine4").toStdString();
  EXPECT_FALSE(Text("mmDetails").isEmpty());
  Press("Return");
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(Focused(), Widget("btStage1"));

  // Escape closes it as "Выбрать" would: what the arrows chose stays.
  OpenFrom("btStage1");
  EXPECT_EQ(popup.List()->currentRow(), 0);
  Press("Escape");
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(Focused(), Widget("btStage1"));
  EXPECT_TRUE(Text("lbEngine4").contains(chosen));
  EXPECT_FALSE(static_cast<TfrRocketTab*>(Main->Screen(TGameTab::Rocket))->InFleet())
      << "Escape in the list went on to the designer";
}

TEST_F(ListPopupKeys, TheDeviceListOnlyMarksWithTheArrowsAndEnterChooses) {
  Main->SelectTab(TGameTab::Payload);
  Click("btNewPayload");
  TfrPayloadDesigner& designer =
      *static_cast<TfrPayloadTab*>(Main->Screen(TGameTab::Payload))->Designer();
  auto* types = Main->findChild<QComboBox*>("cbSCType");
  types->setCurrentIndex(types->findText("ПС-1"));
  QApplication::processEvents();
  auto* devices = qobject_cast<QListWidget*>(Widget("lbDevices"));
  const auto camera = [&] {
    for (int i = 0; i < devices->count(); ++i)
      if (devices->item(i)->text().startsWith("Камера\n")) return i;
    return -1;
  };

  // Escape after the arrows marked a name: nothing chosen.
  OpenFrom("SlotButton_1");
  ASSERT_TRUE(designer.PopupOpen());
  EXPECT_EQ(Focused(), devices);  // past the title's "✕"
  EXPECT_EQ(devices->currentRow(), -1);
  for (int i = 0; i <= camera(); ++i) Press("Down");
  EXPECT_EQ(devices->currentRow(), camera());
  EXPECT_TRUE(designer.PopupOpen());
  EXPECT_EQ(Text("SlotButton_1"), "Слот 1: пусто");
  Press("Escape");
  EXPECT_FALSE(designer.PopupOpen());
  EXPECT_EQ(Text("SlotButton_1"), "Слот 1: пусто");
  EXPECT_EQ(Focused(), Widget("SlotButton_1"));

  // Enter chooses the marked name and closes.
  OpenFrom("SlotButton_1");
  for (int i = 0; i <= camera(); ++i) Press("Down");
  Press("Return");
  EXPECT_FALSE(designer.PopupOpen());
  EXPECT_EQ(Text("SlotButton_1"), "Слот 1: Камера");
  EXPECT_EQ(Focused(), Widget("SlotButton_1"));

  // A click on the name the keys marked chooses it too.
  OpenFrom("SlotButton_2");
  Press("Down");
  ASSERT_EQ(devices->currentRow(), 0);
  const QPoint at = devices->visualItemRect(devices->item(0)).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), QPointF(devices->viewport()->mapToGlobal(at)),
                      Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(devices->viewport(), &event);
  }
  QApplication::processEvents();
  EXPECT_FALSE(designer.PopupOpen());
}
