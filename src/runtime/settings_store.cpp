// Settings stores: in memory, and in a text file written atomically.
#include "runtime/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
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

// A document's name is one plain file name of the game's own choosing, never a path.
bool plainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
          c == '_'))
      return false;
  return true;
}

// Moves folder/name out of the way: name.broken, then .broken-2, .broken-3 ..., an earlier copy
// never replaced. The name it got (empty when there was nothing to move), or none with errno set.
std::optional<std::string> keepAside(const std::filesystem::path& folder, std::string_view name) {
  constexpr int kAttempts = 1000;
  const std::filesystem::path from = folder / std::string(name);
  for (int n = 1; n <= kAttempts; ++n) {
    const std::string kept = std::string(name) + (n == 1 ? ".broken" : ".broken-" + std::to_string(n));
    if (renameWithoutReplacing(from, folder / kept)) return kept;
    if (errno == ENOENT) return std::string();  // already gone: nothing to keep
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

// Reads a small plain file whole. Never blocks on a pipe or a device put in its place: what is
// opened is checked to be a plain file before anything is read.
Document readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
  Document doc;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return doc;
    doc.state = Document::State::Unreadable;
    doc.problem = errnoText(errno);
    return doc;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    doc.state = Document::State::Unreadable;
    doc.problem = "not a file";
    return doc;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      doc.state = Document::State::Unreadable;
      doc.problem = errnoText(errno);
      break;
    }
    if (n == 0) break;
    doc.text.append(buffer, static_cast<std::size_t>(n));
    if (doc.text.size() > maxBytes) {
      doc.state = Document::State::Unreadable;
      doc.problem = "larger than " + std::to_string(maxBytes) + " bytes";
      doc.tooLarge = true;
      break;
    }
  }
  ::close(fd);
  if (doc.state == Document::State::Unreadable) {
    doc.text.clear();
    return doc;
  }
  doc.state = Document::State::Read;
  return doc;
}

// A write cut short (the game killed, the device off) leaves its temporary file behind. Those
// older than a minute are nobody's any more: another copy of the game writing now has a fresh one.
void removeStaleTemporaries(const std::filesystem::path& folder, std::string_view name) {
  constexpr auto kStale = std::chrono::minutes(1);
  const std::string prefix = std::string(name) + ".tmp-";
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // mkostemp's six letters, and nothing else.
    if (file.size() != prefix.size() + 6 || file.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code statError;
    if (!it->is_regular_file(statError) || it->is_symlink(statError)) continue;
    const auto written = it->last_write_time(statError);
    if (!statError && now - written > kStale) ::unlink(it->path().c_str());
  }
}

// Writes folder/name so that a crash at any moment leaves the old file or the new one, whole:
// a new file of its own (created exclusively, never through a link), flushed, then renamed over
// the old one, then the folder flushed. `beforeReplace` runs once the new file is on disk and may
// refuse the replacement. Empty on success, otherwise what went wrong.
std::optional<std::string> replaceFile(const std::filesystem::path& folder, std::string_view name,
                                       std::string_view text, const std::function<bool()>& beforeReplace = {}) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.message();
  removeStaleTemporaries(folder, name);
  std::string tmp = (folder / (std::string(name) + ".tmp-XXXXXX")).string();
  std::vector<char> buffer(tmp.begin(), tmp.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return errnoText(errno);
  tmp = buffer.data();
  auto abandon = [&](int error) -> std::optional<std::string> {
    ::unlink(tmp.c_str());
    return errnoText(error);
  };
  ::fchmod(fd, 0644);
  if (!writeAll(fd, text) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return abandon(error);
  }
  if (::close(fd) != 0) return abandon(errno);
  if (beforeReplace && !beforeReplace()) return abandon(errno);
  if (::rename(tmp.c_str(), (folder / std::string(name)).c_str()) != 0) return abandon(errno);
  // The rename itself is only lasting once the folder is flushed.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

}  // namespace

bool MemorySettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> MemorySettingsStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
  if (const auto it = values_.find(key); it != values_.end() && it->second == value) return;
  values_[std::string(key)] = std::string(value);
  ++writes_;
}

Document MemorySettingsStore::readDocument(std::string_view name, std::size_t maxBytes) const {
  Document doc;
  const auto it = documents_.find(name);
  if (it == documents_.end()) return doc;
  if (it->second.size() > maxBytes) {
    doc.state = Document::State::Unreadable;
    doc.problem = "larger than " + std::to_string(maxBytes) + " bytes";
    doc.tooLarge = true;
    return doc;
  }
  doc.state = Document::State::Read;
  doc.text = it->second;
  return doc;
}

bool MemorySettingsStore::writeDocument(std::string_view name, std::string_view text) {
  if (!plainName(name)) return false;
  documents_[std::string(name)] = std::string(text);
  ++writes_;
  return true;
}

void MemorySettingsStore::removeDocument(std::string_view name) {
  if (const auto it = documents_.find(name); it != documents_.end()) documents_.erase(it);
}

std::optional<std::string> MemorySettingsStore::keepDocumentAside(std::string_view name) {
  const auto it = documents_.find(name);
  if (it == documents_.end()) return std::string();
  for (int n = 1;; ++n) {
    std::string kept = std::string(name) + (n == 1 ? ".broken" : ".broken-" + std::to_string(n));
    if (documents_.count(kept)) continue;
    documents_[kept] = std::move(it->second);
    documents_.erase(it);
    return kept;
  }
}

FileSettingsStore::FileSettingsStore(std::filesystem::path folder, Log& log, SettingRule rule)
    : folder_(std::move(folder)), path_(folder_ / std::string(kFileName)), log_(&log), rule_(std::move(rule)) {
  removeStaleTemporaries(folder_, kFileName);
  load();
}

void FileSettingsStore::load() {
  const Document doc = readSmallFile(path_, kMaxFileSize);
  switch (doc.state) {
    case Document::State::Missing:
      return;
    case Document::State::Read:
      parse(doc.text);
      return;
    case Document::State::Unreadable:
      break;
  }
  if (doc.tooLarge) {
    log_->write("Settings file " + path_.string() + " is larger than " + std::to_string(kMaxFileSize / 1024) +
                " KiB, which no settings file is; playing with default settings. The next save moves it aside.");
    keepAside_ = true;
    return;
  }
  if (doc.problem == "not a file") {
    // A folder in the file's place can be neither read nor replaced: one line says both.
    log_->write("Settings file " + path_.string() +
                " is not a file, so settings can be neither read nor saved; the game goes on with default settings. "
                "Remove or rename it to keep settings.");
    writeFailureReported_ = true;
    replaceable_ = false;
    return;
  }
  log_->write("Settings file " + path_.string() + " cannot be read (" + doc.problem +
              "); playing with default settings. It is kept as it is: the next save moves it aside.");
  keepAside_ = true;
}

void FileSettingsStore::parse(std::string_view text) {
  // An editor may mark the file as UTF-8 more than once; none of it is part of the first key.
  while (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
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
    // A line the game could not have written (a value torn by a crash, say) is damage, and the
    // value an earlier line gave the key stays.
    if (key.empty() || hasControlCharacter(key) || hasControlCharacter(value) || (rule_ && !rule_(key, value))) {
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
  if (const auto it = values_.find(key); it != values_.end() && it->second == value) return;
  values_[std::string(key)] = std::string(value);
  save();
}

bool FileSettingsStore::save() {
  if (!replaceable_) {
    if (!writeFailureReported_)
      log_->write("Cannot save settings to " + path_.string() +
                  " (not a file); the game goes on and keeps the setting until it ends. Make the folder writable to "
                  "keep it.");
    writeFailureReported_ = true;
    return false;
  }
  std::ostringstream body;
  for (auto& [k, v] : values_) body << k << '=' << v << '\n';
  // What could not be read is never replaced: it is moved aside first, or nothing is saved.
  const auto failed = replaceFile(folder_, kFileName, body.str(), [this] {
    if (keepAside_ && !keepAside(folder_, kFileName)) return false;
    keepAside_ = false;
    return true;
  });
  if (failed) {
    if (!writeFailureReported_)
      log_->write("Cannot save settings to " + path_.string() + " (" + *failed +
                  "); the game goes on and keeps the setting until it ends. Make the folder writable to keep it.");
    writeFailureReported_ = true;
    return false;
  }
  writeFailureReported_ = false;
  return true;
}

Document FileSettingsStore::readDocument(std::string_view name, std::size_t maxBytes) const {
  if (!plainName(name)) return {};
  removeStaleTemporaries(folder_, name);
  return readSmallFile(folder_ / std::string(name), maxBytes);
}

bool FileSettingsStore::writeDocument(std::string_view name, std::string_view text) {
  if (!plainName(name)) return false;
  if (const auto failed = replaceFile(folder_, name, text)) {
    if (!documentFailureReported_)
      log_->write("Cannot save " + (folder_ / std::string(name)).string() + " (" + *failed +
                  "); the game goes on without it. Make the folder writable to keep it.");
    documentFailureReported_ = true;
    return false;
  }
  documentFailureReported_ = false;
  return true;
}

void FileSettingsStore::removeDocument(std::string_view name) {
  if (!plainName(name)) return;
  removeStaleTemporaries(folder_, name);
  const std::filesystem::path path = folder_ / std::string(name);
  if (::unlink(path.c_str()) != 0) return;
  if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::optional<std::string> FileSettingsStore::keepDocumentAside(std::string_view name) {
  if (!plainName(name)) return std::nullopt;
  return keepAside(folder_, name);
}

}  // namespace rt
