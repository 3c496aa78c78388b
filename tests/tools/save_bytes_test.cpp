// The bytes of a save of a long played game: every storage the campaign fills, written by the
// game's writer, equal the file's encoding spelled out field by field as plainly as it reads.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/persistence/world_file.h"
#include "mechanics/session/game_session.h"
#include "model/component_list.h"
#include "model/components.h"
#include "model/random_source.h"
#include "tools/autoplay/autoplay.h"

namespace {

// A second, deliberately plain encoder whose bytes are compared with those of DumpWorld. World
// writes the header and each storage, Record lays out one component, and Field encodes one value,
// going back to Record for nested records and array elements.
class TPlainFile {
 public:
  std::vector<uint8_t> Bytes;

  void U8(uint8_t v) { Bytes.push_back(v); }
  // The low byte goes first, as in U32: 0x0102 is written as 02 01.
  void U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(uint8_t(v >> (8 * i)));
  }
  void Zeros(int32_t n) { Bytes.insert(Bytes.end(), size_t(n), 0); }
  // The length counts UTF-16 units, not bytes: a two-letter Cyrillic word has four bytes in UTF-8
  // but is written as the count 2 and two units.
  void Text(const std::string& utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    U32(uint32_t(units.size()));
    for (char16_t c : units) U16(uint16_t(c));
  }

  // Gaps between fields become zeros: a Bool at offset 0 followed by an Int32 at offset 4 gets
  // three. The position advances by the field's Width, not by the bytes written, so a long text
  // does not shift later padding. Fields must come in ascending offset order, or the gap turns
  // negative.
  void Record(const void* rec, const TRecordLayout& layout) {
    int32_t pos = 0;
    for (const TFieldLayout& f : layout.Fields) {
      Zeros(f.Offset - pos);
      Field(f.At(rec), f);
      pos = f.Offset + f.Width();
    }
    Zeros(layout.Size - pos);
  }

  void Field(const void* p, const TFieldLayout& f) {
    const auto* bytes = static_cast<const uint8_t*>(p);
    uint32_t word = 0;
    switch (f.Kind) {
      case TFieldKind::Int32:
      case TFieldKind::Float32:
        // Copying the raw bits keeps a float exact, with no numeric conversion.
        std::memcpy(&word, p, 4);
        U32(word);
        break;
      case TFieldKind::Bool:
        U8(*static_cast<const bool*>(p) ? 1 : 0);
        break;
      case TFieldKind::Enum8:
      case TFieldKind::Set8:
        U8(bytes[0]);
        break;
      case TFieldKind::Set16: {
        uint16_t bits = 0;
        std::memcpy(&bits, p, 2);
        U16(bits);
        break;
      }
      case TFieldKind::Text:
        Text(*static_cast<const std::string*>(p));
        break;
      case TFieldKind::Entity:
        // The handle takes eight bytes, a zero word and then the id; its World pointer is never
        // written.
        U32(0);
        U32(static_cast<const TECSEntity*>(p)->Id);
        break;
      case TFieldKind::Record:
        Record(p, *f.Element);
        break;
      case TFieldKind::FixedArray:
        // The element count is fixed by the layout, so unlike a DynArray none is written ahead of
        // the elements.
        for (int32_t i = 0; i < f.Count; ++i) Record(bytes + size_t(i) * f.Stride, *f.Element);
        break;
      case TFieldKind::DynArray: {
        const int32_t n = f.DynSize(p);
        U32(uint32_t(n));
        for (int32_t i = 0; i < n; ++i) Record(f.DynAt(const_cast<void*>(p), i), *f.Element);
        break;
      }
    }
  }

  // The world as DumpWorld writes it without a catalogue; an empty storage's one ignored element
  // is the default record, taken from a storage that never held anything.
  void World(const TECSWorld& w, const TECSWorld& fresh) {
    U32(w.CurId);
    U32(uint32_t(w.SparseSize));
    U32(uint32_t(w.NFreeItems));
    for (int32_t c : w.CountComponents) U32(uint32_t(c));
    for (int32_t i = 0; i < w.NFreeItems; ++i) U32(w.FreeItems[size_t(i)]);
    U32(uint32_t(w.Storages().size()));
    for (const TGenericECSStorage* s : w.Storages()) {
      Text(s->StorageName());
      U32(uint32_t(s->DenseUsed));
      for (int32_t i = 0; i < s->DenseUsed; ++i) U32(s->Dense[size_t(i)]);
      U8(1);
      U8(0x09);
      U16(1);
      // An empty storage still announces one element, matched by the default record on the next
      // line; with 3 in use it writes 3 and three records.
      U32(uint32_t(std::max(s->DenseUsed, 1)));
      if (s->DenseUsed == 0) Record(fresh.FindStorage(s->StorageName())->ComponentAt(0), s->Layout());
      for (int32_t i = 0; i < s->DenseUsed; ++i) Record(s->ComponentAt(i), s->Layout());
    }
  }
};

TEST(SaveBytes, APlayedGameIsWrittenExactlyAsItsFieldsSpellIt) {
  SeedRandom(5);
  TGameSession game = TGameSession::NewGame();
  ASSERT_EQ(Autoplay(game, 240, {}).monthsPlayed, 240);
  // A storage emptied again writes its default element, not what it held last.
  game.World().Storage<TShowNotification>();
  // World looks up the default records here by storage name, so the storages must be registered
  // before it runs.
  TECSWorld fresh;
  RegisterAllComponentStorages(fresh);

  TBinaryWriter writer;
  DumpWorld(game.World(), writer);
  TPlainFile plain;
  plain.World(game.World(), fresh);
  // The sizes must agree first, because std::mismatch walks the second range for the full length
  // of the first.
  ASSERT_EQ(writer.Data().size(), plain.Bytes.size());
  const auto differ = std::mismatch(plain.Bytes.begin(), plain.Bytes.end(), writer.Data().begin());
  EXPECT_TRUE(differ.first == plain.Bytes.end())
      << "first difference at byte " << (differ.first - plain.Bytes.begin());
}

}  // namespace
