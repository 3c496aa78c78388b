// Regular files only, opened without blocking and read within a cap.
#include "ecs/persistence/regular_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, const char* reason) {
  throw ESaveError(PrintableFileText(path.filename().string()) + ": " + reason);
}

// Reads up to `size` bytes, fewer only at the end of the file.
size_t ReadUpTo(int fd, void* data, size_t size, const fs::path& path) {
  auto* bytes = static_cast<uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path, std::strerror(errno));
    if (n == 0) break;
    done += size_t(n);
  }
  return done;
}

}  // namespace

TFileHandle::~TFileHandle() {
  if (FFd >= 0) ::close(FFd);
}

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
  if (this != &other) {
    if (FFd >= 0) ::close(FFd);
    FFd = other.Release();
  }
  return *this;
}

TFileHandle OpenRegularFile(const fs::path& path, uint64_t& size) {
  // Without O_NONBLOCK, opening a pipe waits for a writer; the mode is checked on what was opened,
  // so a file swapped after a check cannot slip through.
  TFileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) Fail(path, std::strerror(errno));
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) Fail(path, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) Fail(path, std::strerror(EISDIR));
  if (!S_ISREG(info.st_mode)) Fail(path, "not a regular file");
  const int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags >= 0) ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
  size = uint64_t(info.st_size);
  return file;
}

std::vector<uint8_t> ReadRegularFile(const fs::path& path, uint64_t maxBytes) {
  uint64_t size = 0;
  const TFileHandle file = OpenRegularFile(path, size);
  if (size > maxBytes) Fail(path, "file is too large");
  // One byte more than the size shows a file that grew while being read.
  std::vector<uint8_t> data(size_t(size) + 1);
  data.resize(ReadUpTo(file.Get(), data.data(), data.size(), path));
  if (data.size() > size) Fail(path, "the file changed while it was read");
  return data;
}

std::string ReadFileHead(const fs::path& path, size_t maxBytes, bool& whole) {
  uint64_t size = 0;
  const TFileHandle file = OpenRegularFile(path, size);
  std::string text(maxBytes + 1, '\0');
  text.resize(ReadUpTo(file.Get(), text.data(), text.size(), path));
  whole = text.size() <= maxBytes;
  if (!whole) text.resize(maxBytes);
  return text;
}
