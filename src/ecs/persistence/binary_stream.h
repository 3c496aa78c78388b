// Little-endian binary writing into memory and bounds-checked reading from memory, with the
// UTF-16LE text encoding of save files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A save file that cannot be read or written: short data, a broken format, a file-system error.
class ESaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD, so any file text gives valid UTF-8.
std::string Utf16ToUtf8(std::u16string_view text);

// A text read from a file made fit for a one-line message: control characters and invalid UTF-8
// become escapes (\n, \x1B), and only the first `maxChars` characters are kept, then "…".
std::string PrintableFileText(std::string_view text, size_t maxChars = 64);
// The same for a message already made of such texts: backslashes are kept as they are. The one
// routine for every line a person reads on a terminal (the window's standard error, the
// simulator's output); by default it keeps 300 characters.
inline constexpr size_t PrintableLineChars = 300;
std::string PrintableLine(std::string_view text, size_t maxChars = PrintableLineChars);

// Writes into one growing buffer; values are laid down in place, whole arrays at once.
class TBinaryWriter {
 public:
  void Reserve(size_t extra) {
    if (extra > FCapacity - FSize) Grow(extra);
  }
  // Room for `n` more bytes at the end, content unspecified; returns where it starts (valid
  // until the next write).
  uint8_t* Extend(size_t n) {
    if (n > FCapacity - FSize) Grow(n);
    uint8_t* const at = FBuffer.get() + FSize;
    FSize += n;
    return at;
  }
  // Drops what was written past `size` bytes.
  void Truncate(size_t size) { FSize = size < FSize ? size : FSize; }

  void WriteU8(uint8_t v) { *Extend(1) = v; }
  void WriteU16(uint16_t v);
  void WriteU32(uint32_t v);
  void WriteI32(int32_t v) { WriteU32(uint32_t(v)); }
  void WriteF32(float v);
  void WriteZeros(size_t n);
  // Little-endian 32-bit values, in order.
  void WriteU32s(const uint32_t* values, size_t n);
  void WriteI32s(const int32_t* values, size_t n);
  // Length in UTF-16 code units as int32, then the code units.
  void WriteText(std::string_view utf8);
  void WriteUtf16(std::u16string_view text);

  // Everything written so far, in place.
  const uint8_t* Bytes() const { return FBuffer.get(); }
  size_t Size() const { return FSize; }
  // A copy of everything written so far, valid until the next call.
  const std::vector<uint8_t>& Data() const {
    FCopy.assign(FBuffer.get(), FBuffer.get() + FSize);
    return FCopy;
  }

 private:
  void Grow(size_t n);
  // Not cleared when made: every byte up to FSize is written before it is read.
  std::unique_ptr<uint8_t[]> FBuffer;
  size_t FCapacity = 0;
  size_t FSize = 0;
  mutable std::vector<uint8_t> FCopy;
};

// Reads from memory, or from an open file through a 32 KiB buffer that grows only as far as one
// value needs: a load decodes as it reads, and every count is checked against what is left.
class TBinaryReader {
 public:
  TBinaryReader(const uint8_t* data, size_t size) : FData(data), FSize(size), FTotal(size) {}
  explicit TBinaryReader(const std::vector<uint8_t>& data) : TBinaryReader(data.data(), data.size()) {}
  // `size` is the file's length; reading starts at the file's current position (its start).
  TBinaryReader(std::FILE* file, uint64_t size);
  TBinaryReader(const TBinaryReader&) = delete;
  TBinaryReader& operator=(const TBinaryReader&) = delete;

  // The few-byte reads are inline: a load reads millions of them.
  uint8_t ReadU8() {
    Need(1);
    return FData[FPos++];
  }
  uint16_t ReadU16() {
    Need(2);
    const auto v = uint16_t(FData[FPos] | (FData[FPos + 1] << 8));
    FPos += 2;
    return v;
  }
  uint32_t ReadU32() {
    Need(4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(FData[FPos + size_t(i)]) << (8 * i);
    FPos += 4;
    return v;
  }
  int32_t ReadI32() { return int32_t(ReadU32()); }
  float ReadF32();
  void Skip(size_t n) {
    Need(n);
    FPos += n;
  }
  std::u16string ReadUtf16(size_t units);
  std::string ReadText();  // length-prefixed UTF-16, returned as UTF-8
  // A count read from the file, refused when negative or when `minBytesEach` bytes per item
  // would not fit in what is left.
  int32_t ReadCount(size_t minBytesEach, const char* what) {
    const int32_t n = ReadI32();
    // A count below 2^31 times a few bytes cannot overflow 64 bits.
    if (n < 0 || size_t(n) * minBytesEach > Remaining()) BadCount(n, what);
    return n;
  }

  size_t Remaining() const { return size_t(FTotal - FBase) - FPos; }
  size_t Position() const { return size_t(FBase) + FPos; }

 private:
  void Need(size_t n) {
    if (n > FSize - FPos) Refill(n);
  }
  void Refill(size_t n);
  [[noreturn]] static void BadCount(int32_t n, const char* what);
  const uint8_t* FData;
  size_t FSize;      // bytes in FData
  size_t FPos = 0;   // next byte in FData
  uint64_t FTotal;   // length of the whole source
  uint64_t FBase = 0;  // source offset of FData[0]
  std::FILE* FFile = nullptr;
  std::vector<uint8_t> FBuffer;
};
