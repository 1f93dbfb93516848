// Checked writing: a full disk or a device that takes nothing is a failure, never a 0-byte result.
#include "runtime/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace {
// Bytes gather in a buffer that goes to the descriptor once it holds 65536, and again at close. A
// failed open, write or sync records its reason, closes the descriptor and removes a plain file.
// The descriptor is then -1, which makes later writes and closes return false.
constexpr std::size_t kBufferSize = 1 << 16;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) discard();
}

bool OutputFile::open() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) return fail(errno);
  struct stat st {};
  plainFile_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  return true;
}

bool OutputFile::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBufferSize || flushBuffer();
}

bool OutputFile::flushBuffer() {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno, so EIO is reported, and the loop cannot spin.
    if (n <= 0) return fail(n < 0 ? errno : EIO);
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  buffer_.clear();
  return true;
}

bool OutputFile::close() {
  if (fd_ < 0) return false;
  if (!flushBuffer()) return false;
  // A full disk may only show when the data reach it.
  if (plainFile_ && ::fsync(fd_) != 0) return fail(errno);
  // Given up before the call: after a failed close the destructor must not close the same number
  // again, as it may belong to another file by then.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    if (plainFile_) ::unlink(path_.c_str());
    error_ = "cannot write " + path_.string() + ": " + std::strerror(error);
    return false;
  }
  return true;
}

bool OutputFile::fail(int error) {
  if (error_.empty()) error_ = "cannot write " + path_.string() + ": " + std::strerror(error);
  if (fd_ >= 0) discard();
  return false;
}

void OutputFile::discard() {
  ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  if (plainFile_) ::unlink(path_.c_str());
}

}  // namespace rt
