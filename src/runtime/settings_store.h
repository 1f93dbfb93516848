// A persistent text store of key/value pairs. The file form keeps one `key=value` line per
// key, writes atomically (a temporary file of its own, flush, rename, flush the folder) and
// never stops the game: the lines that can be read are kept, a damaged or unreadable file is
// moved aside under a new name before anything replaces it, and a folder that cannot be
// written keeps values in memory, each reported once in the log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Log;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  [[nodiscard]] virtual bool hasKey(std::string_view key) const = 0;
  [[nodiscard]] virtual std::optional<std::string> getString(std::string_view key) const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
};

class MemorySettingsStore final : public SettingsStore {
 public:
  [[nodiscard]] bool hasKey(std::string_view key) const override;
  [[nodiscard]] std::optional<std::string> getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  [[nodiscard]] int writes() const { return writes_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  int writes_ = 0;
};

class FileSettingsStore final : public SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.txt";
  // A few lines are all the game writes; anything larger is not a settings file.
  static constexpr std::size_t kMaxFileSize = 64 * 1024;

  // Reads `folder`/settings.txt now; reports a problem with it once in `log`.
  FileSettingsStore(std::filesystem::path folder, Log& log);

  [[nodiscard]] bool hasKey(std::string_view key) const override;
  [[nodiscard]] std::optional<std::string> getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  void load();
  void parse(std::string_view text);
  bool keepDamagedFile();
  bool save();

  std::filesystem::path folder_;
  std::filesystem::path path_;
  Log* log_;
  std::map<std::string, std::string, std::less<>> values_;
  bool keepAside_ = false;   // the file on disk could not be read whole: move it aside first
  bool replaceable_ = true;  // false when something other than a file stands in its place
  bool writeFailureReported_ = false;
};

}  // namespace rt
