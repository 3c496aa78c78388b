// Replacing files so that a reader never sees half of one: private temporary files in the target's
// folder, written and synced in full before a rename puts them in place.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "ecs/persistence/binary_stream.h"

// A new file beside `target` ("<name>.<unique>.tmp"), created exclusively and locked while open,
// so that a save running beside it (another process on the same folder) never shares it and a
// clean-up never mistakes it for a leftover. Removed by the destructor unless committed.
class TTempFile {
 public:
  explicit TTempFile(const std::filesystem::path& target);
  ~TTempFile();
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  // Writes all bytes and waits until they are on the disk; throws ESaveError with the system's
  // reason ("No space left on device") naming the target.
  void WriteAndSync(const void* data, size_t size);
  // Renames the file over the target; after success nothing is removed.
  void CommitTo(const std::filesystem::path& target);
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
  std::filesystem::path FTarget;
  int FFd = -1;
  bool FCommitted = false;
};

// Writes every byte to the open descriptor; throws ESaveError "<name>: <system reason>".
void WriteAllTo(int fd, const void* data, size_t size, std::string_view name);

// Removes the temporary files of `target` that no save holds open any more (left by a save that
// was killed part-way), including the older fixed name "<name>.tmp".
void RemoveStaleTempFiles(const std::filesystem::path& target);

// An exclusive lock on a folder for a few file operations that must not interleave with another
// process's (the two renames of a save); also syncs the folder's entries when asked. Throws
// ESaveError when another process holds the lock longer than `wait`.
class TFolderLock {
 public:
  static constexpr std::chrono::milliseconds DefaultWait{2000};
  explicit TFolderLock(const std::filesystem::path& folder,
                       std::chrono::milliseconds wait = DefaultWait);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  void SyncEntries() const;

 private:
  int FFd = -1;
};
