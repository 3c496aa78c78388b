// One description per record type of its byte image: which field sits at which offset, how wide
// it is, and how to reach it in the in-memory record. The save code and the world export are
// driven by these descriptions alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ecs/ecs_entity.h"
#include "ecs/enum_set.h"

enum class TFieldKind : uint8_t {
  Int32,       // 4 bytes, signed
  Float32,     // 4 bytes, IEEE single
  Bool,        // 1 byte, 0 or 1
  Enum8,       // 1 byte, the member's ordinal
  Set8,        // 1 byte of member bits
  Set16,       // 2 bytes of member bits
  Text,        // 4-byte slot in the image; length-prefixed UTF-16 in the file
  Entity,      // 8 bytes: world slot (ignored) and id
  Record,      // a nested record
  FixedArray,  // Count elements of Element
  DynArray,    // 4-byte slot in the image; count-prefixed elements in the file
};

struct TRecordLayout;

struct TFieldLayout {
  TFieldKind Kind{};
  int32_t Offset = 0;             // in the byte image
  const char* Name = "";          // member name, as the world export shows it
  void* (*Addr)(void* record) = nullptr;
  const TRecordLayout* Element = nullptr;  // Record: nested layout; arrays: element layout
  int32_t Count = 0;                       // FixedArray: number of elements
  size_t Stride = 0;                       // FixedArray: in-memory element size
  int32_t (*DynSize)(const void* array) = nullptr;
  void (*DynResize)(void* array, int32_t count) = nullptr;
  void* (*DynAt)(void* array, int32_t index) = nullptr;
  const std::string_view* EnumNames = nullptr;  // Enum8, Set8, Set16: member names
  int32_t EnumCount = 0;
  int32_t MaxCount = -1;  // Int32 counting the used slots of a fixed array: 0 .. MaxCount
  // Int32: the values a game can reach; a file holding another is refused.
  int32_t MinValue = INT32_MIN;
  int32_t MaxValue = INT32_MAX;

  int32_t Width() const;  // bytes taken in the image
  const void* At(const void* record) const { return Addr(const_cast<void*>(record)); }
};

struct TRecordLayout {
  std::string_view Name;
  int32_t Size = 0;
  std::vector<TFieldLayout> Fields;  // ascending offsets
  bool HasDynamic = false;           // holds a text or dynamic array, at any depth
};

// Builds a layout and derives HasDynamic from its fields.
TRecordLayout MakeRecordLayout(std::string_view name, int32_t size,
                               std::initializer_list<TFieldLayout> fields);

// Checks that fields are ordered, do not overlap and fit the record size; empty when sound.
std::string CheckRecordLayout(const TRecordLayout& layout);

// Specialised for every record type (components and nested records): `Name` and `Layout()`.
template <class T> struct TRecordInfo;

template <class T>
concept DescribedRecord = requires {
  TRecordInfo<T>::Name;
  TRecordInfo<T>::Layout();
};

namespace ecs_layout {

template <class P> struct MemberPointer;
template <class C, class M> struct MemberPointer<M C::*> {
  using Owner = C;
  using Type = M;
};

template <class T> const TRecordLayout& ElementLayout();

template <class T> TFieldLayout KindOf() {
  TFieldLayout f;
  if constexpr (std::is_same_v<T, int32_t>) {
    f.Kind = TFieldKind::Int32;
  } else if constexpr (std::is_same_v<T, float>) {
    f.Kind = TFieldKind::Float32;
  } else if constexpr (std::is_same_v<T, bool>) {
    f.Kind = TFieldKind::Bool;
  } else if constexpr (NamedEnum<T>) {
    static_assert(sizeof(T) == 1, "enumerations are one byte in the image");
    f.Kind = TFieldKind::Enum8;
    f.EnumNames = TEnumInfo<T>::Names.data();
    f.EnumCount = EnumCount<T>();
  } else if constexpr (IsEnumSet<T>::value) {
    f.Kind = sizeof(typename T::Storage) == 1 ? TFieldKind::Set8 : TFieldKind::Set16;
    f.EnumNames = TEnumInfo<typename T::Element>::Names.data();
    f.EnumCount = EnumCount<typename T::Element>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    f.Kind = TFieldKind::Text;
  } else if constexpr (std::is_same_v<T, TECSEntity>) {
    f.Kind = TFieldKind::Entity;
  } else if constexpr (DescribedRecord<T>) {
    f.Kind = TFieldKind::Record;
    f.Element = &TRecordInfo<T>::Layout();
  } else {
    static_assert(sizeof(T) == 0, "no image description for this field type");
  }
  return f;
}

template <class T> struct ArrayKind {
  static TFieldLayout Get() { return KindOf<T>(); }
};
template <class E, size_t N> struct ArrayKind<std::array<E, N>> {
  static TFieldLayout Get() {
    TFieldLayout f;
    f.Kind = TFieldKind::FixedArray;
    f.Element = &ElementLayout<E>();
    f.Count = int32_t(N);
    f.Stride = sizeof(E);
    return f;
  }
};
template <class E> struct ArrayKind<std::vector<E>> {
  static TFieldLayout Get() {
    TFieldLayout f;
    f.Kind = TFieldKind::DynArray;
    f.Element = &ElementLayout<E>();
    f.DynSize = [](const void* a) { return int32_t(static_cast<const std::vector<E>*>(a)->size()); };
    f.DynResize = [](void* a, int32_t n) { static_cast<std::vector<E>*>(a)->resize(size_t(n)); };
    f.DynAt = [](void* a, int32_t i) -> void* { return &(*static_cast<std::vector<E>*>(a))[size_t(i)]; };
    return f;
  }
};

inline void* Identity(void* p) { return p; }

// The layout of an array element: a described record's own layout, or a one-field layout of a
// scalar whose field is the element itself.
template <class T> const TRecordLayout& ElementLayout() {
  if constexpr (DescribedRecord<T>) {
    return TRecordInfo<T>::Layout();
  } else {
    static const TRecordLayout layout = [] {
      TFieldLayout f = ArrayKind<T>::Get();
      f.Addr = &Identity;
      return MakeRecordLayout("", f.Width(), {f});
    }();
    return layout;
  }
}

}  // namespace ecs_layout

// The description of one member, placed at `offset` in the image.
template <auto Member> TFieldLayout FieldOf(int32_t offset, const char* name) {
  using MP = ecs_layout::MemberPointer<decltype(Member)>;
  using Owner = typename MP::Owner;
  TFieldLayout f = ecs_layout::ArrayKind<typename MP::Type>::Get();
  f.Offset = offset;
  f.Name = name;
  f.Addr = [](void* r) -> void* { return &(static_cast<Owner*>(r)->*Member); };
  return f;
}

// A count of the used slots of the fixed array `Array`: a file may not claim more than it holds.
template <auto Member, auto Array> TFieldLayout CountFieldOf(int32_t offset, const char* name) {
  using ArrayType = typename ecs_layout::MemberPointer<decltype(Array)>::Type;
  TFieldLayout f = FieldOf<Member>(offset, name);
  f.MaxCount = int32_t(std::tuple_size_v<ArrayType>);
  return f;
}

// A number a game keeps within `lo` .. `hi` (a date, a mass, a level); a file may not hold another,
// so rules may compute and index with it without overflowing.
template <auto Member> TFieldLayout RangedFieldOf(int32_t offset, const char* name, int32_t lo,
                                                  int32_t hi) {
  TFieldLayout f = FieldOf<Member>(offset, name);
  f.MinValue = lo;
  f.MaxValue = hi;
  return f;
}

// The layout of a component that is an enumeration or a set itself, one field named "v".
template <class T> TRecordLayout WholeValueLayout(std::string_view name) {
  TFieldLayout f = ecs_layout::KindOf<T>();
  f.Addr = &ecs_layout::Identity;
  f.Name = "v";
  return MakeRecordLayout(name, f.Width(), {f});
}

// Declares the image of record `Type`: its size and its fields, e.g.
//   ZV_RECORD(TMoney, 4, ZV_FIELD(v, 0));
#define ZV_FIELD(member, offset) FieldOf<&Self::member>(offset, #member)
#define ZV_COUNT(member, offset, array) CountFieldOf<&Self::member, &Self::array>(offset, #member)
#define ZV_RANGE(member, offset, lo, hi) RangedFieldOf<&Self::member>(offset, #member, lo, hi)
#define ZV_RECORD(Type, size, ...)                                                       \
  template <> struct TRecordInfo<Type> {                                                 \
    using Self = Type;                                                                   \
    static constexpr std::string_view Name = #Type;                                      \
    static const TRecordLayout& Layout() {                                               \
      static const TRecordLayout layout = MakeRecordLayout(Name, size, {__VA_ARGS__});   \
      return layout;                                                                     \
    }                                                                                    \
  }
// Declares a component that is an enumeration or set itself.
#define ZV_WHOLE_VALUE_RECORD(Type)                                                      \
  template <> struct TRecordInfo<Type> {                                                 \
    static constexpr std::string_view Name = #Type;                                      \
    static const TRecordLayout& Layout() {                                               \
      static const TRecordLayout layout = WholeValueLayout<Type>(Name);                  \
      return layout;                                                                     \
    }                                                                                    \
  }
