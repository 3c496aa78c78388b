// The component catalogue: every type is listed once, with the byte image the save files use.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ecs/persistence/record_stream.h"
#include "model/component_list.h"

namespace {

// Pins the component catalogue and the byte form of its records. The size table is matched by
// position against the registered layouts and later against the storages of a world, so its row
// order matters as much as its numbers. FileForm and ReadBack turn single records into bytes and
// back through their layouts, while Le32 and Cat build expected bytes by hand. The later tests use
// these helpers to fix set and enumeration values, the raw bytes around texts, and the return of
// nested texts and entity references.
struct TSizeRow {
  const char* name;
  int32_t size;
};

// Every component with the size of its byte image, as the catalogue lists them.
const std::vector<TSizeRow> CatalogueSizes = {
    {"TCurrentPlayer", 0}, {"TMoney", 4}, {"TTotalMoneyIncrease", 4}, {"TResearchPoints", 4},
    {"TTotalResearchIncrease", 4}, {"TSupportLevel", 4}, {"TSupportPoints", 4},
    {"TAllowedRanges", 1}, {"TUnlockedRocketTypes", 1}, {"TMaxAstronautLevel", 4},
    {"TPermanentGlobalBonuses", 36}, {"TTotalGlobalBonuses", 36}, {"TMaxMissions", 4},
    {"TGlobalMissionId", 4}, {"TGameDate", 4}, {"TTimedResearchBonus", 8}, {"TRecalcBudget", 0},
    {"TFutureEvent", 8}, {"TFutureEventComplete", 0}, {"TShowNotification", 4},
    {"TMissionNotification", 12}, {"TScript", 108}, {"TResearchNode", 12}, {"TResearchPage", 1},
    {"TResearchPos", 8}, {"TResearchLine", 24}, {"TResearchRequired", 8},
    {"TResearchMultiRequire", 128}, {"TResearchBuildingReq", 8}, {"TResearchComplete", 0},
    {"TCurrentResearch", 0}, {"TResearchProgress", 4}, {"TUnlockRange", 1},
    {"TUnlockRocketType", 1}, {"TBuildingDef", 16}, {"TBuildingLevel", 4},
    {"TBuildingUpgrade", 4}, {"TSpaceBody", 8}, {"TSpaceRange", 1}, {"TBodyDeltaV", 12},
    {"TLaunchWindows", 8}, {"TSCType", 36}, {"TPayloadModel", 1}, {"TDevice", 24},
    {"TDeviceRestriction", 2}, {"TStackableDevice", 0}, {"TReliabilityBonus", 4},
    {"TEffectCounter", 2}, {"TScienceInstrument", 12}, {"TDeviceSupply", 4},
    {"TEnergySource", 24}, {"TEngineData", 28}, {"TEngineAtmospheric", 0},
    {"TEngineRestartable", 0}, {"TPartReliability", 4}, {"TRocketPart", 4},
    {"TRocketProject", 4}, {"TRocketType", 1}, {"TStagesData", 128}, {"TStageData", 12},
    {"TStageStats", 24}, {"TAddStagesStats", 8}, {"TIsRBDesign", 4}, {"TRBStats", 16},
    {"TRequestCalculateStageStats", 0}, {"TRocketTemplate", 0}, {"TRocketArchived", 0},
    {"TUsedTemplate", 8}, {"TCompareTemplate", 1}, {"TSelectedRocketDesign", 0},
    {"TPayloadProject", 4}, {"TPayloadConfig", 140}, {"TPartData", 16}, {"TPayloadPart", 0},
    {"TRequestCalculatePayloadStats", 0}, {"TPayloadTemplate", 0}, {"TPayloadArchived", 0},
    {"TUsedPayloadTemplate", 8}, {"TSelectedPayloadDesign", 0}, {"TDesigning", 4},
    {"TDesignTesting", 0}, {"TDesignXP", 4}, {"TMission", 32}, {"TMissionReward", 16},
    {"TIsPrimary", 0}, {"TMissionId", 4}, {"TMissionPrereq", 44}, {"TMissionStatus", 1},
    {"TMissionStages", 124}, {"TMissionStage", 24}, {"TNeededDeltaV", 4}, {"TStageLanding", 0},
    {"TMissionDeltaVOverride", 4}, {"TSuborbital", 0}, {"TMissionRequirements", 8},
    {"TPayloadRequirement", 128}, {"TFixedPayload", 0}, {"TSelectedPayload", 8},
    {"TSelectedRocket", 8}, {"TSelectedRB", 8}, {"TPlannedLaunch", 4}, {"TCurrentStage", 4},
    {"TStageComplete", 1}, {"TMissionAwardBonus", 12}, {"TReducedMission", 8},
    {"TMissionLinkLost", 4}, {"TLandingRewardHalf", 0}, {"TPrimaryFinished", 4},
    {"TDeadline", 4}, {"TRemoveFinishedMission", 0}, {"TCancelMission", 0},
    {"TScienceResult", 20}, {"TProblemTemplate", 20}, {"TProblemTemplateRef", 8},
    {"TProblemOwner", 8}, {"TProblems", 124}, {"TProblemChances", 8}, {"TProblemDifficulty", 4},
    {"TProblemRocketPayloadCondition", 1}, {"TConditionSpecificPayload", 8},
    {"TConditionSpecificRocket", 8}, {"TProblemInfo", 8}, {"TProblemState", 2},
    {"TProblemLog", 84}, {"TProblemActivity", 1}, {"TProblemFound", 0},
    {"TStageFiredProblems", 124}, {"TMissionPendingProblem", 8}, {"TProblemRollResult", 8},
    {"TMissionInstrumented", 124}, {"TMissionEffect", 12}, {"TMissionEffectOwner", 8},
    {"TMissionEffectDevice", 8}, {"TCounteredEffect", 1}, {"TContractTemplate", 24},
    {"TMilitaryContract", 12}, {"TCivilianContract", 124}, {"TContractPayloadClass", 1},
    {"TBaseContract", 8}, {"TModuleContract", 0}, {"TSupplyStorage", 4},
    {"TContractCompletions", 8}, {"TContractSource", 8}, {"TIsBase", 0},
    {"TIncomeOnComplete", 4}, {"TStationModule", 8}, {"TBaseModule", 0}, {"TBaseFailed", 8},
    {"TRepairMission", 8}, {"TRepairTemplate", 0}, {"TResupply", 4}, {"TResupplyMission", 8},
    {"TResupplyTemplate", 0}, {"TJournal", 8}, {"TProgrammeFigures", 4}, {"TFlightRecords", 4},
    {"TTestMonths", 4}, {"TResearchTimedIncrease", 8}, {"TResearchCheckMultiRequire", 0},
    {"TSpaceRanges", 1}, {"TStageResult", 1}};

// The components whose file form expands texts or dynamic arrays in place.
const std::set<std::string> ExpandedInFile = {
    "TResearchNode", "TBuildingDef", "TFutureEvent", "TSpaceBody", "TMission", "TPartData",
    "TRocketProject", "TPayloadProject", "TShowNotification", "TMissionStage", "TSCType",
    "TDevice", "TEnergySource", "TEngineData", "TContractTemplate", "TProblemTemplate",
    "TProblemLog", "TMissionEffect", "TMissionNotification", "TScript", "TStageStats", "TJournal",
    "TProgrammeFigures", "TFlightRecords"};

// Writes one record through its layout alone, with no storage or world around it, so the result is
// just the record's own bytes.
template <class T> std::vector<uint8_t> FileForm(const T& value) {
  TBinaryWriter w;
  TRecordStream::WriteRecord(w, &value, TRecordInfo<T>::Layout());
  return w.Data();
}

// Reads one record from the start of the bytes. The world is handed on to the reader, which ties
// entity references to it; a record without references can be read with a null world.
template <class T> T ReadBack(const std::vector<uint8_t>& bytes, TECSWorld* world) {
  TBinaryReader r(bytes);
  // Value-initialised, so a field the reader left alone would show its default in the later
  // comparison instead of an undefined value.
  T value{};
  TRecordStream::ReadRecord(r, &value, TRecordInfo<T>::Layout(), world);
  // Bytes left over mean that the reader took a shorter form than the one supplied, even if the
  // fields happen to match.
  EXPECT_EQ(r.Remaining(), 0u);
  return value;
}

std::vector<uint8_t> Le32(int32_t v) {
  // The unsigned cast gives negative numbers their two's complement bits before shifting: -7
  // becomes FFFFFFF9 and is returned as F9 FF FF FF.
  const auto u = uint32_t(v);
  return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

// Joins the parts in the order given with nothing between them, so any padding a record has must
// be spelled out by the caller.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

// Compares table and catalogue by index. A component inserted in the middle needs its row at the
// same place, otherwise each later row is compared with the wrong layout.
TEST(Catalogue, EveryComponentHasItsListedImage) {
  const auto& layouts = AllComponentLayouts();
  ASSERT_EQ(TAllComponents::Count, 161);
  // Must stop the test on a mismatch: the loop below uses one index for both lists and would read
  // past the shorter table.
  ASSERT_EQ(layouts.size(), CatalogueSizes.size());
  std::set<std::string> seen;
  for (size_t i = 0; i < layouts.size(); ++i) {
    const TRecordLayout& layout = *layouts[i];
    SCOPED_TRACE(std::string(layout.Name));
    // insert reports false in its second member when the name was already present, which is how a
    // duplicate shows up.
    EXPECT_TRUE(seen.insert(std::string(layout.Name)).second) << "listed twice";
    EXPECT_EQ(layout.Name, CatalogueSizes[i].name);
    EXPECT_EQ(layout.Size, CatalogueSizes[i].size);
    // An empty string is the passing result; otherwise the text returned appears in the failure
    // message.
    EXPECT_EQ(CheckRecordLayout(layout), "");
    // Checks both directions: a component that gains a text or dynamic array must be added to
    // ExpandedInFile, and one that loses its last must be taken out.
    EXPECT_EQ(layout.HasDynamic, ExpandedInFile.contains(std::string(layout.Name)));
  }
}

// These nine records are not rows of the component table, so the catalogue loop does not reach
// them. Their sizes still matter where they are nested: a TBuildingLevelInfo takes 16 bytes, a
// 4-byte text slot followed by three 4-byte numbers.
TEST(Catalogue, RecordsOutsideTheWorldHaveTheirImages) {
  const std::vector<std::pair<const TRecordLayout*, int32_t>> records = {
      {&TRecordInfo<TBuildingLevelInfo>::Layout(), 16},
      {&TRecordInfo<TProblemLogEntry>::Layout(), 8},
      {&TRecordInfo<TExperimentInfo>::Layout(), 28},
      {&TRecordInfo<TRocketFit>::Layout(), 8},
      {&TRecordInfo<TJournalEntry>::Layout(), 20},
      {&TRecordInfo<TMonthFigures>::Layout(), 36},
      {&TRecordInfo<TDesignAtLaunch>::Layout(), 28},
      {&TRecordInfo<TFiredProblemRecord>::Layout(), 56},
      {&TRecordInfo<TFlightRecord>::Layout(), 64}};
  for (const auto& [layout, size] : records) {
    EXPECT_EQ(layout->Size, size) << layout->Name;
    EXPECT_EQ(CheckRecordLayout(*layout), "");
  }
}

// Storage order follows the table as well, so the same index is used for storages and rows.
TEST(Catalogue, RegistrationCreatesOneStoragePerComponentInListOrder) {
  TECSWorld world;
  RegisterAllComponentStorages(world);
  const auto& storages = world.Storages();
  // Guards the indexing below, as a surplus storage would otherwise read beyond the table.
  ASSERT_EQ(storages.size(), CatalogueSizes.size());
  for (size_t i = 0; i < storages.size(); ++i)
    EXPECT_EQ(storages[i]->StorageName(),
              "TECSStorage<uComponents." + std::string(CatalogueSizes[i].name) + ">");
  // Looks a storage up by type, where the loop above went by position.
  EXPECT_EQ(world.Storage<TMoney>().StorageName(), "TECSStorage<uComponents.TMoney>");
  // Registering again finds the same storages instead of adding new ones.
  RegisterAllComponentStorages(world);
  EXPECT_EQ(world.Storages().size(), CatalogueSizes.size());
}

// With empty texts and arrays every text and array slot takes its 4-byte length, so the file
// form of a default record is exactly as long as its image.
TEST(Catalogue, DefaultRecordsTakeTheirImageSizeInTheFile) {
  // The lambda takes its component only as a template argument, so ForEach can visit the types
  // without having values of them.
  TAllComponents::ForEach([]<class T>() {
    // For TBuildingDef this gives 4 raw bytes, 4 for the empty name, 4 raw bytes and 4 for the
    // empty level list, which is its listed 16.
    EXPECT_EQ(FileForm(T{}).size(), size_t(TRecordInfo<T>::Layout().Size))
        << TRecordInfo<T>::Name;
  });
}

TEST(Catalogue, SetsAndEnumerationsTakeTheirMembersOrdinals) {
  // Set members are bits numbered by ordinal, stored low byte first. scTest is bit 0 and
  // scLunarHabitat bit 15, so the value is 0x8001 and the bytes are 01 80. Reordering the
  // enumeration would change the meaning of stored sets.
  EXPECT_EQ(FileForm(TDeviceRestriction{TSCClasses{TSCClass::scTest, TSCClass::scLunarHabitat}}),
            (std::vector<uint8_t>{0x01, 0x80}));
  // A plain enumeration is written as its ordinal in one byte, not as a bit.
  EXPECT_EQ(FileForm(TMissionStatus::Launch), (std::vector<uint8_t>{5}));
  // LowOrbit is bit 1 and Lunar bit 2, so 2 + 4 gives 6 in a one-byte set.
  EXPECT_EQ(FileForm(TSpaceRanges{TSpaceRange::LowOrbit, TSpaceRange::Lunar}),
            (std::vector<uint8_t>{0x06}));
  // peReserve is bit 11, which falls in the second byte as bit 3, hence 00 08.
  EXPECT_EQ(FileForm(TEffectCounter{TProblemEffects{TProblemEffect::peReserve}}),
            (std::vector<uint8_t>{0x00, 0x08}));

  TMission landing;
  landing.kind = TMissionKind::mkLand;
  const std::vector<uint8_t> image = FileForm(landing);
  // The texts are empty here, so offsets in the file equal offsets in the image and the kind can
  // be looked up at byte 28.
  ASSERT_EQ(image.size(), 32u);
  EXPECT_EQ(image[28], 2);
}

TEST(Catalogue, RecordsWithTextsKeepTheRawBytesAroundThem) {
  // raw 0-3, name, raw 8-11, levels (count, then per level: desc, raw 4-15).
  TBuildingDef def;
  // bkRange has ordinal 5; the three bytes after it in the expected data are zero padding, which
  // the file keeps.
  def.kind = TBuildingKind::bkRange;
  // The length counts UTF-16 units, not bytes: two letters give a length of 2 followed by four
  // bytes, 0410 and 0411 in little-endian order.
  def.name = "АБ";
  def.startLevel = 3;
  // A single level adds a count of 1, then its description as length and text, then 10, 20 and 30
  // as raw numbers.
  def.levels = {{"В", 10, 20, 30}};
  const std::vector<uint8_t> expected =
      Cat({{5, 0, 0, 0}, Le32(2), {0x10, 0x04, 0x11, 0x04}, Le32(3), Le32(1), Le32(1),
           {0x12, 0x04}, Le32(10), Le32(20), Le32(30)});
  EXPECT_EQ(FileForm(def), expected);
  // Reading the hand-made bytes, not the writer's output, keeps a shared mistake of writer and
  // reader from passing. The fields here hold no entity, so no world is needed.
  EXPECT_EQ(ReadBack<TBuildingDef>(expected, nullptr), def);

  // name, raw 4-35.
  TSCType hull;
  hull.name = "Я";
  hull.scClass = TSCClass::scRover;
  hull.reliability = -7;
  const std::vector<uint8_t> hullBytes = FileForm(hull);
  // The one-letter name takes 4 + 2 bytes. The remaining 32 are the 36-byte image without its
  // 4-byte text slot.
  ASSERT_EQ(hullBytes.size(), 6u + 32u);
  EXPECT_EQ(hullBytes[6], 7);  // scClass right after the text
  // Reliability closes the record, so it is found from the end whatever the length of the name.
  EXPECT_EQ(std::vector<uint8_t>(hullBytes.end() - 4, hullBytes.end()), Le32(-7));
}

TEST(Catalogue, NestedTextsAndEntitiesSurviveTheFile) {
  TECSWorld world;
  TProblemLog log;
  log.logCount = 2;
  log.log[0] = {"Март 1957", "Проблема найдена"};
  // An empty text next to a filled one shows that a zero length does not shift the entries after
  // it.
  log.log[1] = {"Апрель 1957", ""};
  EXPECT_EQ(ReadBack<TProblemLog>(FileForm(log), &world), log);

  TScript script;
  script.lines[0] = "Старт";
  // Only the first and last of the 24 counted lines are filled, so the empty ones between them
  // must keep their places.
  script.lines[23] = "Конец";
  script.count = 24;
  script.next = 3;
  script.atLaunch = true;
  EXPECT_EQ(ReadBack<TScript>(FileForm(script), &world), script);

  TPayloadConfig config;
  config.scType = world.NewEntity();
  config.devices[0] = world.NewEntity();
  config.deviceCount = 1;
  const TPayloadConfig back = ReadBack<TPayloadConfig>(FileForm(config), &world);
  EXPECT_EQ(back, config);
  // The comparison above is completed by checking the world pointer itself: a loaded reference
  // must point into the world given to the reader.
  EXPECT_EQ(back.scType.World, &world);
  // References that were not set must return as null and not as some entity of the world.
  EXPECT_TRUE(back.energySource.IsNull());
  EXPECT_TRUE(back.devices[14].IsNull());
}
