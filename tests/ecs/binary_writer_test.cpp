// The save writer's buffer: texts converted straight into it give the same code units as the
// plain conversion for every kind of UTF-8 (broken sequences included), and writes that grow the
// buffer, drop bytes and write zeros over them keep every byte in place. Texts read back from
// a file's UTF-16 come out as the UTF-8 of each code point, surrogate pairs joined and stray
// surrogates replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/persistence/binary_stream.h"

namespace {

std::vector<uint8_t> Expected(const std::string& utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  std::vector<uint8_t> out;
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(units.size() >> (8 * i)));
  for (char16_t c : units) {
    out.push_back(uint8_t(c));
    out.push_back(uint8_t(c >> 8));
  }
  return out;
}

TEST(BinaryWriter, TextsMatchThePlainConversion) {
  const std::string texts[] = {
      "",
      "Salyut-7",
      "Станция «Салют» — орбита",
      "🪙 200K 🧪 ❤",                     // four-byte characters become surrogate pairs
      std::string("Ж\xD0", 3),             // a two-byte character cut short at the end
      std::string("a\xE2\x82", 3),         // a three-byte one cut short
      std::string("\x80\xBF\xFF ok", 6),   // stray continuation and invalid bytes
      std::string("Р\xF0\x9F\x98", 5),     // a four-byte one cut short after Cyrillic
      std::string(300, 'x') + "ё",
  };
  for (const std::string& text : texts) {
    TBinaryWriter w;
    w.WriteText(text);
    EXPECT_EQ(w.Data(), Expected(text)) << text;
  }
}

TEST(BinaryWriter, GrowingPastItsBufferKeepsEverythingWritten) {
  TBinaryWriter w;
  std::vector<uint8_t> expected;
  for (uint32_t i = 0; i < 40000; ++i) {
    w.WriteU32(i);
    for (int k = 0; k < 4; ++k) expected.push_back(uint8_t(i >> (8 * k)));
    // A text reserves two bytes for each of its bytes and gives back what Cyrillic does not
    // use; zeros written over dropped bytes must not show what was there.
    if (i % 997 == 0) {
      std::string text;
      for (int k = 0; k < 250; ++k) text += "ж";
      w.WriteText(text);
      const std::vector<uint8_t> encoded = Expected(text);
      expected.insert(expected.end(), encoded.begin(), encoded.end());
      w.WriteU32(0xFFFFFFFFu);
      w.WriteU32(0xFFFFFFFFu);
      w.Truncate(w.Size() - 8);
      w.WriteZeros(7);
      expected.insert(expected.end(), 7, 0);
    }
  }
  EXPECT_EQ(w.Size(), expected.size());
  EXPECT_EQ(w.Data(), expected);
}

TEST(BinaryReader, TextsComeBackAsUtf8) {
  struct TCase {
    std::u16string units;
    std::string utf8;
  };
  const TCase cases[] = {
      {u"", ""},
      {u"Salyut-7", "Salyut-7"},
      {u"Станция «Салют» — орбита", "Станция «Салют» — орбита"},
      {{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF}, "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {{0xD83E, 0xDE99, u' ', 0xD83E, 0xDDEA}, "🪙 🧪"},
      {{u'a', 0xD800}, "a\xEF\xBF\xBD"},                   // a high surrogate at the end
      {{0xDC00, u'a'}, "\xEF\xBF\xBD" "a"},                // a low one first
      {{0xD800, u'a'}, "\xEF\xBF\xBD" "a"},                // a high one without its pair
      {{0xD800, 0xD800, 0xDC00}, "\xEF\xBF\xBD\xF0\x90\x80\x80"},
      {std::u16string(5000, u'ж') + u"!", [] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += "ж";
         return s + "!";
       }()},
  };
  for (const TCase& c : cases) {
    TBinaryWriter w;
    w.WriteU32(uint32_t(c.units.size()));
    w.WriteUtf16(c.units);
    w.WriteU32(0xC0FFEEu);
    TBinaryReader r(w.Data());
    EXPECT_EQ(r.ReadText(), c.utf8) << c.utf8;
    EXPECT_EQ(r.ReadU32(), 0xC0FFEEu) << "the text's units are all taken, no more";
    EXPECT_EQ(Utf16ToUtf8(c.units), c.utf8);
  }
}

}  // namespace
