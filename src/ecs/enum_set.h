// Enumerations with known member names, and bit sets over them (member ordinal i is bit i).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

// Specialised for every enumeration of the game: `Names` lists the members in ordinal order.
template <class E> struct TEnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { TEnumInfo<E>::Names.size(); };

template <NamedEnum E> constexpr int EnumCount() { return int(TEnumInfo<E>::Names.size()); }

template <NamedEnum E> constexpr std::string_view EnumName(E value) {
  const auto i = size_t(value);
  return i < TEnumInfo<E>::Names.size() ? TEnumInfo<E>::Names[i] : std::string_view{};
}

// A set of enumeration members stored in `Bits` (one byte up to 8 members, two up to 16).
template <NamedEnum E, class Bits> struct TEnumSet {
  static_assert(std::is_unsigned_v<Bits>);
  static_assert(EnumCount<E>() <= int(sizeof(Bits) * 8), "set too small for its enumeration");
  using Element = E;
  using Storage = Bits;

  Bits bits = 0;

  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  static constexpr TEnumSet FromBits(Bits b) {
    TEnumSet s;
    s.bits = b;
    return s;
  }

  constexpr bool Contains(E m) const { return (bits >> unsigned(m)) & 1u; }
  constexpr void Include(E m) { bits = Bits(bits | (Bits(1) << unsigned(m))); }
  constexpr void Exclude(E m) { bits = Bits(bits & ~(Bits(1) << unsigned(m))); }
  constexpr bool Empty() const { return bits == 0; }
  constexpr TEnumSet operator+(TEnumSet o) const { return FromBits(Bits(bits | o.bits)); }
  constexpr TEnumSet operator*(TEnumSet o) const { return FromBits(Bits(bits & o.bits)); }
  constexpr TEnumSet operator-(TEnumSet o) const { return FromBits(Bits(bits & ~o.bits)); }
  // Bits above the last member never belong to a valid set.
  static constexpr Bits ValidMask() {
    return EnumCount<E>() >= int(sizeof(Bits) * 8) ? Bits(~Bits(0))
                                                  : Bits((Bits(1) << EnumCount<E>()) - 1);
  }
  friend constexpr bool operator==(TEnumSet, TEnumSet) = default;
};

template <class T> struct IsEnumSet : std::false_type {};
template <class E, class B> struct IsEnumSet<TEnumSet<E, B>> : std::true_type {};
