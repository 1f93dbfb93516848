// The game's log kept on disk: this run's lines in one file of the data folder, the run
// before in a second, each cut off at a size that no session of play comes near.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

class LogFile {
 public:
  static constexpr std::size_t kMostBytes = 256 * 1024;

  // Moves the last run's file `name` aside as `name`.1 (dropping the one before it) and starts
  // a new one in `folder`; when the old one cannot be moved, this run's lines are added to it
  // within its size limit, never replacing it. Anything but a plain file under that name (a
  // link, a pipe, a folder), or a file that cannot be made, and the log simply is not kept:
  // open() says so and problem() why.
  LogFile(const std::filesystem::path& folder, std::string_view name);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  [[nodiscard]] bool open() const { return fd_ >= 0; }
  [[nodiscard]] const std::string& problem() const { return problem_; }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  // Appends the line and flushes it, so a crash loses nothing already written. Past the size
  // limit one last line says that later lines are left out.
  void write(std::string_view line);

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::string problem_;
  std::size_t written_ = 0;
  bool full_ = false;
};

}  // namespace rt
