// Slot files: saves that replace both files or neither, streamed loading and the slot list lines.
#include "ecs/persistence/save_slots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "ecs/persistence/file_replace.h"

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

// Puts back a file's previous content (or its absence) after a failed replacement; best effort,
// since the failure being reported is the one that matters.
void RestoreFile(const fs::path& path, const std::optional<std::vector<uint8_t>>& content) {
  try {
    if (!content) {
      std::error_code ec;
      fs::remove(path, ec);
      return;
    }
    TTempFile temp(path);
    temp.WriteAndSync(content->data(), content->size());
    temp.CommitTo(path);
  } catch (const ESaveError&) {
  }
}

}  // namespace

fs::path SlotFile(const fs::path& folder, std::string_view slot, std::string_view extension) {
  if (slot.empty() || slot.find('/') != std::string_view::npos ||
      slot.find('\\') != std::string_view::npos || slot == "." || slot == "..")
    throw ESaveError("Invalid save slot name: " + PrintableFileText(slot));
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
  std::optional<TTempFile> temp;
  {
    TFolderLock lock(path.parent_path());
    RemoveStaleTempFiles(path);
    temp.emplace(path);
  }
  temp->WriteAndSync(data, size);
  TFolderLock lock(path.parent_path());
  temp->CommitTo(path);
  lock.SyncEntries();
}

void SaveWorldToSlot(const TECSWorld& world, const fs::path& folder, std::string_view slot,
                     std::string_view dateText, const TECSWorld* catalogue) {
  const fs::path sav = SlotFile(folder, slot, ".sav");
  const fs::path meta = SlotFile(folder, slot, ".meta");
  TBinaryWriter writer;
  DumpWorld(world, writer, catalogue);
  std::string metaText = "\xEF\xBB\xBF";
  metaText += dateText;

  // Temporary files are made and leftovers cleared under the folder's lock, so that a save in
  // another process never loses a file it is still writing.
  std::optional<TTempFile> savTemp, metaTemp;
  {
    TFolderLock lock(folder);
    RemoveStaleTempFiles(sav);
    RemoveStaleTempFiles(meta);
    savTemp.emplace(sav);
    metaTemp.emplace(meta);
  }
  // Both files are complete on the disk before anything is replaced.
  savTemp->WriteAndSync(writer.Bytes(), writer.Size());
  metaTemp->WriteAndSync(metaText.data(), metaText.size());

  // The date line goes first: if it cannot be replaced nothing has changed, and if the game then
  // cannot be, the old game is still there and gets its old date line back. The lock keeps a
  // second save of the slot from pairing its date with this game.
  TFolderLock lock(folder);
  std::optional<std::vector<uint8_t>> oldMeta;
  std::error_code ec;
  if (fs::is_regular_file(meta, ec)) {
    try {
      oldMeta = ReadWholeFile(meta);
    } catch (const ESaveError&) {
      oldMeta.reset();
    }
  }
  metaTemp->CommitTo(meta);
  try {
    savTemp->CommitTo(sav);
  } catch (const ESaveError&) {
    RestoreFile(meta, oldMeta);
    throw;
  }
  lock.SyncEntries();
}

std::unique_ptr<TECSWorld> LoadWorldFromSlot(const fs::path& folder, std::string_view slot,
                                             TRegisterAllStorages registerAll) {
  const fs::path path = SlotFile(folder, slot, ".sav");
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (file == nullptr) throw ESaveError(ErrnoText(path));
  struct stat info {};
  if (::fstat(::fileno(file.get()), &info) != 0) throw ESaveError(ErrnoText(path));
  if (S_ISDIR(info.st_mode)) throw ESaveError(path.filename().string() + ": " + std::strerror(EISDIR));
  if (uintmax_t(info.st_size) > MaxSaveFileSize)
    throw ESaveError(path.filename().string() + ": file is too large");
  // Decoded as it is read: a file whose first fields are wrong costs no more than those fields.
  TBinaryReader reader(file.get(), uint64_t(info.st_size));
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
