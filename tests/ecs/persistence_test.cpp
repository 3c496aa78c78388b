// World dumps: the exact bytes of a small world, the encoding rules, and refusal of bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ecs/persistence/file_replace.h"
#include "ecs/persistence/record_stream.h"
#include "ecs/persistence/save_slots.h"
#include "ecs/persistence/slot_writer.h"
#include "ecs/persistence/world_file.h"
#include "test_components.h"

// Every rename of the program passes here, so that a test can kill a save right after its n-th
// rename (in a child process, as a power cut or a killed game would stop it).
static int renamesBeforeKill = 0;
extern "C" int rename(const char* from, const char* to) noexcept {
  const int result = ::renameat(AT_FDCWD, from, AT_FDCWD, to);
  if (renamesBeforeKill > 0 && --renamesBeforeKill == 0) ::_exit(0);
  return result;
}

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

struct TTally {
  int32_t count = 0;
  std::array<int32_t, 3> items{};
  friend bool operator==(const TTally&, const TTally&) = default;
};
}  // namespace
ZV_RECORD(TTally, 16, ZV_COUNT(count, 0, items), ZV_FIELD(items, 4));
namespace {

std::string ReadError(const std::vector<uint8_t>& bytes, const TRecordLayout& layout, void* into) {
  TECSWorld w;
  TBinaryReader r(bytes);
  try {
    TRecordStream::ReadFrom(r, into, layout, &w);
  } catch (const ESaveError& e) {
    return e.what();
  }
  return "read";
}

TEST(RecordStream, BadValuesAreRefusedNamingTheirField) {
  const std::vector<uint8_t> header = {1, 9, 1, 0};
  TTally tally;
  const auto tallyWith = [&](int32_t count) {
    return TBytes().Raw({1, 9, 1, 0}).I32(count).I32(1).I32(2).I32(3).b;
  };
  // A count of used slots may name every slot, never more (rules index the array by it).
  EXPECT_EQ(ReadError(tallyWith(3), TRecordInfo<TTally>::Layout(), &tally), "read");
  for (int32_t bad : {4, 236, 3604480, -1})
    EXPECT_EQ(ReadError(tallyWith(bad), TRecordInfo<TTally>::Layout(), &tally),
              "Invalid value of TTally.count in save file")
        << bad;

  // An entity slot of a fixed array, beyond the world's ids: named by the array.
  TComposite c;
  const auto composite = TBytes()
                             .Raw({1, 9, 1, 0})
                             .Raw({1, 0, 0, 0}).I32(5).I32(0)
                             .I32(0).I32(0)
                             .I32(0).I32(3).I32(0).I32(1 << 20)
                             .I32(0)
                             .b;
  EXPECT_EQ(ReadError(composite, TRecordInfo<TComposite>::Layout(), &c),
            "Invalid value of TComposite.refs in save file");
  auto flag = composite;
  flag[4] = 2;
  EXPECT_EQ(ReadError(flag, TRecordInfo<TComposite>::Layout(), &c),
            "Invalid value of TComposite.flag in save file");
}

TEST(WorldFile, NamesFromTheFileAreShownOnOneLineAndShort) {
  EXPECT_EQ(PrintableFileText("TECSStorage<X>\n\x1B[31mred"), "TECSStorage<X>\\n\\x1B[31mred");
  EXPECT_EQ(PrintableFileText("a\xFF\xC0\x80" "b\\"), "a\\xFF\\xC0\\x80b\\\\");
  EXPECT_EQ(PrintableFileText("Слот\xC2\x85"), "Слот\\u0085");
  EXPECT_EQ(PrintableFileText(std::string(500, 'x')), std::string(64, 'x') + "…");

  // A storage name with a line break and a terminal escape, 300 characters long.
  std::vector<uint8_t> file = SmallWorldFile();
  TBytes hostile;
  hostile.Ascii16("T\n\x1B[2J" + std::string(300, 'z'));
  TBytes label;
  label.Ascii16("TECSStorage<uComponents.TLabel>");
  const auto at = std::search(file.begin(), file.end(), label.b.begin(), label.b.end());
  file.erase(at, at + std::ptrdiff_t(label.b.size()));
  file.insert(at, hostile.b.begin(), hostile.b.end());
  const std::string error = LoadError(file);
  EXPECT_EQ(error, "not found: T\\n\\x1B[2J" + std::string(58, 'z') + "…");
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// A file declaring the largest capacity but holding next to nothing: every storage would
// allocate an id index of that size for it.
TEST(WorldFile, ACapacityTheEntitiesDoNotNeedIsRefusedBeforeAllocating) {
  TBytes f;
  f.I32(1).I32(1 << 18).I32(0).I32(1).Zeros(4 * ((1 << 18) - 1)).I32(0);
  EXPECT_EQ(LoadError(f.b), "Corrupted save file: capacity is larger than its entities need");
  // Next ids justified by no entity at all.
  TBytes g;
  g.I32(1 << 17).I32(1 << 18).I32(0).Zeros(4 * (1 << 18)).I32(0);
  EXPECT_EQ(LoadError(g.b), "Corrupted save file: more ids in use than entities");
  // Counts that the rest of the file cannot hold owners for.
  TBytes h;
  h.I32(2).I32(1024).I32(0).I32(1000).I32(1000).Zeros(4 * 1022).I32(0);
  EXPECT_EQ(LoadError(h.b), "Stream read error");

  // A world that grew its tables loads at the size it had.
  TECSWorld big;
  for (int i = 0; i < 1500; ++i) big.NewEntity().Add(TVelocity{i});
  EXPECT_EQ(Load(Dump(big))->SparseSize, 2048);
}

TEST(WorldFile, AFileIsDecodedAsItIsReadNotReadWholeFirst) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("zelvora-stream-" + std::to_string(::getpid()));
  std::vector<uint8_t> bytes = SmallWorldFile();
  bytes[4] = 0x01;  // capacity 1025: refused at the header
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A large file of junk after a bad header: only the first buffer is ever read.
  std::filesystem::resize_file(path, 64u << 20);
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  TBinaryReader reader(file.get(), 64u << 20);
  EXPECT_THROW(LoadWorld(reader, &RegisterTestStorages), ESaveError);
  EXPECT_LE(std::ftell(file.get()), 32768);

  // A good file read through the buffer loads as from memory, with values across buffer edges.
  TECSWorld w;
  for (int i = 0; i < 20000; ++i) w.NewEntity().Add(TLabel{std::string(size_t(i % 7), 'a')});
  const std::vector<uint8_t> good = Dump(w);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size()));
  }
  std::unique_ptr<FILE, int (*)(FILE*)> again(std::fopen(path.c_str(), "rb"), &std::fclose);
  TBinaryReader buffered(again.get(), good.size());
  EXPECT_EQ(Dump(*LoadWorld(buffered, &RegisterTestStorages)), Dump(*Load(good)));
  std::filesystem::remove(path);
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

std::vector<std::string> TempFiles(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".tmp") found.push_back(entry.path().filename().string());
  return found;
}

// Whichever of the two files cannot be replaced, a failed save leaves the slot as it was (the old
// game loads, under its old date) and no temporary file behind.
TEST_F(SaveSlots, AFailedSaveLeavesTheSlotAsItWas) {
  for (const char* blocked : {".meta", ".sav"}) {
    SCOPED_TRACE(blocked);
    auto w = SmallWorld();
    SaveWorldToSlot(*w, dir, AutosaveSlot, "Январь 1955");
    const auto before = ReadWholeFile(SlotFile(dir, AutosaveSlot, ".sav"));
    const auto beforeMeta = ReadWholeFile(SlotFile(dir, AutosaveSlot, ".meta"));
    // A folder holding a file where one of the slot's files should be replaced.
    const std::filesystem::path blocker = SlotFile(dir, AutosaveSlot, blocked);
    const std::filesystem::path moved = dir / "kept";
    std::filesystem::rename(blocker, moved);
    std::filesystem::create_directories(blocker / "inside");
    w->Unpack(0).Set(TVelocity{1234});
    EXPECT_THROW(SaveWorldToSlot(*w, dir, AutosaveSlot, "Февраль 1955"), ESaveError);
    EXPECT_TRUE(TempFiles(dir).empty());
    std::filesystem::remove_all(blocker);
    std::filesystem::rename(moved, blocker);
    EXPECT_EQ(ReadWholeFile(SlotFile(dir, AutosaveSlot, ".sav")), before);
    EXPECT_EQ(ReadWholeFile(SlotFile(dir, AutosaveSlot, ".meta")), beforeMeta);
    EXPECT_EQ(LoadWorldFromSlot(dir, AutosaveSlot, &RegisterTestStorages)->Unpack(0).Get<TVelocity>().v, 7);
  }
}

// A save killed at any point, here right after each of its renames in turn, leaves the old game
// or the new one, and the slot list never names a month the slot does not hold.
TEST_F(SaveSlots, ASaveKilledAtAnyPointIsListedTruthfully) {
  auto w = SmallWorld();
  for (int kill = 1;; ++kill) {
    SCOPED_TRACE(kill);
    ASSERT_LT(kill, 10) << "the save never ran to its end";
    w->Unpack(0).Set(TVelocity{7});
    SaveWorldToSlot(*w, dir, "Слот 1", "Январь 1955");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      renamesBeforeKill = kill;
      w->Unpack(0).Set(TVelocity{99});
      SaveWorldToSlot(*w, dir, "Слот 1", "Февраль 1955");
      ::_exit(1);  // the save ran to its end
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int32_t held = LoadWorldFromSlot(dir, "Слот 1", &RegisterTestStorages)->Unpack(0).Get<TVelocity>().v;
    ASSERT_TRUE(held == 7 || held == 99) << held;
    const std::string line = SlotListLine(dir, "Слот 1");
    EXPECT_TRUE(line == "Слот 1 - (нет даты)" ||
                line == (held == 7 ? "Слот 1 - Январь 1955" : "Слот 1 - Февраль 1955"))
        << line << " for the game of " << (held == 7 ? "January" : "February");
    if (WEXITSTATUS(status) == 1) {
      EXPECT_EQ(held, 99);
      EXPECT_EQ(line, "Слот 1 - Февраль 1955");
      break;
    }
  }
}

// Leftovers of saves killed part-way go on the slot's next save; a save still writing (it holds
// its file's lock) keeps its file, and other slots' files are not touched.
TEST_F(SaveSlots, StaleTemporaryFilesAreClearedOnTheSlotsNextSave) {
  for (const char* name : {"Слот 1.sav.tmp", "Слот 1.sav.0123456789abcdef.tmp",
                           "Слот 1.meta.0123456789abcdef.tmp", "Слот 2.sav.0123456789abcdef.tmp"})
    WriteText(name, "half a save");
  const std::filesystem::path busy = dir / std::filesystem::u8path("Слот 1.sav.busy.tmp");
  WriteText("Слот 1.sav.busy.tmp", "being written");
  const int fd = ::open(busy.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  SaveWorldToSlot(*SmallWorld(), dir, "Слот 1", "Март 1957");
  ::close(fd);
  auto left = TempFiles(dir);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Слот 1.sav.busy.tmp", "Слот 2.sav.0123456789abcdef.tmp"}));
}

// Two saves of one slot at once (two programs on one folder): each writes its own temporary
// files, so every save leaves a whole game with its own date line.
TEST_F(SaveSlots, ConcurrentSavesOfOneSlotNeverTear) {
  std::vector<std::unique_ptr<TECSWorld>> worlds;
  for (int k = 0; k < 2; ++k) {
    worlds.push_back(std::make_unique<TECSWorld>());
    for (int i = 0; i < 30000; ++i) worlds[size_t(k)]->NewEntity().Add(TVelocity{k});
  }
  std::atomic<int> failures{0};
  const auto saver = [&](int k) {
    for (int round = 0; round < 15; ++round) {
      try {
        SaveWorldToSlot(*worlds[size_t(k)], dir, "Слот 1", k == 0 ? "Январь 1955" : "Июнь 1960");
      } catch (const ESaveError&) {
        ++failures;
      }
    }
  };
  std::thread a(saver, 0), b(saver, 1);
  a.join();
  b.join();
  EXPECT_EQ(failures, 0);
  auto loaded = LoadWorldFromSlot(dir, "Слот 1", &RegisterTestStorages);
  const int k = loaded->Unpack(0).Get<TVelocity>().v;
  EXPECT_EQ(Dump(*loaded), Dump(*Load(Dump(*worlds[size_t(k)]))));
  EXPECT_EQ(SlotListLine(dir, "Слот 1"), k == 0 ? "Слот 1 - Январь 1955" : "Слот 1 - Июнь 1960");
  EXPECT_TRUE(TempFiles(dir).empty());
}

// A pipe, a folder or a device where a slot's file should be is refused at once: opening a pipe
// for reading would wait for a writer for ever.
TEST_F(SaveSlots, OnlyRegularFilesAreOpened) {
  for (const char* ext : {".sav", ".meta"}) {
    const std::filesystem::path fifo = SlotFile(dir, "Слот 1", ext);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  try {
    LoadWorldFromSlot(dir, "Слот 1", &RegisterTestStorages);
    FAIL();
  } catch (const ESaveError& e) {
    EXPECT_STREQ(e.what(), "Слот 1.sav: not a regular file");
  }
  EXPECT_EQ(SlotListLine(dir, "Слот 1"), "Слот 1 - (дата повреждена)");
  EXPECT_THROW(ReadWholeFile(SlotFile(dir, "Слот 1", ".meta")), ESaveError);
  std::filesystem::create_directories(SlotFile(dir, "Слот 2", ".sav"));
  EXPECT_THROW(LoadWorldFromSlot(dir, "Слот 2", &RegisterTestStorages), ESaveError);
  // The save replaces the pipes by the game's files.
  SaveWorldToSlot(*SmallWorld(), dir, "Слот 1", "Март 1957");
  EXPECT_EQ(SlotListLine(dir, "Слот 1"), "Слот 1 - Март 1957");
}

// The slot list reads a date line's first bytes only: a huge (sparse) or junk one is damaged.
TEST_F(SaveSlots, ALongOrJunkDateLineIsShownAsDamaged) {
  const std::filesystem::path meta = SlotFile(dir, "Слот 1", ".meta");
  WriteText("Слот 1.meta", "\xEF\xBB\xBFМарт 1957");
  std::filesystem::resize_file(meta, 20u << 20);
  EXPECT_EQ(SlotListLine(dir, "Слот 1"), "Слот 1 - (дата повреждена)");
  WriteText("Слот 2.meta", "\xEF\xBB\xBFМай\x1B[2J 1960");
  EXPECT_EQ(SlotListLine(dir, "Слот 2"), "Слот 2 - Май\\x1B[2J 1960");
}

// A date line that is a symbolic link is put back as that link when the game cannot be replaced:
// its target is never read into, nor copied over, a file of the slot.
TEST_F(SaveSlots, AFailedSavePutsBackASymlinkedDateLineAsTheLink) {
  auto w = SmallWorld();
  SaveWorldToSlot(*w, dir, "Слот 1", "Январь 1955");
  const std::filesystem::path meta = SlotFile(dir, "Слот 1", ".meta");
  WriteText("private", "only its owner's");
  std::filesystem::permissions(dir / "private", std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_write);
  std::filesystem::remove(meta);
  std::filesystem::create_symlink("private", meta);
  const std::filesystem::path sav = SlotFile(dir, "Слот 1", ".sav");
  std::filesystem::remove(sav);
  std::filesystem::create_directories(sav / "inside");
  EXPECT_THROW(SaveWorldToSlot(*w, dir, "Слот 1", "Февраль 1955"), ESaveError);
  EXPECT_TRUE(std::filesystem::is_symlink(meta));
  EXPECT_EQ(std::filesystem::read_symlink(meta), "private");
  EXPECT_EQ(ReadWholeFile(dir / "private"),
            (std::vector<uint8_t>{'o', 'n', 'l', 'y', ' ', 'i', 't', 's', ' ', 'o', 'w', 'n', 'e',
                                  'r', '\'', 's'}));
  EXPECT_TRUE(TempFiles(dir).empty());
}

// Another process holding the folder's lock makes a save fail after a bounded wait, not hang; the
// slot stays as it was.
TEST_F(SaveSlots, AFolderLockHeldElsewhereFailsTheSaveInBoundedTime) {
  auto w = SmallWorld();
  SaveWorldToSlot(*w, dir, "Слот 1", "Январь 1955");
  const int held = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  w->Unpack(0).Set(TVelocity{1234});
  try {
    SaveWorldToSlot(*w, dir, "Слот 1", "Февраль 1955");
    ADD_FAILURE() << "saved";
  } catch (const ESaveError& e) {
    EXPECT_NE(std::string(e.what()).find("locked by another process"), std::string::npos)
        << e.what();
  }
  ::close(held);
  EXPECT_EQ(SlotListLine(dir, "Слот 1"), "Слот 1 - Январь 1955");
  auto kept = LoadWorldFromSlot(dir, "Слот 1", &RegisterTestStorages);
  EXPECT_EQ(kept->Unpack(0).Get<TVelocity>().v, 7);
}

TEST(FileWrites, AFullDeviceSaysSo) {
  const int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  const std::vector<uint8_t> data(100000, 1);
  try {
    WriteAllTo(fd, data.data(), data.size(), "Слот 1.sav");
    ADD_FAILURE() << "written";
  } catch (const ESaveError& e) {
    EXPECT_STREQ(e.what(), "Слот 1.sav: No space left on device");
  }
  ::close(fd);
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

// The writer thread: the saves it is given land in order, with the very bytes of a save made on
// the spot; while one is on its way the slot's date is the latest given, and the writer's end
// waits for every save.
TEST_F(SaveSlots, TheWriterThreadPutsEverySaveOnTheDiskInOrder) {
  auto w = SmallWorld();
  const std::filesystem::path here = dir / "here";
  std::filesystem::create_directories(here);
  std::atomic<int> failures = 0;
  {
    TSlotWriter writer([&] { ++failures; });
    EXPECT_FALSE(writer.PendingDate(dir, "Слот 1"));
    std::optional<TFolderLock> held(std::in_place, dir);  // the writer waits at the folder's lock
    writer.Write(MakeSlotSave(*w, dir, "Слот 1", "Январь 1955"));
    w->Unpack(0).Set(TVelocity{1234});
    SaveWorldToSlot(*w, here, "Слот 1", "Февраль 1955");  // the same save made on the spot
    writer.Write(MakeSlotSave(*w, dir, "Слот 2", "Январь 1955"));
    writer.Write(MakeSlotSave(*w, dir, "Слот 1", "Февраль 1955"));  // made before the world moves on
    w->Unpack(0).Set(TVelocity{5});
    EXPECT_EQ(writer.PendingDate(dir, "Слот 1"), "Февраль 1955");
    EXPECT_EQ(writer.PendingDate(dir, "Слот 2"), "Январь 1955");
    EXPECT_FALSE(writer.PendingDate(here, "Слот 1"));  // another folder's slot of that name
    EXPECT_FALSE(writer.PendingDate(dir, "Слот 3"));
    EXPECT_EQ(SlotListLine(dir, "Слот 1"), "Слот 1 - пусто");
    held.reset();
    writer.Write(MakeSlotSave(*w, dir, "Слот 3", "Март 1955"));
    writer.Wait();
    EXPECT_FALSE(writer.PendingDate(dir, "Слот 1"));
    EXPECT_EQ(ReadWholeFile(SlotFile(dir, "Слот 1", ".sav")), ReadWholeFile(SlotFile(here, "Слот 1", ".sav")));
    EXPECT_EQ(ReadWholeFile(SlotFile(dir, "Слот 1", ".meta")), ReadWholeFile(SlotFile(here, "Слот 1", ".meta")));
    EXPECT_EQ(LoadWorldFromSlot(dir, "Слот 2", &RegisterTestStorages)->Unpack(0).Get<TVelocity>().v, 1234);
    EXPECT_EQ(LoadWorldFromSlot(dir, "Слот 3", &RegisterTestStorages)->Unpack(0).Get<TVelocity>().v, 5);
    writer.Write(MakeSlotSave(*w, dir, "Слот 4", "Апрель 1955"));
  }  // the writer ends only once its last save is written
  EXPECT_EQ(SlotListLine(dir, "Слот 4"), "Слот 4 - Апрель 1955");
  EXPECT_TRUE(TempFiles(dir).empty());
  EXPECT_EQ(failures, 0);
}

// A save the disk refuses is told once, with the same text as a save made on the spot, and the
// saves after it are written all the same. A refused slot name fails before anything is queued.
TEST_F(SaveSlots, TheWriterThreadKeepsEachFailureForItsOwner) {
  auto w = SmallWorld();
  const std::filesystem::path missing = dir / "no such folder";
  std::string direct;
  try {
    SaveWorldToSlot(*w, missing, AutosaveSlot, "Январь 1955");
  } catch (const ESaveError& e) {
    direct = e.what();
  }
  ASSERT_FALSE(direct.empty());
  std::atomic<int> told = 0;
  TSlotWriter writer([&] { ++told; });
  writer.Write(MakeSlotSave(*w, missing, AutosaveSlot, "Январь 1955"));
  writer.Write(MakeSlotSave(*w, dir, AutosaveSlot, "Февраль 1955"));
  writer.Wait();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(writer.TakeFailures(), std::vector<std::string>{direct});
  EXPECT_TRUE(writer.TakeFailures().empty());
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(SlotListLine(dir, AutosaveSlot), "Автосохранение - Февраль 1955");
  EXPECT_THROW(MakeSlotSave(*w, dir, "../evil", "Январь 1955"), ESaveError);
}

// A queued save's line in the slot list is the one its date file will give once written.
TEST_F(SaveSlots, ADateLineReadsAsItsListLine) {
  for (const char* date : {"Май 1960", "  Май 1960\n", "", "\xEF\xBB\xBF \r\n", "a\x1B[2Jb"}) {
    WriteText("Слот 1.meta", date);
    EXPECT_EQ(SlotLineOfDate("Слот 1", date), SlotListLine(dir, "Слот 1")) << date;
  }
}

}  // namespace
