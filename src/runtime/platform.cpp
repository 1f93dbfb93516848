// The log and the check of web addresses.
#include "runtime/platform.h"

#include <algorithm>
#include <cctype>

namespace rt {

void Log::write(std::string_view line, From from) {
  if (keep_) lines_.emplace_back(line);
  for (auto& listener : sinks_)
    if (from == From::Runtime || listener.gameLines) listener.sink(line);
}

int Log::count(std::string_view line) const { return static_cast<int>(std::count(lines_.begin(), lines_.end(), line)); }

bool isWebAddress(std::string_view url) {
  std::string_view rest = url;
  if (rest.starts_with("https://"))
    rest.remove_prefix(8);
  else if (rest.starts_with("http://"))
    rest.remove_prefix(7);
  else
    return false;
  // A scheme alone names no page.
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return std::iscntrl(c) || std::isspace(c); });
}

}  // namespace rt
