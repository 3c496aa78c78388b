// Binary stream primitives and UTF-8/UTF-16 conversion.
#include "ecs/persistence/binary_stream.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Decodes UTF-8 leniently (a broken sequence is U+FFFD, a code point beyond the basic plane a
// surrogate pair) and hands each UTF-16 code unit to `emit`.
template <class Emit> void DecodeUtf8(std::string_view s, Emit&& emit) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = uint8_t(s[i]);
    if (c < 0x80) {
      emit(char16_t(c));
      ++i;
      continue;
    }
    // These defaults stand when the lead byte is invalid or the text ends too soon: one byte is
    // consumed for one U+FFFD, so the loop always advances.
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if ((c >> 5) == 0x6 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (uint8_t(s[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((uint8_t(s[i + 1]) & 0x3Fu) << 6) | (uint8_t(s[i + 2]) & 0x3Fu);
      len = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((uint8_t(s[i + 1]) & 0x3Fu) << 12) |
           ((uint8_t(s[i + 2]) & 0x3Fu) << 6) | (uint8_t(s[i + 3]) & 0x3Fu);
      len = 4;
    }
    i += len;
    if (cp >= 0x10000) {
      // Example: U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
      cp -= 0x10000;
      emit(char16_t(0xD800 + (cp >> 10)));
      emit(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      emit(char16_t(cp));
    }
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  // One unit per byte is the most that can come out, since a four-byte sequence gives only two
  // units.
  out.reserve(s.size());
  DecodeUtf8(s, [&](char16_t unit) { out.push_back(unit); });
  return out;
}

namespace {

// Encodes `count` UTF-16 code units, the i-th given by `unit(i)`, as UTF-8 (a pair of surrogates
// is one code point, an unpaired surrogate U+FFFD). A first pass counts the bytes, so the string
// is made once at its size (a short text stays within the string itself); a text with surrogates
// is written into room for the most it can take and cut to what it took.
template <class Unit> std::string EncodeUtf8(size_t count, Unit&& unit) {
  std::string out(3 * count, '\0');
  char* o = out.data();
  for (size_t i = 0; i < count; ++i) {
    uint32_t cp = unit(i);
    if (cp < 0x80) {
      *o++ = char(cp);
      continue;
    }
    if (cp < 0x800) {
      o[0] = char(0xC0 | (cp >> 6));
      o[1] = char(0x80 | (cp & 0x3F));
      o += 2;
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      const uint32_t next = i + 1 < count ? uint32_t(unit(i + 1)) : 0;
      if (cp <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (next - 0xDC00);
        ++i;
        // Two units gave four bytes: still within the room of six.
        o[0] = char(0xF0 | (cp >> 18));
        o[1] = char(0x80 | ((cp >> 12) & 0x3F));
        o[2] = char(0x80 | ((cp >> 6) & 0x3F));
        o[3] = char(0x80 | (cp & 0x3F));
        o += 4;
        continue;
      }
      cp = 0xFFFD;
    }
    o[0] = char(0xE0 | (cp >> 12));
    o[1] = char(0x80 | ((cp >> 6) & 0x3F));
    o[2] = char(0x80 | (cp & 0x3F));
    o += 3;
  }
  out.resize(size_t(o - out.data()));
  return out;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view s) {
  return EncodeUtf8(s.size(), [s](size_t i) { return s[i]; });
}

namespace {

// Length of the valid UTF-8 sequence starting at s[i] (shortest form, no surrogates), or 0.
size_t Utf8SequenceAt(std::string_view s, size_t i, uint32_t& cp) {
  // The code point in `cp` counts only when the result is not 0; a failed check may leave a
  // partial value there.
  const auto c = uint8_t(s[i]);
  size_t len = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the refusal, as do
  // stray continuation bytes.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1Fu;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0Fu;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07u;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = uint8_t(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // Indexed by sequence length, the smallest code point that needs it. 0xE0 0x80 0x80 decodes to
  // 0, below 0x800, and is refused.
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

std::string Printable(std::string_view text, size_t maxChars, bool escapeBackslash) {
  std::string out;
  size_t chars = 0;
  char escape[16];
  for (size_t i = 0; i < text.size(); ++chars) {
    // Tested only while text remains, so a text of exactly `maxChars` characters gets no ellipsis.
    // An escape counts as one character, however long it prints.
    if (chars == maxChars) return out + "…";
    uint32_t cp = 0;
    const size_t len = Utf8SequenceAt(text, i, cp);
    if (len == 0) {
      // Only one byte is passed over, so a valid character right after a broken one is still
      // shown.
      std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(uint8_t(text[i])));
      out += escape;
      ++i;
      continue;
    }
    if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\\' && escapeBackslash) {
      // Doubled so that a backslash in the text cannot be mistaken for the start of an escape made
      // here.
      out += "\\\\";
    } else if (cp < 0x20 || cp == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(cp));
      out += escape;
    } else if (cp >= 0x80 && cp < 0xA0) {
      // The four-digit form tells a real control character such as U+0085 from an invalid raw
      // byte, which prints as \x85.
      std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(cp));
      out += escape;
    } else {
      out.append(text.substr(i, len));
    }
    i += len;
  }
  return out;
}

}  // namespace

std::string PrintableFileText(std::string_view text, size_t maxChars) {
  return Printable(text, maxChars, true);
}

std::string PrintableLine(std::string_view text, size_t maxChars) {
  return Printable(text, maxChars, false);
}

void TBinaryWriter::Grow(size_t n) {
  // Doubling keeps many small writes cheap; the second term covers one write larger than that.
  // With 65000 of 65536 bytes used, a request for 100000 gives 165000, not 131072.
  const size_t capacity = std::max({FCapacity * 2, FSize + n, size_t(65536)});
  std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
  if (FSize > 0) std::memcpy(grown.get(), FBuffer.get(), FSize);
  FBuffer = std::move(grown);
  FCapacity = capacity;
}

void TBinaryWriter::WriteZeros(size_t n) {
  // The zero test matters on a fresh writer, where Extend returns null, which memset must not
  // receive even for no bytes. The array writers below test for the same reason.
  if (n > 0) std::memset(Extend(n), 0, n);
}

void TBinaryWriter::WriteU16(uint16_t v) {
  uint8_t* const out = Extend(2);
  out[0] = uint8_t(v);
  out[1] = uint8_t(v >> 8);
}

// Values are laid down as they sit in memory, which is the file's byte order.
static_assert(std::endian::native == std::endian::little, "save files are little-endian");

void TBinaryWriter::WriteU32(uint32_t v) { std::memcpy(Extend(4), &v, 4); }

void TBinaryWriter::WriteU32s(const uint32_t* values, size_t n) {
  if (n > 0) std::memcpy(Extend(4 * n), values, 4 * n);
}

void TBinaryWriter::WriteI32s(const int32_t* values, size_t n) {
  if (n > 0) std::memcpy(Extend(4 * n), values, 4 * n);
}

// Stored as its bit pattern, so ReadF32 restores the exact value, negative zero included.
void TBinaryWriter::WriteF32(float v) { WriteU32(std::bit_cast<uint32_t>(v)); }

void TBinaryWriter::WriteUtf16(std::u16string_view text) {
  // No length goes in front; a reader must learn the number of units some other way.
  if (!text.empty()) std::memcpy(Extend(2 * text.size()), text.data(), 2 * text.size());
}

void TBinaryWriter::WriteText(std::string_view utf8) {
  if (utf8.empty()) {
    WriteU32(0);
    return;
  }
  // A text never has more UTF-16 code units than UTF-8 bytes: room for the most, then the rest
  // is dropped once the length is known.
  const size_t start = FSize;
  // `head` stays valid to the end because nothing else is written meanwhile. For a two-byte letter
  // and a Latin one, 3 bytes of text, this takes 10 bytes and Truncate keeps 8.
  uint8_t* const head = Extend(4 + 2 * utf8.size());
  uint8_t* out = head + 4;
  const auto* in = reinterpret_cast<const uint8_t*>(utf8.data());
  const uint8_t* const end = in + utf8.size();
  // The game's texts are Russian and Latin: their one- and two-byte characters are converted
  // here, anything else by the general decoder.
  while (in < end) {
    const uint8_t c = *in;
    if (c < 0x80) {
      out[0] = c;
      out[1] = 0;
      ++in;
    } else if ((c >> 5) == 0x6 && in + 1 < end) {
      const auto unit = uint16_t(((c & 0x1Fu) << 6) | (in[1] & 0x3Fu));
      std::memcpy(out, &unit, 2);
      in += 2;
    } else {
      // The decoder takes all the remaining text and moves `out` itself, so the loop ends here
      // without the shared step of 2 below.
      DecodeUtf8(std::string_view(reinterpret_cast<const char*>(in), size_t(end - in)),
                 [&out](char16_t unit) {
                   std::memcpy(out, &unit, 2);
                   out += 2;
                 });
      break;
    }
    out += 2;
  }
  const auto units = uint32_t((out - head - 4) / 2);
  std::memcpy(head, &units, 4);
  Truncate(start + 4 + 2 * size_t(units));
}

TBinaryReader::TBinaryReader(std::FILE* file, uint64_t size)
    : FData(nullptr), FSize(0), FTotal(size), FFile(file) {}

void TBinaryReader::Refill(size_t n) {
  // A memory reader has no file and stops here. Checking against what is left before sizing the
  // buffer keeps a false length from causing a huge allocation.
  if (FFile == nullptr || n > Remaining()) throw ESaveError("Stream read error");
  constexpr size_t BufferSize = 32768;
  const size_t kept = FSize - FPos;
  if (FBuffer.size() < std::max(n, BufferSize)) {
    // FData may point into the old buffer, so the unread bytes are copied out before the swap.
    std::vector<uint8_t> grown(std::max(n, BufferSize));
    if (kept > 0) std::memcpy(grown.data(), FData + FPos, kept);
    FBuffer.swap(grown);
  } else if (kept > 0) {
    // The unread tail may overlap its new place at the front, hence memmove.
    std::memmove(FBuffer.data(), FData + FPos, kept);
  }
  // Must precede the sum below, which needs the offset of the first kept byte. With 2 bytes unread
  // at offset 32766 of a 100000-byte file, FBase becomes 32766 and up to 32766 more bytes are read
  // behind them.
  FBase += FPos;
  FPos = 0;
  const size_t wanted = size_t(std::min<uint64_t>(FBuffer.size() - kept, FTotal - FBase - kept));
  const size_t got = std::fread(FBuffer.data() + kept, 1, wanted, FFile);
  FData = FBuffer.data();
  FSize = kept + got;
  // A file that shrank under the reader reads short.
  if (FSize < n) throw ESaveError("Stream read error");
}

float TBinaryReader::ReadF32() { return std::bit_cast<float>(ReadU32()); }

std::u16string TBinaryReader::ReadUtf16(size_t units) {
  // Brings the whole run into the buffer at once, so the loop can index it without further checks.
  Need(units * 2);
  std::u16string out(units, u'\0');
  for (size_t i = 0; i < units; ++i)
    out[i] = char16_t(FData[FPos + 2 * i] | (FData[FPos + 2 * i + 1] << 8));
  FPos += units * 2;
  return out;
}

std::string TBinaryReader::ReadText() {
  const auto units = size_t(ReadCount(2, "text length"));
  if (units == 0) return {};  // most of a script's lines
  Need(units * 2);
  const uint8_t* const bytes = FData + FPos;
  FPos += units * 2;
  return EncodeUtf8(units, [bytes](size_t i) { return uint32_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)); });
}

void TBinaryReader::BadCount(int32_t n, const char* what) {
  if (n < 0) throw ESaveError(std::string("Negative ") + what + " in save file");
  throw ESaveError("Stream read error");
}
