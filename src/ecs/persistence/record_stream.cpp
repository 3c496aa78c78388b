// Encoding and decoding records by their layouts; storages' payload arrays.
#include "ecs/persistence/record_stream.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ecs/ecs_storage.h"
#include "ecs/ecs_world.h"

namespace {

template <class V> void Store(void* p, V v) { std::memcpy(p, &v, sizeof v); }

// Where a field sits, from the component down, kept on the stack while decoding and spelled out
// only for an error: "TPayloadConfig.devices", "TBuildingDef.levels.desc".
// A field's name is measured only then, never for each field read.
struct TFieldPath {
  const TFieldPath* Outer;
  std::string_view Name;          // the component's type
  const char* Field = nullptr;    // or the field's name
  std::string Text() const {
    std::string outer = Outer != nullptr ? Outer->Text() : std::string();
    const std::string_view name = Field != nullptr ? std::string_view(Field) : Name;
    if (name.empty()) return outer;
    return outer.empty() ? std::string(name) : outer + "." + std::string(name);
  }
};

[[noreturn]] void Invalid(const TFieldPath& path) {
  throw ESaveError("Invalid value of " + path.Text() + " in save file");
}

void ReadRecordAt(TBinaryReader& s, void* record, const TRecordLayout& layout, TECSWorld* world,
                  const TFieldPath* outer);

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
    case TFieldKind::FixedArray: {
      const TRecordLayout& element = *f.Element;
      if (element.Fields.size() == 1 && element.Fields[0].Offset == 0 &&
          element.Fields[0].Width() == element.Size) {
        // An array of plain values (texts, numbers): each value read straight into its slot,
        // named in an error as the general walk names it.
        const TFieldPath self{&here, {}};
        const TFieldLayout& value = element.Fields[0];
        const TFieldPath path{&self, {}, value.Name};
        for (int32_t i = 0; i < f.Count; ++i)
          ReadField(s, static_cast<char*>(p) + size_t(i) * f.Stride, value, world, path);
        break;
      }
      for (int32_t i = 0; i < f.Count; ++i)
        ReadRecordAt(s, static_cast<char*>(p) + size_t(i) * f.Stride, element, world, &here);
      break;
    }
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
    ReadField(s, record, f, world, TFieldPath{&self, {}, f.Name});
    pos = f.Offset + f.Width();
  }
  s.Skip(size_t(layout.Size - pos));
}

// A record layout turned into the few steps that write one record: stretches of bytes copied
// from the record as they sit in memory (numbers, flags and entity ids are stored in memory as
// the file holds them), stretches of zeros (padding, an entity's world slot), texts and dynamic
// arrays. Neighbouring fields that are neighbours in memory too become one copy, so a record
// without texts is mostly a single copy.
class TWriteProgram {
 public:
  TWriteProgram(const TRecordLayout& layout, const void* sample) {
    Compile(layout, static_cast<const uint8_t*>(sample), static_cast<const uint8_t*>(sample));
    for (const TStep& step : FSteps)
      if (step.Kind == TStepKind::Copy || step.Kind == TStepKind::Zeros) FFixedBytes += step.Size;
    FOneCopy = FSteps.size() == 1 && FSteps[0].Kind == TStepKind::Copy && FSteps[0].From == 0;
  }

  void Write(TBinaryWriter& s, const uint8_t* record) const {
    if (FOneCopy) {
      std::memcpy(s.Extend(FFixedBytes), record, FFixedBytes);
      return;
    }
    for (const TStep& step : FSteps) {
      switch (step.Kind) {
        case TStepKind::Copy:
          // Most copies are one number: a fixed-size copy stays inline.
          if (step.Size == 4)
            std::memcpy(s.Extend(4), record + step.From, 4);
          else
            std::memcpy(s.Extend(step.Size), record + step.From, step.Size);
          break;
        case TStepKind::Zeros:
          if (step.Size == 4)
            s.WriteU32(0);
          else
            s.WriteZeros(step.Size);
          break;
        case TStepKind::Text:
          s.WriteText(*reinterpret_cast<const std::string*>(record + step.From));
          break;
        case TStepKind::Array:
          WriteDynArray(s, record + step.From, *step.Field);
          break;
      }
    }
  }

  // `count` records `stride` bytes apart.
  void WriteArray(TBinaryWriter& s, const uint8_t* first, int32_t count, size_t stride) const {
    if (FOneCopy) {
      uint8_t* out = s.Extend(size_t(count) * FFixedBytes);
      if (stride == FFixedBytes) {
        std::memcpy(out, first, size_t(count) * FFixedBytes);
        return;
      }
      for (int32_t i = 0; i < count; ++i, out += FFixedBytes)
        std::memcpy(out, first + size_t(i) * stride, FFixedBytes);
      return;
    }
    s.Reserve(size_t(count) * FFixedBytes);
    for (int32_t i = 0; i < count; ++i) Write(s, first + size_t(i) * stride);
  }

 private:
  enum class TStepKind : uint8_t { Copy, Zeros, Text, Array };
  struct TStep {
    TStepKind Kind{};
    size_t From = 0;  // Copy, Text, Array: offset in the in-memory record
    size_t Size = 0;  // Copy, Zeros: bytes
    const TFieldLayout* Field = nullptr;  // Array
  };

  void Add(TStepKind kind, size_t from, size_t size, const TFieldLayout* field = nullptr) {
    if (kind == TStepKind::Zeros && size == 0) return;
    if (!FSteps.empty()) {
      TStep& last = FSteps.back();
      if (kind == TStepKind::Zeros && last.Kind == TStepKind::Zeros) {
        last.Size += size;
        return;
      }
      if (kind == TStepKind::Copy && last.Kind == TStepKind::Copy && last.From + last.Size == from) {
        last.Size += size;
        return;
      }
    }
    FSteps.push_back(TStep{kind, from, size, field});
  }

  // `record` is a real record of the layout inside the sample whose start is `base`.
  void Compile(const TRecordLayout& layout, const uint8_t* base, const uint8_t* record) {
    int32_t pos = 0;
    for (const TFieldLayout& f : layout.Fields) {
      Add(TStepKind::Zeros, 0, size_t(f.Offset - pos));
      const auto* p = static_cast<const uint8_t*>(f.At(record));
      const auto from = size_t(p - base);
      switch (f.Kind) {
        case TFieldKind::Int32:
        case TFieldKind::Float32:
        case TFieldKind::Bool:
        case TFieldKind::Enum8:
        case TFieldKind::Set8:
        case TFieldKind::Set16:
          Add(TStepKind::Copy, from, size_t(f.Width()));
          break;
        case TFieldKind::Text:
          Add(TStepKind::Text, from, 0);
          break;
        case TFieldKind::Entity: {
          // The world slot means nothing in a file; only the id is kept.
          const auto* entity = reinterpret_cast<const TECSEntity*>(p);
          Add(TStepKind::Zeros, 0, 4);
          Add(TStepKind::Copy, size_t(reinterpret_cast<const uint8_t*>(&entity->Id) - base), 4);
          break;
        }
        case TFieldKind::Record:
          Compile(*f.Element, base, p);
          break;
        case TFieldKind::FixedArray:
          for (int32_t i = 0; i < f.Count; ++i) Compile(*f.Element, base, p + size_t(i) * f.Stride);
          break;
        case TFieldKind::DynArray:
          Add(TStepKind::Array, from, 0, &f);
          break;
      }
      pos = f.Offset + f.Width();
    }
    Add(TStepKind::Zeros, 0, size_t(layout.Size - pos));
  }

  static void WriteDynArray(TBinaryWriter& s, const uint8_t* array, const TFieldLayout& f);

  std::vector<TStep> FSteps;
  size_t FFixedBytes = 0;  // copied and zero bytes of one record
  bool FOneCopy = false;   // the whole record is one copy from its start
};

// Each layout's program, made from the first record written with it (offsets are the same for
// every record of a type). Saves may run on several threads at once.
const TWriteProgram& ProgramFor(const TRecordLayout& layout, const void* sample) {
  static std::mutex guard;
  static std::unordered_map<const TRecordLayout*, std::unique_ptr<TWriteProgram>> programs;
  const std::lock_guard lock(guard);
  std::unique_ptr<TWriteProgram>& program = programs[&layout];
  if (program == nullptr) program = std::make_unique<TWriteProgram>(layout, sample);
  return *program;
}

void TWriteProgram::WriteDynArray(TBinaryWriter& s, const uint8_t* array, const TFieldLayout& f) {
  const int32_t n = f.DynSize(array);
  s.WriteI32(n);
  if (n == 0) return;
  void* const items = const_cast<uint8_t*>(array);
  const TWriteProgram& element = ProgramFor(*f.Element, f.DynAt(items, 0));
  for (int32_t i = 0; i < n; ++i) element.Write(s, static_cast<const uint8_t*>(f.DynAt(items, i)));
}

}  // namespace

void TRecordStream::WriteRecord(TBinaryWriter& s, const void* record, const TRecordLayout& layout) {
  ProgramFor(layout, record).Write(s, static_cast<const uint8_t*>(record));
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
  const TWriteProgram& program = ProgramFor(layout, emptyElement);
  if (count == 0) {
    program.Write(s, static_cast<const uint8_t*>(emptyElement));
    return;
  }
  program.WriteArray(s, static_cast<const uint8_t*>(first), count, stride);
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
