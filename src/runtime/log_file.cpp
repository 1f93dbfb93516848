// Rotation and the size limit of the log file.
#include "runtime/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace rt {

namespace {

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& folder, std::string_view name) : path_(folder / name) {
  // Only a plain file is ever written: never through a link, and never into a pipe or a device
  // planted under the log's name, which could hold the game before its window opens. The file
  // is opened without waiting and looked at before a byte goes into it.
  constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      problem_ = "it is not a file";
      return;
    }
    // The last run's log moves aside. When it cannot, it is not lost: this run's lines follow it
    // there, as far as its size limit lets them.
    std::error_code ec;
    std::filesystem::rename(path_, folder / (std::string(name) + ".1"), ec);
  }
  fd_ = ::open(path_.c_str(), kFlags, 0644);
  if (fd_ < 0) {
    problem_ = std::strerror(errno);
    return;
  }
  struct stat opened {};
  if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    problem_ = "it is not a file";
    return;
  }
  // Non-blocking was for the open only.
  ::fcntl(fd_, F_SETFL, O_APPEND);
  written_ = static_cast<std::size_t>(opened.st_size);
  full_ = written_ >= kMostBytes;
}

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

void LogFile::write(std::string_view line) {
  if (full_ || fd_ < 0) return;
  if (written_ + line.size() + 1 > kMostBytes) {
    full_ = true;
    writeAll(fd_, "The log file is full; later lines are not kept.\n");
    return;
  }
  std::string text(line);
  text.push_back('\n');
  if (writeAll(fd_, text)) written_ += text.size();
}

}  // namespace rt
