// A file the program writes, with every write, the final flush and the close checked. What
// went wrong is kept as one line naming the file and the reason; a file left half-written by
// a failure is removed, so nothing that looks like a result is left behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path path) : path_(std::move(path)) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // A file never closed is taken to be unfinished and removed.
  ~OutputFile();

  // Creates the file, or empties the one there; false with error() set.
  bool open();
  // Buffers the bytes and writes them out in large pieces; false from the first failure on.
  bool write(std::string_view bytes);
  // Writes what is buffered, flushes it to the disk and closes the file; false with error()
  // set, the file then removed.
  bool close();

  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  bool flushBuffer();
  bool fail(int error);
  void discard();

  std::filesystem::path path_;
  int fd_ = -1;
  bool plainFile_ = false;  // a regular file, which may be removed; never a device or a pipe
  std::string buffer_;
  std::string error_;
};

}  // namespace rt
