// Rotation and the size limit of the log file.
#include "runtime/log_file.h"

#include <system_error>

namespace rt {

LogFile::LogFile(const std::filesystem::path& folder, std::string_view name) : path_(folder / name) {
  std::error_code ec;
  // Only plain files are moved or replaced: a link planted under the log's name is left alone
  // and the log is not kept.
  if (std::filesystem::is_symlink(path_, ec)) return;
  if (std::filesystem::is_regular_file(path_, ec))
    std::filesystem::rename(path_, folder / (std::string(name) + ".1"), ec);
  out_.open(path_, std::ios::out | std::ios::trunc | std::ios::binary);
}

void LogFile::write(std::string_view line) {
  if (full_ || !out_.is_open()) return;
  if (written_ + line.size() + 1 > kMostBytes) {
    full_ = true;
    out_ << "The log file is full; later lines are not kept.\n";
  } else {
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.put('\n');
    written_ += line.size() + 1;
  }
  out_.flush();
}

}  // namespace rt
