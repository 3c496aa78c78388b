// World dumps: the exact bytes of a small world, the encoding rules, and refusal of bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ecs/persistence/record_stream.h"
#include "ecs/persistence/save_slots.h"
#include "ecs/persistence/world_file.h"
#include "test_components.h"

namespace {

// Fixture bytes are spelled out here from the file format, independently of the writer.
struct TBytes {
  std::vector<uint8_t> b;
  TBytes& I32(int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint64_t(v) >> (8 * i)));
    return *this;
  }
  TBytes& Raw(std::initializer_list<int> bytes) {
    for (int x : bytes) b.push_back(uint8_t(x));
    return *this;
  }
  TBytes& Ascii16(const std::string& s) {  // length, then UTF-16LE of an ASCII text
    I32(int64_t(s.size()));
    for (char c : s) Raw({c, 0});
    return *this;
  }
  TBytes& Zeros(size_t n) {
    b.insert(b.end(), n, 0);
    return *this;
  }
};

// Entities 0 and 1 hold a velocity, 1 also a label "Ж"; entity 2 came and went; the storage of
// TLink was created but holds nothing.
std::unique_ptr<TECSWorld> SmallWorld() {
  auto w = std::make_unique<TECSWorld>();
  TECSEntity a = w->NewEntity(), b = w->NewEntity(), c = w->NewEntity();
  a.Add(TVelocity{7});
  b.Add(TVelocity{-1});
  b.Add(TLabel{"Ж"});
  c.Add(TVelocity{3});
  c.Remove<TVelocity>();
  w->Storage<TLink>();
  return w;
}

std::vector<uint8_t> SmallWorldFile() {
  TBytes f;
  f.I32(3).I32(1024).I32(1);                 // next id, capacity, one free id
  f.I32(1).I32(2).Zeros(4 * 1022);           // component counts
  f.I32(2);                                  // the free id
  f.I32(3);                                  // storages
  f.Ascii16("TECSStorage<uComponents.TVelocity>").I32(2).I32(0).I32(1);
  f.Raw({1, 9, 1, 0}).I32(2).I32(7).I32(-1);  // header, two elements
  f.Ascii16("TECSStorage<uComponents.TLabel>").I32(1).I32(1);
  f.Raw({1, 9, 1, 0}).I32(1).I32(1).Raw({0x16, 0x04});  // "Ж" is U+0416
  f.Ascii16("TECSStorage<uComponents.TLink>").I32(0);
  f.Raw({1, 9, 1, 0}).I32(1).I32(0).I32(-1).I32(0);     // one ignored element: null link
  return f.b;
}

std::vector<uint8_t> Dump(const TECSWorld& w) {
  TBinaryWriter s;
  DumpWorld(w, s);
  return s.Data();
}

std::unique_ptr<TECSWorld> Load(const std::vector<uint8_t>& bytes) {
  TBinaryReader r(bytes);
  return LoadWorld(r, &RegisterTestStorages);
}

std::string LoadError(const std::vector<uint8_t>& bytes) {
  try {
    Load(bytes);
  } catch (const ESaveError& e) {
    return e.what();
  }
  return "loaded";
}

TEST(WorldFile, SmallWorldMatchesTheHandWrittenFile) {
  EXPECT_EQ(Dump(*SmallWorld()), SmallWorldFile());
}

TEST(WorldFile, RoundTripKeepsBookkeepingOrderAndComponents) {
  auto original = SmallWorld();
  original->Unpack(0).Add(TLink{original->Unpack(1), 5});
  auto loaded = Load(Dump(*original));
  EXPECT_EQ(loaded->CurId, 3u);
  EXPECT_EQ(loaded->NFreeItems, 1);
  EXPECT_EQ(loaded->FreeItems[0], 2u);
  EXPECT_EQ(loaded->CountComponents, original->CountComponents);
  auto& v = loaded->Storage<TVelocity>();
  EXPECT_EQ(std::vector<uint32_t>(v.Dense.begin(), v.Dense.begin() + v.DenseUsed),
            (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(loaded->Unpack(1).Get<TLabel>().text, "Ж");
  const TLink link = loaded->Unpack(0).Get<TLink>();
  EXPECT_EQ(link.target.World, loaded.get());  // references are bound to the new world
  EXPECT_EQ(link.target.Get<TVelocity>().v, -1);
  EXPECT_EQ(Dump(*Load(Dump(*loaded))), Dump(*loaded));
  EXPECT_EQ(loaded->NewEntity().Id, 2u);  // the free stack survived
}

TEST(WorldFile, FewerStoragesThanKnownLoadEmpty) {
  TECSWorld w;
  w.NewEntity().Add(TVelocity{1});
  auto loaded = Load(Dump(w));
  EXPECT_EQ(loaded->Count<TVelocity>(), 1);
  EXPECT_EQ(loaded->Count<TLabel>(), 0);
  EXPECT_EQ(loaded->Storages().size(), 5u);
}

TEST(WorldFile, BadFilesAreRefusedWithClearMessages) {
  const std::vector<uint8_t> good = SmallWorldFile();
  TBytes label;
  label.Ascii16("TECSStorage<uComponents.TLabel>");
  const auto section = size_t(std::search(good.begin(), good.end(), label.b.begin(), label.b.end()) -
                              good.begin());
  auto unknown = good;
  unknown[section + 4 + 2 * 24] = 'X';  // "TLabel" becomes "XLabel"
  EXPECT_EQ(LoadError(unknown), "not found: TECSStorage<uComponents.XLabel>");

  EXPECT_EQ(LoadError({good.begin(), good.begin() + 100}), "Stream read error");
  auto version = good;
  const size_t header = section + label.b.size() + 8;  // past the name, owner count and owner
  ASSERT_EQ(version[header], 1);
  version[header] = 2;
  EXPECT_EQ(LoadError(version), "Unsupported data version of TLabel in save file");

  auto capacity = good;
  capacity[4] = 0x01;  // 1025: not a power of two
  EXPECT_NE(LoadError(capacity).find("capacity"), std::string::npos);
  auto count = good;
  count[12] = 5;  // entity 0 claims five components
  EXPECT_NE(LoadError(count).find("component count of entity 0"), std::string::npos);
}

TEST(WorldFile, EveryTruncationAndEveryByteFlipIsRefusedOrLoadsSoundly) {
  const std::vector<uint8_t> good = SmallWorldFile();
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_EQ(LoadError({good.begin(), good.begin() + std::ptrdiff_t(n)}), "Stream read error")
        << "cut at " << n;
  for (size_t i = 0; i < good.size(); i += (i < 12 || i > 4100) ? 1 : 61) {
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      auto bad = good;
      bad[i] ^= flip;
      try {
        auto w = Load(bad);
        EXPECT_EQ(CheckWorldInvariants(*w), "") << "byte " << i;
      } catch (const ESaveError&) {
      }
    }
  }
}

TEST(RecordStream, EncodingRules) {
  struct Case {
    const char* what;
    std::vector<uint8_t> actual;
    std::vector<uint8_t> expected;
  };
  const auto encode = [](const auto& value) {
    TBinaryWriter s;
    TRecordStream::WriteRecord(s, &value, TRecordInfo<std::decay_t<decltype(value)>>::Layout());
    return s.Data();
  };
  const std::vector<Case> cases = {
      {"a plain record is its image", encode(TPosition{1, -2}), TBytes().I32(1).I32(-2).b},
      {"a marker is no bytes", encode(TFrozen{}), {}},
      {"an empty text is its length 0", encode(TLabel{}), TBytes().I32(0).b},
      {"a text outside the basic plane takes two code units", encode(TLabel{"\xF0\x9F\x9A\x80"}),
       TBytes().I32(2).Raw({0x3D, 0xD8, 0x80, 0xDE}).b},
      {"an entity is 4 ignored bytes and the id", encode(TLink{TECSEntity{nullptr, 9}, 4}),
       TBytes().I32(0).I32(9).I32(4).b},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// A record with padding, nested records, fixed and dynamic arrays, to check those encodings.
struct TLevel {
  std::string desc;
  int32_t money = 0;
  friend bool operator==(const TLevel&, const TLevel&) = default;
};
struct TComposite {
  bool flag = false;
  int32_t n = 0;
  std::vector<TLevel> levels;
  std::array<std::string, 2> lines;
  std::array<TECSEntity, 2> refs;
  std::vector<int32_t> numbers;
  friend bool operator==(const TComposite&, const TComposite&) = default;
};
}  // namespace
ZV_RECORD(TLevel, 8, ZV_FIELD(desc, 0), ZV_FIELD(money, 4));
ZV_RECORD(TComposite, 40, ZV_FIELD(flag, 0), ZV_FIELD(n, 4), ZV_FIELD(levels, 8),
          ZV_FIELD(lines, 12), ZV_FIELD(refs, 20), ZV_FIELD(numbers, 36));
namespace {

TEST(RecordStream, NestedArraysAndPadding) {
  TECSWorld w;
  TComposite c{true, 5, {{"a", 10}, {"", 20}}, {"x", ""}, {TECSEntity{&w, 3}, {}}, {7, 8, 9}};
  TBinaryWriter s;
  TRecordStream::WriteTo(s, &c, TRecordInfo<TComposite>::Layout());
  const auto expected = TBytes()
                            .Raw({1, 9, 1, 0})                            // header
                            .Raw({1, 0, 0, 0})                            // flag and padding
                            .I32(5)
                            .I32(2).I32(1).Raw({'a', 0}).I32(10).I32(0).I32(20)  // levels
                            .I32(1).Raw({'x', 0}).I32(0)                  // lines
                            .I32(0).I32(3).I32(0).I32(-1)                 // refs
                            .I32(3).I32(7).I32(8).I32(9)                  // numbers
                            .b;
  EXPECT_EQ(s.Data(), expected);
  TComposite back;
  TBinaryReader r(s.Data());
  ASSERT_TRUE(TRecordStream::ReadFrom(r, &back, TRecordInfo<TComposite>::Layout(), &w));
  EXPECT_EQ(back, c);
  EXPECT_EQ(back.refs[0].World, &w);
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(CheckRecordLayout(TRecordInfo<TComposite>::Layout()), "");
}

TEST(RecordStream, HostileLengthsAreRefusedBeforeAllocating) {
  TBytes huge;
  huge.Raw({1, 9, 1, 0}).Raw({0, 0, 0, 0}).I32(0).I32(0x7FFFFFFF);
  TComposite c;
  TBinaryReader r(huge.b);
  EXPECT_THROW(TRecordStream::ReadFrom(r, &c, TRecordInfo<TComposite>::Layout(), nullptr),
               ESaveError);
}

struct SaveSlots : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("zelvora-slots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void WriteText(const std::string& file, const std::string& text) {
    std::ofstream(dir / std::filesystem::u8path(file), std::ios::binary) << text;
  }
};

TEST_F(SaveSlots, SaveWritesBothFilesAndLoadsBack) {
  auto w = SmallWorld();
  SaveWorldToSlot(*w, dir, "Слот 1", "Март 1957");
  EXPECT_EQ(SlotListLine(dir, "Слот 1"), "Слот 1 - Март 1957");
  w->Unpack(0).Set(TVelocity{99});
  SaveWorldToSlot(*w, dir, "Слот 1", "Апрель 1957");  // the second save wins
  auto loaded = LoadWorldFromSlot(dir, "Слот 1", &RegisterTestStorages);
  EXPECT_EQ(loaded->Unpack(0).Get<TVelocity>().v, 99);
  EXPECT_EQ(ReadWholeFile(SlotFile(dir, "Слот 1", ".meta")),
            (std::vector<uint8_t>{0xEF, 0xBB, 0xBF, 0xD0, 0x90, 0xD0, 0xBF, 0xD1, 0x80, 0xD0,
                                  0xB5, 0xD0, 0xBB, 0xD1, 0x8C, ' ', '1', '9', '5', '7'}));
  DeleteSave(dir, "Слот 1");
  EXPECT_EQ(SlotListLine(dir, "Слот 1"), "Слот 1 - пусто");
}

TEST_F(SaveSlots, ListLines) {
  WriteText("Слот 2.sav", "whatever");
  WriteText("Слот 3.meta", "\xEF\xBB\xBF  \r\n");
  WriteText("Слот 4.meta", "  Май 1960\n");
  EXPECT_EQ(SlotListLine(dir, "Слот 2"), "Слот 2 - пусто");
  EXPECT_EQ(SlotListLine(dir, "Слот 3"), "Слот 3 - (нет даты)");
  EXPECT_EQ(SlotListLine(dir, "Слот 4"), "Слот 4 - Май 1960");
}

TEST_F(SaveSlots, AFailedSaveKeepsThePreviousSave) {
  auto w = SmallWorld();
  SaveWorldToSlot(*w, dir, AutosaveSlot, "Январь 1955");
  const auto before = ReadWholeFile(SlotFile(dir, AutosaveSlot, ".sav"));
  // A folder where the temporary file would go makes the write fail half-way.
  std::filesystem::path blocker = SlotFile(dir, AutosaveSlot, ".sav");
  blocker += ".tmp";
  std::filesystem::create_directory(blocker);
  w->Unpack(0).Set(TVelocity{1234});
  EXPECT_THROW(SaveWorldToSlot(*w, dir, AutosaveSlot, "Февраль 1955"), ESaveError);
  EXPECT_EQ(ReadWholeFile(SlotFile(dir, AutosaveSlot, ".sav")), before);
  EXPECT_EQ(SlotListLine(dir, AutosaveSlot), "Автосохранение - Январь 1955");
  EXPECT_EQ(LoadWorldFromSlot(dir, AutosaveSlot, &RegisterTestStorages)->Unpack(0).Get<TVelocity>().v, 7);
}

TEST_F(SaveSlots, MissingOrBrokenFilesAndBadNamesFailCleanly) {
  EXPECT_THROW(LoadWorldFromSlot(dir, "Слот 5", &RegisterTestStorages), ESaveError);
  WriteText("Слот 5.sav", "\x03\x00");
  try {
    LoadWorldFromSlot(dir, "Слот 5", &RegisterTestStorages);
    FAIL();
  } catch (const ESaveError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  EXPECT_THROW(SlotFile(dir, "../evil", ".sav"), ESaveError);
  EXPECT_THROW(SlotFile(dir, "", ".sav"), ESaveError);
  EXPECT_EQ(SlotFile(dir, "name.old", ".sav").filename(), "name.sav");
}

}  // namespace
