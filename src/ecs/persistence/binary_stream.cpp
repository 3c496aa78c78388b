// Binary stream primitives and UTF-8/UTF-16 conversion.
#include "ecs/persistence/binary_stream.h"

#include <bit>
#include <cstring>

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = uint8_t(s[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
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
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (uint32_t(s[i + 1]) - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

void TBinaryWriter::WriteU16(uint16_t v) {
  FData.push_back(uint8_t(v));
  FData.push_back(uint8_t(v >> 8));
}

void TBinaryWriter::WriteU32(uint32_t v) {
  for (int i = 0; i < 4; ++i) FData.push_back(uint8_t(v >> (8 * i)));
}

void TBinaryWriter::WriteF32(float v) { WriteU32(std::bit_cast<uint32_t>(v)); }

void TBinaryWriter::WriteUtf16(std::u16string_view text) {
  for (char16_t c : text) WriteU16(uint16_t(c));
}

void TBinaryWriter::WriteText(std::string_view utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  WriteI32(int32_t(units.size()));
  WriteUtf16(units);
}

void TBinaryReader::Need(size_t n) const {
  if (n > FSize - FPos) throw ESaveError("Stream read error");
}

uint8_t TBinaryReader::ReadU8() {
  Need(1);
  return FData[FPos++];
}

uint16_t TBinaryReader::ReadU16() {
  Need(2);
  const auto v = uint16_t(FData[FPos] | (FData[FPos + 1] << 8));
  FPos += 2;
  return v;
}

uint32_t TBinaryReader::ReadU32() {
  Need(4);
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(FData[FPos + size_t(i)]) << (8 * i);
  FPos += 4;
  return v;
}

float TBinaryReader::ReadF32() { return std::bit_cast<float>(ReadU32()); }

void TBinaryReader::Skip(size_t n) {
  Need(n);
  FPos += n;
}

std::u16string TBinaryReader::ReadUtf16(size_t units) {
  Need(units * 2);
  std::u16string out(units, u'\0');
  for (size_t i = 0; i < units; ++i)
    out[i] = char16_t(FData[FPos + 2 * i] | (FData[FPos + 2 * i + 1] << 8));
  FPos += units * 2;
  return out;
}

std::string TBinaryReader::ReadText() {
  const int32_t units = ReadCount(2, "text length");
  return Utf16ToUtf8(ReadUtf16(size_t(units)));
}

int32_t TBinaryReader::ReadCount(size_t minBytesEach, const char* what) {
  const int32_t n = ReadI32();
  if (n < 0) throw ESaveError(std::string("Negative ") + what + " in save file");
  if (minBytesEach > 0 && size_t(n) > Remaining() / minBytesEach) throw ESaveError("Stream read error");
  return n;
}
