// The payload designer's actions: every refusal of a device leaves the design as it was, a saved
// design opens read-only, and development waits for a hull, money and a name.
#include "mechanics/actions/payload_designer_actions.h"

#include <gtest/gtest.h>

#include "common/design_test_world.h"
#include "common/game_fixture.h"
#include "mechanics/actions/design_actions.h"
#include "mechanics/design/payload_design.h"
#include "model/components.h"

namespace {

// Drives the payload designer against a full test game, looking hulls, devices and energy sources
// up by name. Edits go to a working project, and refusals are judged by comparing its
// TPayloadConfig before and after. Opening or developing a design makes the selected project a
// copy linked to the saved template, which is why those tests fetch the selected entity again
// instead of keeping an earlier handle.
class PayloadDesignerActions : public ::testing::Test {
 protected:
  TECSWorld& W() { return Game.W(); }
  // Marks the device as researched on the way, so a refusal is about the slot or the hull; the
  // unresearched case looks its device up directly.
  TECSEntity Device(const char* name) { return Researched(DeviceNamed(W(), name)); }

  TTestGame Game = NewTestGame();
};

TEST_F(PayloadDesignerActions, DevicesTheListWouldNeverOfferAreRefused) {
  const TECSEntity project = NewPayloadProject(W());
  const TECSEntity camera = Device("Камера");
  // Slots come from the hull, so with none chosen even slot 1 does not exist.
  EXPECT_EQ(SetPayloadDevice(project, 1, camera).Code, TRefusal::SlotUnavailable) << "no hull";
  ASSERT_TRUE(SetPayloadHull(project, Researched(HullNamed(W(), "ПС-1"))));
  ASSERT_TRUE(SetPayloadDevice(project, 1, camera));
  // Taken with the camera in slot 1 and slot 2 empty, the state each refusal below must leave
  // behind.
  const TPayloadConfig fitted = project.Get<TPayloadConfig>();

  struct Case {
    const char* what;
    int32_t slot;
    TECSEntity device;
    TRefusal code;
  };
  // Slot 2 is the free slot of this hull, so the rows using it test the device, while 0 and 3 lie
  // just outside the hull's range. The camera row offers a device that slot 1 already holds.
  const Case cases[] = {
      {"a hull class the device is not made for", 2, Device("СЖО"), TRefusal::SlotUnavailable},
      {"a slot the hull does not have", 3, Device("Грузовой отсек"), TRefusal::SlotUnavailable},
      {"slot 0", 0, Device("Грузовой отсек"), TRefusal::SlotUnavailable},
      {"a second copy of a device that does not stack", 2, camera, TRefusal::SlotUnavailable},
      {"an unresearched device", 2, DeviceNamed(W(), "Радар"), TRefusal::PartNotResearched},
      {"something that is no device", 2, HullNamed(W(), "ПС-1"), TRefusal::WrongTarget},
      {"emptying an empty slot", 2, TECSEntity::Null(), TRefusal::SlotUnavailable},
  };
  for (const Case& c : cases) {
    const TActionResult result = SetPayloadDevice(project, c.slot, c.device);
    EXPECT_EQ(result.Code, c.code) << c.what;
    EXPECT_FALSE(result.Text.empty()) << c.what;
    EXPECT_EQ(project.Get<TPayloadConfig>(), fitted) << c.what;
  }
  // Slot 2 does take a suitable device, which shows that the refusals above came from what was
  // offered and not from the slot.
  ASSERT_TRUE(SetPayloadDevice(project, 2, Device("Грузовой отсек")));
  // A successful edit asks for the stats to be worked out later instead of doing it on the spot.
  EXPECT_TRUE(project.Has<TRequestCalculatePayloadStats>());
}

TEST_F(PayloadDesignerActions, ASavedDesignOpensReadOnly) {
  const TECSEntity saved = SavedPayload(W(), "Исследовательская ракета", "Химические батареи", {});
  // A project that was not saved yet is no design to open.
  EXPECT_EQ(CanOpenPayloadDesign(NewPayloadProject(W())).Code, TRefusal::WrongTarget);
  ASSERT_TRUE(OpenPayloadDesign(saved));
  const TECSEntity copy = W().SingletonEntity<TSelectedPayloadDesign>();
  // The link back to the saved design is what marks the copy as read-only.
  EXPECT_EQ(copy.Get<TUsedPayloadTemplate>().v, saved);
  const TPayloadConfig before = copy.Get<TPayloadConfig>();
  // The hull and the energy source offered are those the design already has, so even an edit that
  // would change nothing is refused.
  EXPECT_EQ(SetPayloadHull(copy, HullNamed(W(), "Исследовательская ракета")).Code,
            TRefusal::ReadOnlyDesign);
  EXPECT_EQ(SetPayloadEnergySource(copy, EnergySourceNamed(W(), "Химические батареи")).Code,
            TRefusal::ReadOnlyDesign);
  // Slot 1 is empty, which on an editable project gives SlotUnavailable; being read-only is
  // reported first.
  EXPECT_EQ(SetPayloadDevice(copy, 1, TECSEntity::Null()).Code, TRefusal::ReadOnlyDesign);
  EXPECT_EQ(CanStartPayloadDevelopment(copy).Code, TRefusal::ReadOnlyDesign);
  EXPECT_EQ(copy.Get<TPayloadConfig>(), before);

  // Starting a new design moves the selection to a project without a template link, so editing is
  // open again.
  ASSERT_TRUE(NewPayloadDesign(W()));
  const TECSEntity fresh = W().SingletonEntity<TSelectedPayloadDesign>();
  EXPECT_FALSE(fresh.Has<TUsedPayloadTemplate>());
  EXPECT_TRUE(CanEditPayloadDesign(fresh));
}

TEST_F(PayloadDesignerActions, DevelopmentNeedsAHullMoneyAndAName) {
  const TECSEntity project = NewPayloadProject(W());
  EXPECT_EQ(CanStartPayloadDevelopment(project).Code, TRefusal::DesignIncomplete);
  ASSERT_TRUE(SetPayloadHull(project, HullNamed(W(), "Исследовательская ракета")));
  // Lets the results of the hull change settle before the money check, which needs a cost above
  // zero to refuse a balance of 0.
  Game.Refresh();
  Game.Player().GetPtr<TMoney>().v = 0;
  EXPECT_EQ(CanStartPayloadDevelopment(project).Code, TRefusal::NotEnoughMoney);
  Game.Player().GetPtr<TMoney>().v = 1000;
  // The name is checked only when development starts, since CanStartPayloadDevelopment is not
  // given one.
  EXPECT_EQ(StartPayloadDevelopment(project, "").Code, TRefusal::EmptyName);
  ASSERT_TRUE(StartPayloadDevelopment(project, "Зонд"));

  // The working copy is now the saved design, read-only and in development.
  const TECSEntity copy = W().SingletonEntity<TSelectedPayloadDesign>();
  EXPECT_EQ(copy.Get<TPayloadProject>().name, "Зонд");
  const TActionResult again = CanStartPayloadDevelopment(copy);
  // The copy is also read-only, but development is the more telling reason and is the one given.
  EXPECT_EQ(again.Code, TRefusal::DesignInDevelopment);
  EXPECT_EQ(again.Text, "Идет разработка проекта");
  EXPECT_EQ(CanToggleDesignTest(copy.Get<TUsedPayloadTemplate>().v).Code,
            TRefusal::DesignInDevelopment);
}

TEST_F(PayloadDesignerActions, TheArchiveButtonTogglesASavedDesign) {
  const TECSEntity saved = SavedPayload(W(), "Исследовательская ракета", "Химические батареи", {});
  // A null design means nothing was saved yet and has its own text, while an unsaved project is a
  // wrong target.
  EXPECT_EQ(CanToggleDesignArchive(TECSEntity::Null()).Text, "Проект ещё не сохранён");
  EXPECT_EQ(CanToggleDesignArchive(NewPayloadProject(W())).Code, TRefusal::WrongTarget);
  ASSERT_TRUE(ToggleDesignArchive(saved));
  EXPECT_TRUE(saved.Has<TPayloadArchived>());
  ASSERT_TRUE(ToggleDesignArchive(saved));
  EXPECT_FALSE(saved.Has<TPayloadArchived>());
}

}  // namespace
