// Temporary files, full writes with the system's reasons, stale clean-up and the folder lock.
#include "ecs/persistence/file_replace.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Reason(std::string_view name, int error) {
  return std::string(name) + ": " + std::strerror(error);
}

std::string NameOf(const fs::path& path) { return path.filename().string(); }
// Slot names come from the player and the command line: messages show them escaped and short.
std::string ShownName(const fs::path& path) { return PrintableFileText(NameOf(path)); }

// Unique within the folder together with O_EXCL; never drawn from the game's random source,
// whose sequence a save must not disturb.
std::string UniquePart() {
  static std::atomic<uint64_t> counter{0};
  const auto ticks = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint64_t mix = (uint64_t(::getpid()) << 40) ^ (ticks * 0x9E3779B97F4A7C15ull) ^ counter++;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(mix));
  return text;
}

bool IsTempOf(const std::string& file, const std::string& target) {
  return file.size() >= target.size() + 4 && file.starts_with(target) &&
         file[target.size()] == '.' && file.ends_with(".tmp");
}

}  // namespace

void WriteAllTo(int fd, const void* data, size_t size, std::string_view name) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ESaveError(Reason(name, errno));
    if (n == 0) throw ESaveError(Reason(name, ENOSPC));
    bytes += n;
    size -= size_t(n);
  }
}

TTempFile::TTempFile(const fs::path& target) : FTarget(target) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string suffix(1, '.');
    suffix += UniquePart();
    suffix += ".tmp";
    FPath = target;
    FPath += suffix;
    FFd = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (FFd >= 0 || errno != EEXIST) break;
  }
  if (FFd < 0) throw ESaveError(Reason(ShownName(target), errno));
  // Held until the file is closed; a clean-up that cannot take it leaves the file alone.
  ::flock(FFd, LOCK_EX);
}

TTempFile::~TTempFile() {
  if (!FCommitted) ::unlink(FPath.c_str());
  if (FFd >= 0) ::close(FFd);
}

void TTempFile::WriteAndSync(const void* data, size_t size) {
  WriteAllTo(FFd, data, size, ShownName(FTarget));
  if (::fsync(FFd) != 0) throw ESaveError(Reason(ShownName(FTarget), errno));
}

void TTempFile::CommitTo(const fs::path& target) {
  if (::rename(FPath.c_str(), target.c_str()) != 0)
    throw ESaveError(Reason(ShownName(target), errno));
  FCommitted = true;
}

void RemoveStaleTempFiles(const fs::path& target) {
  const std::string name = NameOf(target);
  std::error_code ec;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!IsTempOf(NameOf(entry.path()), name) || !entry.is_regular_file(ec)) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    // A save still writing holds its lock; a killed one released it with its process.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(entry.path().c_str());
    ::close(fd);
  }
}

TFolderLock::TFolderLock(const fs::path& folder, std::chrono::milliseconds wait) {
  FFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FFd < 0) throw ESaveError(Reason(folder.string(), errno));
  // Another process's save holds the lock for a few file operations; one holding it longer is
  // stuck or hostile, and the game must not freeze with it: after a while the save fails.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) break;  // no locks here (some network folders)
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(FFd);
      FFd = -1;
      throw ESaveError((folder.empty() ? std::string(".") : folder.string()) +
                       ": the save folder is locked by another process");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TFolderLock::~TFolderLock() {
  if (FFd >= 0) ::close(FFd);
}

void TFolderLock::SyncEntries() const { ::fsync(FFd); }
