// Encoding and decoding records by their layouts; storages' payload arrays.
#include "ecs/persistence/record_stream.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "ecs/ecs_storage.h"
#include "ecs/ecs_world.h"

namespace {

template <class V> V Load(const void* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V> void Store(void* p, V v) { std::memcpy(p, &v, sizeof v); }

// Where a field sits, from the component down, kept on the stack while decoding and spelled out
// only for an error: "TPayloadConfig.devices", "TBuildingDef.levels.desc".
struct TFieldPath {
  const TFieldPath* Outer;
  std::string_view Name;
  std::string Text() const {
    std::string outer = Outer != nullptr ? Outer->Text() : std::string();
    if (Name.empty()) return outer;
    return outer.empty() ? std::string(Name) : outer + "." + std::string(Name);
  }
};

[[noreturn]] void Invalid(const TFieldPath& path) {
  throw ESaveError("Invalid value of " + path.Text() + " in save file");
}

void ReadRecordAt(TBinaryReader& s, void* record, const TRecordLayout& layout, TECSWorld* world,
                  const TFieldPath* outer);

void WriteField(TBinaryWriter& s, const void* rec, const TFieldLayout& f) {
  const void* p = f.At(rec);
  switch (f.Kind) {
    case TFieldKind::Int32:
      s.WriteI32(Load<int32_t>(p));
      break;
    case TFieldKind::Float32:
      s.WriteF32(Load<float>(p));
      break;
    case TFieldKind::Bool:
      s.WriteU8(*static_cast<const bool*>(p) ? 1 : 0);
      break;
    case TFieldKind::Enum8:
    case TFieldKind::Set8:
      s.WriteU8(Load<uint8_t>(p));
      break;
    case TFieldKind::Set16:
      s.WriteU16(Load<uint16_t>(p));
      break;
    case TFieldKind::Text:
      s.WriteText(*static_cast<const std::string*>(p));
      break;
    case TFieldKind::Entity:
      // The world slot means nothing in a file; only the id is kept.
      s.WriteU32(0);
      s.WriteU32(static_cast<const TECSEntity*>(p)->Id);
      break;
    case TFieldKind::Record:
      TRecordStream::WriteRecord(s, p, *f.Element);
      break;
    case TFieldKind::FixedArray:
      for (int32_t i = 0; i < f.Count; ++i)
        TRecordStream::WriteRecord(s, static_cast<const char*>(p) + size_t(i) * f.Stride, *f.Element);
      break;
    case TFieldKind::DynArray: {
      const int32_t n = f.DynSize(p);
      s.WriteI32(n);
      for (int32_t i = 0; i < n; ++i)
        TRecordStream::WriteRecord(s, f.DynAt(const_cast<void*>(p), i), *f.Element);
      break;
    }
  }
}

void ReadField(TBinaryReader& s, void* rec, const TFieldLayout& f, TECSWorld* world,
               const TFieldPath& here) {
  void* p = f.Addr(rec);
  switch (f.Kind) {
    case TFieldKind::Int32: {
      const int32_t v = s.ReadI32();
      // A count of used slots never exceeds its array, so rules may index by it.
      if (f.MaxCount >= 0 && (v < 0 || v > f.MaxCount)) Invalid(here);
      if (v < f.MinValue || v > f.MaxValue) Invalid(here);
      Store(p, v);
      break;
    }
    case TFieldKind::Float32: {
      // No rule makes an infinity or a NaN, and every comparison with one is false.
      const float v = s.ReadF32();
      if (!std::isfinite(v)) Invalid(here);
      Store(p, v);
      break;
    }
    case TFieldKind::Bool: {
      const uint8_t b = s.ReadU8();
      if (b > 1) Invalid(here);
      *static_cast<bool*>(p) = b != 0;
      break;
    }
    case TFieldKind::Enum8: {
      const uint8_t v = s.ReadU8();
      if (v >= f.EnumCount) Invalid(here);
      Store(p, v);
      break;
    }
    case TFieldKind::Set8:
    case TFieldKind::Set16: {
      const uint32_t bits = f.Kind == TFieldKind::Set8 ? s.ReadU8() : s.ReadU16();
      if (f.EnumCount < 32 && (bits >> f.EnumCount) != 0) Invalid(here);
      if (f.Kind == TFieldKind::Set8)
        Store(p, uint8_t(bits));
      else
        Store(p, uint16_t(bits));
      break;
    }
    case TFieldKind::Text:
      *static_cast<std::string*>(p) = s.ReadText();
      break;
    case TFieldKind::Entity: {
      s.Skip(4);
      const uint32_t id = s.ReadU32();
      if (id != TECSEntity::NullId && world != nullptr && id >= uint32_t(world->SparseSize))
        Invalid(here);
      *static_cast<TECSEntity*>(p) = TECSEntity{id == TECSEntity::NullId ? nullptr : world, id};
      break;
    }
    case TFieldKind::Record:
      ReadRecordAt(s, p, *f.Element, world, &here);
      break;
    case TFieldKind::FixedArray:
      for (int32_t i = 0; i < f.Count; ++i)
        ReadRecordAt(s, static_cast<char*>(p) + size_t(i) * f.Stride, *f.Element, world, &here);
      break;
    case TFieldKind::DynArray: {
      const auto minSize = size_t(TRecordStream::MinEncodedSize(*f.Element));
      const int32_t n = s.ReadCount(minSize > 0 ? minSize : 1, "array length");
      f.DynResize(p, n);
      for (int32_t i = 0; i < n; ++i) ReadRecordAt(s, f.DynAt(p, i), *f.Element, world, &here);
      break;
    }
  }
}

void ReadRecordAt(TBinaryReader& s, void* record, const TRecordLayout& layout, TECSWorld* world,
                  const TFieldPath* outer) {
  // A nested record is named by the field holding it; only the outermost record by its type.
  const TFieldPath self{outer, outer == nullptr ? layout.Name : std::string_view()};
  int32_t pos = 0;
  for (const TFieldLayout& f : layout.Fields) {
    s.Skip(size_t(f.Offset - pos));
    ReadField(s, record, f, world, TFieldPath{&self, f.Name});
    pos = f.Offset + f.Width();
  }
  s.Skip(size_t(layout.Size - pos));
}

}  // namespace

void TRecordStream::WriteRecord(TBinaryWriter& s, const void* record, const TRecordLayout& layout) {
  int32_t pos = 0;
  for (const TFieldLayout& f : layout.Fields) {
    s.WriteZeros(size_t(f.Offset - pos));  // padding is written as zero
    WriteField(s, record, f);
    pos = f.Offset + f.Width();
  }
  s.WriteZeros(size_t(layout.Size - pos));
}

void TRecordStream::ReadRecord(TBinaryReader& s, void* record, const TRecordLayout& layout,
                               TECSWorld* world) {
  ReadRecordAt(s, record, layout, world, nullptr);
}

int32_t TRecordStream::MinEncodedSize(const TRecordLayout& layout) {
  // Texts and dynamic arrays take their 4-byte length even when empty, as their image slot does.
  return layout.Size;
}

void TRecordStream::WriteHeader(TBinaryWriter& s, uint16_t typeVersion) {
  s.WriteU8(EncodingVersion);
  s.WriteU8(WriterFlags);
  s.WriteU16(typeVersion);
}

bool TRecordStream::ReadHeader(TBinaryReader& s, uint16_t typeVersion) {
  const uint8_t version = s.ReadU8();
  const uint8_t flags = s.ReadU8();
  const uint16_t type = s.ReadU16();
  // Bits 1 and 2 would change how texts and lengths are encoded; the game never sets them.
  return version == EncodingVersion && (flags & 0x06) == 0 && type == typeVersion;
}

void TRecordStream::WriteTo(TBinaryWriter& s, const void* value, const TRecordLayout& layout,
                            uint16_t typeVersion) {
  WriteHeader(s, typeVersion);
  WriteRecord(s, value, layout);
}

bool TRecordStream::ReadFrom(TBinaryReader& s, void* value, const TRecordLayout& layout,
                             TECSWorld* world, uint16_t typeVersion) {
  if (!ReadHeader(s, typeVersion)) return false;
  ReadRecord(s, value, layout, world);
  return true;
}

void DumpRecordArray(TBinaryWriter& s, const void* first, int32_t count, size_t stride,
                     const void* emptyElement, const TRecordLayout& layout) {
  TRecordStream::WriteHeader(s);
  // An empty storage still writes one element, which readers ignore.
  s.WriteI32(count > 0 ? count : 1);
  if (count == 0) {
    TRecordStream::WriteRecord(s, emptyElement, layout);
    return;
  }
  if (!layout.HasDynamic) s.Reserve(size_t(count) * size_t(layout.Size));
  for (int32_t i = 0; i < count; ++i)
    TRecordStream::WriteRecord(s, static_cast<const char*>(first) + size_t(i) * stride, layout);
}

void LoadRecordArray(TBinaryReader& s, int32_t used, TECSWorld& world, const TRecordLayout& layout,
                     void (*resize)(void* payload, int32_t count), void* payload,
                     void* (*at)(void* payload, int32_t index)) {
  if (!TRecordStream::ReadHeader(s))
    throw ESaveError("Unsupported data version of " + std::string(layout.Name) + " in save file");
  const auto minSize = size_t(TRecordStream::MinEncodedSize(layout));
  const int32_t count = s.ReadCount(minSize > 0 ? minSize : 0, "component count");
  if (count != (used > 0 ? used : 1))
    throw ESaveError("Component count of " + std::string(layout.Name) +
                     " does not match its owners in save file");
  resize(payload, count);
  for (int32_t i = 0; i < count; ++i) TRecordStream::ReadRecord(s, at(payload, i), layout, &world);
}
