// A compiled gettext catalogue (a .mo file) held in memory: the translation of each message the
// game shows. The desktop and the page read the same files through it, with no locale set up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rt {

class Catalogue {
 public:
  // An empty catalogue: every message stands as written.
  Catalogue() = default;

  // The catalogue in `bytes`, or nothing when they are not a whole catalogue (then `why` says
  // what is wrong). Every offset is checked here, so a lookup never reads outside the bytes.
  [[nodiscard]] static std::optional<Catalogue> parse(std::string bytes, std::string& why);

  // The translation of `message`, or `message` itself when the catalogue has none (or an empty
  // one, as gettext leaves untranslated entries). The view lives as long as the catalogue.
  [[nodiscard]] std::string_view find(std::string_view message) const;
  // The same for a message given a context, as pgettext does.
  [[nodiscard]] std::string_view find(std::string_view context, std::string_view message) const;

  // The number of messages, the header entry included, and the message at `index` with its
  // translation, in the catalogue's order (for tools and tests).
  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] std::pair<std::string_view, std::string_view> at(std::size_t index) const;

 private:
  [[nodiscard]] std::uint32_t word(std::size_t at) const;
  [[nodiscard]] std::string_view string(std::uint32_t table, std::uint32_t index) const;
  [[nodiscard]] std::string_view lookup(std::string_view key, std::string_view message) const;

  std::string bytes_;
  bool swapped_ = false;
  std::uint32_t count_ = 0, originals_ = 0, translations_ = 0;
};

}  // namespace rt
