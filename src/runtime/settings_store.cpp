// Settings stores: in memory, and in a text file written atomically.
#include "runtime/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "runtime/platform.h"

namespace rt {

namespace {
// A key or value that would break the one-line form is refused rather than written.
bool storable(std::string_view s) {
  return s.find('\n') == std::string_view::npos && s.find('\r') == std::string_view::npos;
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
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  if (!std::filesystem::is_regular_file(path_, ec)) {
    // A folder in the file's place can be neither read nor replaced: one line says both.
    log_->write("Settings file " + path_.string() +
                " is not a file, so settings can be neither read nor saved; the game goes on with default settings. "
                "Remove or rename it to keep settings.");
    writeFailureReported_ = true;
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    log_->write("Settings file " + path_.string() +
                " cannot be read; playing with default settings. Check that it is a readable file.");
    return;
  }
  std::map<std::string, std::string, std::less<>> parsed;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos || eq == 0 || line.find('\0') != std::string::npos) {
      log_->write("Settings file " + path_.string() + " is damaged at line " + std::to_string(number) +
                  "; playing with default settings. The next save replaces it and keeps the old one as " +
                  path_.filename().string() + ".broken.");
      brokenFileKept_ = false;
      return;
    }
    parsed[line.substr(0, eq)] = line.substr(eq + 1);
  }
  if (in.bad()) {
    log_->write("Settings file " + path_.string() + " cannot be read; playing with default settings.");
    return;
  }
  values_ = std::move(parsed);
}

bool FileSettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> FileSettingsStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void FileSettingsStore::setString(std::string_view key, std::string_view value) {
  if (key.empty() || key.find('=') != std::string_view::npos || !storable(key) || !storable(value)) {
    log_->write("Setting \"" + std::string(key) + "\" was not saved: keys and values must be one line.");
    return;
  }
  values_[std::string(key)] = std::string(value);
  save();
}

bool FileSettingsStore::save() {
  auto fail = [&](const std::string& what) {
    if (!writeFailureReported_)
      log_->write("Cannot save settings to " + path_.string() + " (" + what +
                  "); the game goes on and keeps the setting until it ends. Make the folder writable to keep it.");
    writeFailureReported_ = true;
    return false;
  };
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return fail(ec.message());

  std::ostringstream body;
  for (auto& [k, v] : values_) body << k << '=' << v << '\n';
  const std::string text = body.str();

  const std::filesystem::path tmp = folder_ / (std::string(kFileName) + ".tmp");
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      std::filesystem::remove(tmp, ec);
      return fail(why);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = std::strerror(errno);
    std::filesystem::remove(tmp, ec);
    return fail(why);
  }
  if (!brokenFileKept_) {
    // The damaged file may still hold something the player wants; keep it beside the new one.
    std::filesystem::rename(path_, folder_ / (std::string(kFileName) + ".broken"), ec);
    brokenFileKept_ = true;
  }
  std::filesystem::rename(tmp, path_, ec);
  if (ec) {
    const std::string why = ec.message();
    std::filesystem::remove(tmp, ec);
    return fail(why);
  }
  writeFailureReported_ = false;
  return true;
}

}  // namespace rt
