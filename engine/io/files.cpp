/*
 * Reads and writes whole files through POSIX calls and reports failures by return value and log.
 * Both readers share ReadAll, and both writers share AtomicWrite, which fills a temporary next to
 * the target, flushes it and renames it over the target. One mutex lets a single write run at a
 * time within the process; reads take no lock, since the rename shows them one whole version or
 * the other.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/paths.h"

namespace eng::File {
namespace fs = std::filesystem;

namespace {

// Writes share one temporary name per target, so two threads writing the same file
// must not interleave.
std::mutex g_writeMutex;

// The error is a parameter because building the message could change errno before strerror reads
// it.
void LogFailure(std::string_view what, const fs::path& p, int err) {
  std::string msg;
  msg.append(what).append(" '").append(p.string()).append("': ").append(std::strerror(err));
  LogError(msg);
}

template <typename Buffer>
std::optional<Buffer> ReadAll(const fs::path& name) {
  const fs::path p = Resolve(name);
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) LogFailure("cannot open", p, errno);
    return std::nullopt;
  }
  Buffer out;
  char chunk[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal interrupted the call before any data arrived, so nothing is lost by trying again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // EISDIR lands here: open() succeeds on a folder, read() does not.
      LogFailure("cannot read", p, errno);
      ::close(fd);
      return std::nullopt;
    }
    // Only 0 means the end of the file; a read shorter than the chunk is normal.
    if (n == 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  ::close(fd);
  return out;
}

// write may take only part of the data: if it takes 60 of 100 bytes, the pointer moves on by 60
// and 40 remain. On false, errno holds the reason for the caller to log.
bool WriteAllFd(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the log, and returning keeps the
      // loop from spinning.
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool AtomicWrite(const fs::path& name, const uint8_t* data, size_t size) {
  const fs::path target = Resolve(name);
  const fs::path temp = TempPathFor(target);
  // Taken before the unlink below, or a second writer could delete the temporary the first is
  // still filling.
  std::lock_guard lock(g_writeMutex);

  std::error_code ec;
  // The error is not checked, because a missing folder makes the open below fail and log.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

  // A leftover from a crashed write: drop it rather than write through whatever it is.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
    LogFailure("cannot remove stale temporary", temp, errno);
    return false;
  }
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    LogFailure("cannot create", temp, errno);
    return false;
  }
  // Keep the permissions the user gave the old file.
  struct stat st {};
  // The mask strips the file type bits. fchmod is needed because the mode given to open is reduced
  // by the umask.
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);

  auto fail = [&](std::string_view what, const fs::path& p) {
    // Saved first, since close and unlink may overwrite errno.
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    LogFailure(what, p, err);
    return false;
  };
  if (!WriteAllFd(fd, data, size)) return fail("cannot write", temp);
  // Must come before the rename, or a power loss could leave the target's name on data that never
  // reached the disk.
  if (::fsync(fd) != 0) return fail("cannot flush", temp);
  int closed = ::close(fd);
  // Cleared before the result is checked, so that fail does not close the descriptor a second
  // time.
  fd = -1;
  if (closed != 0) return fail("cannot close", temp);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot replace", target);

  // Make the rename itself durable; the data is already safe, so failure is not fatal.
  fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

fs::path Resolve(const fs::path& p) { return p.is_absolute() ? p : DataDir() / p; }

fs::path TempPathFor(const fs::path& p) {
  fs::path target = Resolve(p);
  // Stays in the target's folder because rename cannot cross file systems: saves/a.json goes
  // through saves/.a.json.tmp.
  return target.parent_path() / ("." + target.filename().string() + ".tmp");
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(Resolve(p), ec);
}

bool CreateEmptyIfMissing(const fs::path& name) {
  const fs::path p = Resolve(name);
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  // O_EXCL makes the check and the creation one step, so a file that already exists is neither
  // truncated nor replaced.
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  const int err = errno;
  if (err == EEXIST && fs::is_regular_file(p, ec)) return true;
  LogFailure("cannot create", p, err);
  return false;
}

bool MakeDirs(const fs::path& name) {
  const fs::path p = Resolve(name);
  std::error_code ec, probe;
  fs::create_directories(p, ec);
  if (fs::is_directory(p, probe)) return true;
  // ENOTDIR is the reason logged when create_directories reports no error and yet no folder is
  // there.
  LogFailure("cannot create folder", p, ec ? ec.value() : ENOTDIR);
  return false;
}

std::optional<std::string> ReadText(const fs::path& p) { return ReadAll<std::string>(p); }

std::optional<std::vector<uint8_t>> ReadBytes(const fs::path& p) { return ReadAll<std::vector<uint8_t>>(p); }

bool WriteText(const fs::path& p, std::string_view text) {
  return AtomicWrite(p, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool WriteBytes(const fs::path& p, std::span<const uint8_t> bytes) {
  return AtomicWrite(p, bytes.data(), bytes.size());
}

bool Delete(const fs::path& name) {
  const fs::path p = Resolve(name);
  std::error_code ec;
  fs::remove(p, ec);
  // remove does not treat a missing path as an error, so deleting something absent succeeds.
  if (!ec) return true;
  LogFailure("cannot delete", p, ec.value());
  return false;
}

}  // namespace eng::File
