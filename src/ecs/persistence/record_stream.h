// The record encoder of save files: a 4-byte header, then records written as their byte images,
// with texts and dynamic arrays expanded in place (length-prefixed), driven by a record layout.
#pragma once

#include <cstdint>

#include "ecs/persistence/binary_stream.h"
#include "ecs/record_layout.h"

class TECSWorld;

class TRecordStream {
 public:
  static constexpr uint8_t EncodingVersion = 1;
  static constexpr uint8_t WriterFlags = 0x09;  // bit 0 always; bit 3: 8-bit code pages (unused)
  static constexpr uint16_t TypeVersion = 1;

  // Header, then `value` (one record of `layout`).
  static void WriteTo(TBinaryWriter& s, const void* value, const TRecordLayout& layout,
                      uint16_t typeVersion = TypeVersion);
  // False (with nothing read past the header) when the header does not match.
  static bool ReadFrom(TBinaryReader& s, void* value, const TRecordLayout& layout,
                       TECSWorld* world, uint16_t typeVersion = TypeVersion);

  static void WriteHeader(TBinaryWriter& s, uint16_t typeVersion = TypeVersion);
  static bool ReadHeader(TBinaryReader& s, uint16_t typeVersion = TypeVersion);

  // One record without header. Entities read are bound to `world` (may be null).
  static void WriteRecord(TBinaryWriter& s, const void* record, const TRecordLayout& layout);
  static void ReadRecord(TBinaryReader& s, void* record, const TRecordLayout& layout,
                         TECSWorld* world);
  // Fewest bytes one record of this layout takes in a file (all texts and arrays empty).
  static int32_t MinEncodedSize(const TRecordLayout& layout);
};
