// Opening files the game reads (saves, date lines, the model, scripts) only when they are regular
// files: a named pipe or a device would block the open or the read for ever, or never end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ecs/persistence/binary_stream.h"

// An open descriptor, closed with its owner.
class TFileHandle {
 public:
  TFileHandle() = default;
  explicit TFileHandle(int fd) : FFd(fd) {}
  ~TFileHandle();
  TFileHandle(TFileHandle&& other) noexcept : FFd(other.Release()) {}
  TFileHandle& operator=(TFileHandle&& other) noexcept;
  int Get() const { return FFd; }
  int Release() {
    const int fd = FFd;
    FFd = -1;
    return fd;
  }

 private:
  int FFd = -1;
};

// Opens `path` for reading when it is a regular file (a symbolic link to one will do) and gives
// its size; the check never blocks. Throws ESaveError "<name>: <reason>", or "<name>: not a
// regular file" for a folder, pipe, socket or device.
TFileHandle OpenRegularFile(const std::filesystem::path& path, uint64_t& size);

// The whole file, refused when longer than `maxBytes` ("<name>: file is too large").
std::vector<uint8_t> ReadRegularFile(const std::filesystem::path& path, uint64_t maxBytes);

// At most the first `maxBytes` bytes; `whole` tells whether that was all of the file.
std::string ReadFileHead(const std::filesystem::path& path, size_t maxBytes, bool& whole);
