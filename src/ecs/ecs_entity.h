// The entity handle: a world pointer and a 32-bit id, copied freely and stored in components.
#pragma once

#include <cstdint>
#include <string>

class TECSWorld;

struct TECSEntity {
  static constexpr uint32_t NullId = 0xFFFFFFFFu;

  TECSWorld* World = nullptr;  // not owned
  uint32_t Id = NullId;

  static constexpr TECSEntity Null() { return {}; }
  bool IsNull() const { return Id == NullId; }

  template <class T> void Add(const T& value) const;
  template <class T> T Get() const;
  template <class T> T& GetPtr() const;
  template <class T> bool TryGet(T& value) const;
  // The component read where it is, with no copy of its texts and lists: Read fails as Get does
  // without it, Find gives null.
  template <class T> const T& Read() const;
  template <class T> const T* Find() const;
  template <class T> bool Has() const;
  template <class T> void Set(const T& value) const;
  template <class T> void Put(const T& value) const;
  template <class T> void Remove() const;
  void RemoveAll() const;

  std::string ToString() const;
  uint32_t Pack() const { return Id; }

  // Handles compare by id: there is one world per game, and a loaded world's handles must equal
  // the saved world's ones.
  friend bool operator==(const TECSEntity& a, const TECSEntity& b) { return a.Id == b.Id; }
};
