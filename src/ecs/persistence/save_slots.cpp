// Slot files: saves that replace both files or neither, streamed loading and the slot list lines.
#include "ecs/persistence/save_slots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "ecs/persistence/file_replace.h"
#include "ecs/persistence/regular_file.h"

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t MaxSaveFileSize = 256u << 20;

// A file's name for a message: slot names come from the player and the command line.
std::string NameOf(const fs::path& path) { return PrintableFileText(path.filename().string()); }

std::string ErrnoText(const fs::path& path) { return NameOf(path) + ": " + std::strerror(errno); }

std::string Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// A file as it was before a save replaced it, so that a save failing half-way can put back exactly
// that: a hard link keeps the very entry (a symbolic link stays a link, its target is never read
// or copied); where the file system has no hard links, the link's text or the file's content is
// kept instead. Putting back is best effort: the failure being reported is the one that matters.
class TPreviousFile {
 public:
  explicit TPreviousFile(const fs::path& path) : FPath(path), FBackup(path) {
    FBackup += ".previous.tmp";
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      FKind = errno == ENOENT ? kAbsent : kUnknown;
      return;
    }
    ::unlink(FBackup.c_str());  // left by a save that was killed
    if (::link(path.c_str(), FBackup.c_str()) == 0) {  // link() never follows a symbolic link
      FKind = kLinked;
    } else if (S_ISLNK(info.st_mode)) {
      std::error_code ec;
      FLinkText = fs::read_symlink(path, ec);
      FKind = ec ? kUnknown : kSymlink;
    } else if (S_ISREG(info.st_mode)) {
      try {
        FContent = ReadRegularFile(path, MaxSaveFileSize);
        FKind = kContent;
      } catch (const ESaveError&) {
        FKind = kUnknown;
      }
    }
  }
  ~TPreviousFile() {
    if (FKind == kLinked) ::unlink(FBackup.c_str());
  }
  TPreviousFile(const TPreviousFile&) = delete;
  TPreviousFile& operator=(const TPreviousFile&) = delete;

  void PutBack() {
    try {
      switch (FKind) {
        case kAbsent:
          ::unlink(FPath.c_str());
          break;
        case kLinked:
          if (::rename(FBackup.c_str(), FPath.c_str()) == 0) FKind = kUnknown;
          break;
        case kSymlink: {
          std::error_code ec;
          fs::remove(FBackup, ec);
          fs::create_symlink(FLinkText, FBackup, ec);
          if (!ec) ::rename(FBackup.c_str(), FPath.c_str());
          break;
        }
        case kContent: {
          TTempFile temp(FPath);
          temp.WriteAndSync(FContent.data(), FContent.size());
          temp.CommitTo(FPath);
          break;
        }
        case kUnknown:
          break;
      }
    } catch (const ESaveError&) {
    }
  }

 private:
  enum { kAbsent, kLinked, kSymlink, kContent, kUnknown } FKind = kUnknown;
  fs::path FPath, FBackup, FLinkText;
  std::vector<uint8_t> FContent;
};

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
  return ReadRegularFile(path, MaxSaveFileSize);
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
  WriteSlotSave(MakeSlotSave(world, folder, slot, dateText, catalogue));
}

TSlotSave MakeSlotSave(const TECSWorld& world, const fs::path& folder, std::string_view slot,
                       std::string_view dateText, const TECSWorld* catalogue) {
  SlotFile(folder, slot, ".sav");  // a refused name fails here, before the world is written
  TSlotSave save{folder, std::string(slot), {}, std::string(dateText)};
  DumpWorld(world, save.Game, catalogue);
  return save;
}

void WriteSlotSave(const TSlotSave& save) {
  const fs::path& folder = save.Folder;
  const fs::path sav = SlotFile(folder, save.Slot, ".sav");
  const fs::path meta = SlotFile(folder, save.Slot, ".meta");
  const TBinaryWriter& writer = save.Game;
  const std::string noDate = "\xEF\xBB\xBF";
  const std::string metaText = noDate + save.DateText;

  // Temporary files are made and leftovers cleared under the folder's lock, so that a save in
  // another process never loses a file it is still writing.
  std::optional<TTempFile> savTemp, metaTemp, blankTemp;
  {
    TFolderLock lock(folder);
    RemoveStaleTempFiles(sav);
    RemoveStaleTempFiles(meta);
    savTemp.emplace(sav);
    metaTemp.emplace(meta);
    blankTemp.emplace(meta);
  }
  // Every file is complete on the disk before anything is replaced.
  savTemp->WriteAndSync(writer.Bytes(), writer.Size());
  metaTemp->WriteAndSync(metaText.data(), metaText.size());
  blankTemp->WriteAndSync(noDate.data(), noDate.size());

  // The two files cannot be replaced at once, so the slot never names a month it does not hold:
  // its date line is first emptied (listed "(нет даты)"), then the game replaced, and only then
  // the new date written. A save killed between any two steps leaves the old game or the new one,
  // under its own date or under none. A step that fails puts back what the earlier ones replaced.
  // The lock keeps a second save of the slot from pairing its date with this game.
  TFolderLock lock(folder);
  TPreviousFile oldMeta(meta);
  TPreviousFile oldSav(sav);
  blankTemp->CommitTo(meta);
  try {
    savTemp->CommitTo(sav);
  } catch (const ESaveError&) {
    oldMeta.PutBack();
    throw;
  }
  try {
    metaTemp->CommitTo(meta);
  } catch (const ESaveError&) {
    oldSav.PutBack();
    oldMeta.PutBack();
    throw;
  }
  lock.SyncEntries();
}

std::unique_ptr<TECSWorld> LoadWorldFromSlot(const fs::path& folder, std::string_view slot,
                                             TRegisterAllStorages registerAll) {
  const fs::path path = SlotFile(folder, slot, ".sav");
  uint64_t size = 0;
  TFileHandle handle = OpenRegularFile(path, size);
  if (size > MaxSaveFileSize) throw ESaveError(NameOf(path) + ": file is too large");
  std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(handle.Get(), "rb"), &std::fclose);
  if (file == nullptr) throw ESaveError(ErrnoText(path));
  handle.Release();
  // Decoded as it is read: a file whose first fields are wrong costs no more than those fields.
  TBinaryReader reader(file.get(), size);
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
  // A date line is a dozen characters; a longer or unreadable one (a pipe, a device, a huge file)
  // is shown as damaged without reading more than its first bytes.
  constexpr size_t MaxDateLineBytes = 256;
  std::string text;
  bool whole = false;
  try {
    text = ReadFileHead(meta, MaxDateLineBytes, whole);
  } catch (const ESaveError&) {
    whole = false;
  }
  if (!whole) return line + " - (дата повреждена)";
  return SlotLineOfDate(slot, std::move(text));
}

std::string SlotLineOfDate(std::string_view slot, std::string dateLine) {
  if (dateLine.starts_with("\xEF\xBB\xBF")) dateLine.erase(0, 3);
  dateLine = Trim(dateLine);
  return std::string(slot) +
         (dateLine.empty() ? " - (нет даты)" : " - " + PrintableFileText(dateLine));
}
