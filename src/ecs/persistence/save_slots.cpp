// Slot files: atomic replacement, bounded reading and the slot list lines.
#include "ecs/persistence/save_slots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t MaxSaveFileSize = 256u << 20;

std::string ErrnoText(const fs::path& path) {
  return path.filename().string() + ": " + std::strerror(errno);
}

std::string Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

fs::path SlotFile(const fs::path& folder, std::string_view slot, std::string_view extension) {
  if (slot.empty() || slot.find('/') != std::string_view::npos ||
      slot.find('\\') != std::string_view::npos || slot == "." || slot == "..")
    throw ESaveError("Invalid save slot name: " + std::string(slot));
  fs::path name{std::u8string(reinterpret_cast<const char8_t*>(slot.data()), slot.size())};
  name.replace_extension(std::string(extension));
  return folder / name;
}

std::vector<uint8_t> ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) throw ESaveError(path.filename().string() + ": " + ec.message());
  if (size > MaxSaveFileSize) throw ESaveError(path.filename().string() + ": file is too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ESaveError(ErrnoText(path));
  std::vector<uint8_t> data(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(data.data()), std::streamsize(size));
  if (size_t(in.gcount()) != data.size()) throw ESaveError("Stream read error");
  return data;
}

void WriteFileAtomically(const fs::path& path, const void* data, size_t size) {
  fs::path temp = path;
  temp += ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) throw ESaveError(ErrnoText(temp));
  const bool written = std::fwrite(data, 1, size, f) == size;
  const bool flushed = written && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  const int savedErrno = errno;
  std::fclose(f);
  if (!flushed) {
    std::remove(temp.c_str());
    errno = savedErrno;
    throw ESaveError(written ? ErrnoText(path) : "Stream write error");
  }
  // Only a complete file replaces the slot's previous one.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string message = ErrnoText(path);
    std::remove(temp.c_str());
    throw ESaveError(message);
  }
}

void SaveWorldToSlot(const TECSWorld& world, const fs::path& folder, std::string_view slot,
                     std::string_view dateText) {
  const fs::path sav = SlotFile(folder, slot, ".sav");
  const fs::path meta = SlotFile(folder, slot, ".meta");
  TBinaryWriter writer;
  DumpWorld(world, writer);
  WriteFileAtomically(sav, writer.Data().data(), writer.Data().size());
  std::string metaText = "\xEF\xBB\xBF";
  metaText += dateText;
  WriteFileAtomically(meta, metaText.data(), metaText.size());
}

std::unique_ptr<TECSWorld> LoadWorldFromSlot(const fs::path& folder, std::string_view slot,
                                             TRegisterAllStorages registerAll) {
  const std::vector<uint8_t> data = ReadWholeFile(SlotFile(folder, slot, ".sav"));
  TBinaryReader reader(data);
  return LoadWorld(reader, registerAll);
}

void DeleteSave(const fs::path& folder, std::string_view slot) {
  std::error_code ec;
  fs::remove(SlotFile(folder, slot, ".sav"), ec);
  fs::remove(SlotFile(folder, slot, ".meta"), ec);
}

std::string SlotListLine(const fs::path& folder, std::string_view slot) {
  const fs::path meta = SlotFile(folder, slot, ".meta");
  std::string line(slot);
  std::error_code ec;
  if (!fs::exists(meta, ec)) return line + " - пусто";
  std::string text;
  try {
    const std::vector<uint8_t> data = ReadWholeFile(meta);
    text.assign(data.begin(), data.end());
  } catch (const ESaveError&) {
    text.clear();  // an unreadable date line reads as a save without a date
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  text = Trim(text);
  return line + (text.empty() ? " - (нет даты)" : " - " + text);
}
