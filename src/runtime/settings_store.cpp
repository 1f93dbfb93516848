// Settings stores: in memory, and in a text file written atomically.
#include "runtime/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "runtime/platform.h"

namespace rt {

namespace {

// Spaces and tabs around a key or a value are layout, never part of it; a carriage return is
// what a file edited on another system ends its lines with.
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool hasControlCharacter(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
  return false;
}

// A key or value that would not read back as written is refused rather than written.
bool storable(std::string_view s) { return !hasControlCharacter(s) && trim(s) == s; }

std::string errnoText(int error) { return std::strerror(error); }

// Moves `from` to `to` unless `to` exists, whatever it is: false with errno set otherwise.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A hard link is never made over an existing name either.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // A file system without links (the browser's): look first, then rename. Only another copy of
  // the game could take the name in between.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool MemorySettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> MemorySettingsStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  ++writes_;
}

FileSettingsStore::FileSettingsStore(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)), path_(folder_ / std::string(kFileName)), log_(&log) {
  load();
}

void FileSettingsStore::load() {
  // Never blocks on a pipe or a device put in the file's place; what is opened is checked
  // to be a plain file before anything is read.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;
    log_->write("Settings file " + path_.string() + " cannot be read (" + errnoText(errno) +
                "); playing with default settings. It is kept as it is: the next save moves it aside.");
    keepAside_ = true;
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // A folder in the file's place can be neither read nor replaced: one line says both.
    log_->write("Settings file " + path_.string() +
                " is not a file, so settings can be neither read nor saved; the game goes on with default settings. "
                "Remove or rename it to keep settings.");
    writeFailureReported_ = true;
    replaceable_ = false;
    return;
  }
  std::string text;
  char buffer[8192];
  bool failed = false;
  while (text.size() <= kMaxFileSize) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  const int readError = errno;
  ::close(fd);
  if (failed) {
    log_->write("Settings file " + path_.string() + " cannot be read (" + errnoText(readError) +
                "); playing with default settings. It is kept as it is: the next save moves it aside.");
    keepAside_ = true;
    return;
  }
  if (text.size() > kMaxFileSize) {
    log_->write("Settings file " + path_.string() + " is larger than " + std::to_string(kMaxFileSize / 1024) +
                " KiB, which no settings file is; playing with default settings. The next save moves it aside.");
    keepAside_ = true;
    return;
  }
  parse(text);
}

void FileSettingsStore::parse(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int number = 0, damaged = 0, firstDamaged = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (trim(line).empty()) continue;
    const auto eq = line.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(eq + 1));
    if (key.empty() || hasControlCharacter(key) || hasControlCharacter(value)) {
      if (damaged++ == 0) firstDamaged = number;
      continue;
    }
    values_[std::string(key)] = std::string(value);
  }
  if (damaged == 0) return;
  log_->write("Settings file " + path_.string() + " is damaged at line " + std::to_string(firstDamaged) +
              (damaged > 1 ? " and " + std::to_string(damaged - 1) + " more" : std::string()) +
              "; the lines that can be read are kept. The next save keeps the damaged file beside it under a "
              "new name (" +
              path_.filename().string() + ".broken, .broken-2, ...).");
  keepAside_ = true;
}

bool FileSettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> FileSettingsStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void FileSettingsStore::setString(std::string_view key, std::string_view value) {
  if (key.empty() || key.find('=') != std::string_view::npos || !storable(key) || !storable(value)) {
    log_->write("Setting \"" + std::string(key) +
                "\" was not saved: keys and values must be one line, without blanks at either end.");
    return;
  }
  values_[std::string(key)] = std::string(value);
  save();
}

bool FileSettingsStore::keepDamagedFile() {
  // settings.txt.broken, then .broken-2, .broken-3 ...: an earlier copy is never replaced.
  constexpr int kAttempts = 1000;
  for (int n = 1; n <= kAttempts; ++n) {
    const std::string suffix = n == 1 ? ".broken" : ".broken-" + std::to_string(n);
    const std::filesystem::path kept = folder_ / (std::string(kFileName) + suffix);
    if (renameWithoutReplacing(path_, kept)) return true;
    if (errno == ENOENT) return true;  // already gone: nothing to keep
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

bool FileSettingsStore::save() {
  auto fail = [&](const std::string& what) {
    if (!writeFailureReported_)
      log_->write("Cannot save settings to " + path_.string() + " (" + what +
                  "); the game goes on and keeps the setting until it ends. Make the folder writable to keep it.");
    writeFailureReported_ = true;
    return false;
  };
  if (!replaceable_) return fail("not a file");
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return fail(ec.message());

  std::ostringstream body;
  for (auto& [k, v] : values_) body << k << '=' << v << '\n';
  const std::string text = body.str();

  // A name of its own for each save, created here and now: never a file or link that was
  // there before, and never the file another copy of the game is writing.
  std::string tmp = (folder_ / (std::string(kFileName) + ".tmp-XXXXXX")).string();
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return fail(errnoText(errno));
  tmp = name.data();
  auto abandon = [&](int error) {
    ::unlink(tmp.c_str());
    return fail(errnoText(error));
  };
  ::fchmod(fd, 0644);
  if (!writeAll(fd, text) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return abandon(error);
  }
  if (::close(fd) != 0) return abandon(errno);
  // What could not be read is never replaced: it is moved aside first, or nothing is saved.
  if (keepAside_ && !keepDamagedFile()) return abandon(errno);
  keepAside_ = false;
  if (::rename(tmp.c_str(), path_.c_str()) != 0) return abandon(errno);
  // The rename itself is only lasting once the folder is flushed.
  if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  writeFailureReported_ = false;
  return true;
}

}  // namespace rt
