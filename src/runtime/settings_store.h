// A persistent text store of key/value pairs. The file form keeps one `key=value` line per
// key, writes atomically (a temporary file of its own, flush, rename, flush the folder) and
// never stops the game: the lines that can be read are kept, a damaged or unreadable file is
// moved aside under a new name before anything replaces it, and a folder that cannot be
// written keeps values in memory, each reported once in the log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Log;

// A small document kept beside the settings in a file of its own, as it was read.
struct Document {
  enum class State {
    Missing,     // there is none
    Read,        // `text` holds it whole
    Unreadable,  // something stands under its name that cannot be read as it: `problem` says why
  };
  State state = State::Missing;
  std::string text;
  std::string problem;
  bool tooLarge = false;  // unreadable because it is larger than asked for
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  [[nodiscard]] virtual bool hasKey(std::string_view key) const = 0;
  [[nodiscard]] virtual std::optional<std::string> getString(std::string_view key) const = 0;
  // Setting the value a key already has writes nothing.
  virtual void setString(std::string_view key, std::string_view value) = 0;

  // Documents (a saved match) live beside the settings, each under its own plain file name, and
  // are written the same safe way. A document larger than `maxBytes` is unreadable. Reading one
  // removes what saves of it cut short by a crash left behind.
  [[nodiscard]] virtual Document readDocument(std::string_view name, std::size_t maxBytes) const = 0;
  // False, reported once in the log, when it could not be written; the old one then stays.
  virtual bool writeDocument(std::string_view name, std::string_view text) = 0;
  virtual void removeDocument(std::string_view name) = 0;
  // Moves a document that cannot be used out of the way, under a name that replaces nothing
  // (`name`.broken, .broken-2, ...); the name it now has, or none when it could not be moved.
  virtual std::optional<std::string> keepDocumentAside(std::string_view name) = 0;
};

class MemorySettingsStore final : public SettingsStore {
 public:
  [[nodiscard]] bool hasKey(std::string_view key) const override;
  [[nodiscard]] std::optional<std::string> getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  [[nodiscard]] Document readDocument(std::string_view name, std::size_t maxBytes) const override;
  bool writeDocument(std::string_view name, std::string_view text) override;
  void removeDocument(std::string_view name) override;
  std::optional<std::string> keepDocumentAside(std::string_view name) override;
  [[nodiscard]] int writes() const { return writes_; }
  // Documents by name, the ones kept aside included: tests plant and read them here.
  [[nodiscard]] std::map<std::string, std::string, std::less<>>& documents() { return documents_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> documents_;
  int writes_ = 0;
};

// What a stored value may be, where the game knows it: a line of the file with a value the rule
// refuses is damage, as a line that cannot be read is.
using SettingRule = std::function<bool(std::string_view key, std::string_view value)>;

class FileSettingsStore final : public SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.txt";
  // A few lines are all the game writes; anything larger is not a settings file.
  static constexpr std::size_t kMaxFileSize = 64 * 1024;

  // Reads `folder`/settings.txt now; reports a problem with it once in `log`. What saves cut short
  // by a crash left there is removed.
  FileSettingsStore(std::filesystem::path folder, Log& log, SettingRule rule = {});

  [[nodiscard]] bool hasKey(std::string_view key) const override;
  [[nodiscard]] std::optional<std::string> getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  [[nodiscard]] Document readDocument(std::string_view name, std::size_t maxBytes) const override;
  bool writeDocument(std::string_view name, std::string_view text) override;
  void removeDocument(std::string_view name) override;
  std::optional<std::string> keepDocumentAside(std::string_view name) override;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  void load();
  void parse(std::string_view text);
  bool save();

  std::filesystem::path folder_;
  std::filesystem::path path_;
  Log* log_;
  SettingRule rule_;
  std::map<std::string, std::string, std::less<>> values_;
  bool keepAside_ = false;   // the file on disk could not be read whole: move it aside first
  bool replaceable_ = true;  // false when something other than a file stands in its place
  bool writeFailureReported_ = false;
  bool documentFailureReported_ = false;
};

}  // namespace rt
