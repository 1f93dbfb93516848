// Reading a compiled gettext catalogue: a header, then two tables of (length, offset) pairs, the
// originals sorted by their bytes and their translations in the same order.
#include "runtime/catalogue.h"

#include <string>

namespace rt {
namespace {

// Serves translations as views into the bytes it holds. parse() takes over the bytes, settles
// their order from the first word, then checks both tables and the sorting of the originals.
// word() and string() test no bounds themselves and rely on those checks, as the binary search in
// lookup() relies on the sorting. Both forms of find() end in lookup().
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;

std::uint32_t swap(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

}  // namespace

// Builds the value lowest byte first whatever the machine's own order, so only a file written the
// other way round needs swap().
std::uint32_t Catalogue::word(std::size_t at) const {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[at + static_cast<std::size_t>(i)]);
  return swapped_ ? swap(v) : v;
}

std::string_view Catalogue::string(std::uint32_t table, std::uint32_t index) const {
  const std::size_t at = table + std::size_t{index} * 8;
  return std::string_view(bytes_).substr(word(at + 4), word(at));
}

std::optional<Catalogue> Catalogue::parse(std::string bytes, std::string& why) {
  Catalogue c;
  c.bytes_ = std::move(bytes);
  if (c.bytes_.size() < kHeaderBytes) {
    why = "too short for a catalogue";
    return std::nullopt;
  }
  const std::uint32_t magic = c.word(0);
  // Must be set before the next word is read, since every later count and offset goes through it.
  if (magic == kSwappedMagic) c.swapped_ = true;
  else if (magic != kMagic) {
    why = "not a compiled gettext catalogue";
    return std::nullopt;
  }
  if (c.word(4) >> 16 != 0) {
    why = "a catalogue revision this game does not read";
    return std::nullopt;
  }
  c.count_ = c.word(8);
  c.originals_ = c.word(12);
  c.translations_ = c.word(16);
  const std::size_t size = c.bytes_.size();
  for (std::uint32_t table : {c.originals_, c.translations_}) {
    // Dividing avoids count * 8, which could overflow a 32-bit size. With 28 bytes left, 3 pairs
    // fit and a count of 4 is refused.
    if (table > size || (size - table) / 8 < c.count_) {
      why = "its tables run past its end";
      return std::nullopt;
    }
    for (std::uint32_t i = 0; i < c.count_; ++i) {
      const std::size_t at = table + std::size_t{i} * 8;
      const std::uint32_t length = c.word(at), offset = c.word(at + 4);
      // Each string is followed by the zero byte gettext writes after it.
      if (offset > size || size - offset <= length) {
        why = "a message runs past its end";
        return std::nullopt;
      }
    }
  }
  // The comparison is strict, so a repeated original is refused as well.
  for (std::uint32_t i = 1; i < c.count_; ++i)
    if (!(c.string(c.originals_, i - 1) < c.string(c.originals_, i))) {
      why = "its messages are not in order";
      return std::nullopt;
    }
  return c;
}

std::string_view Catalogue::lookup(std::string_view key, std::string_view message) const {
  std::uint32_t low = 0, high = count_;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    std::string_view original = string(originals_, mid);
    // A message with a plural form carries it after a zero byte; the singular is the key.
    original = original.substr(0, original.find('\0'));
    if (original < key) low = mid + 1;
    else if (key < original) high = mid;
    else {
      std::string_view translation = string(translations_, mid);
      translation = translation.substr(0, translation.find('\0'));
      // The fallback is the caller's own view, not one into bytes_.
      return translation.empty() ? message : translation;
    }
  }
  return message;
}

// Unchecked: `index` must be below size(). Plural forms stay in both views, zero bytes included.
std::pair<std::string_view, std::string_view> Catalogue::at(std::size_t index) const {
  const auto i = static_cast<std::uint32_t>(index);
  return {string(originals_, i), string(translations_, i)};
}

std::string_view Catalogue::find(std::string_view message) const {
  // An empty message would otherwise match the header entry, whose original is empty.
  if (count_ == 0 || message.empty()) return message;
  return lookup(message, message);
}

std::string_view Catalogue::find(std::string_view context, std::string_view message) const {
  if (count_ == 0 || message.empty()) return message;
  // This may die on return: lookup() only compares against the key and never returns a view of it.
  std::string key;
  key.reserve(context.size() + 1 + message.size());
  key.append(context).append(1, '\x04').append(message);
  return lookup(key, message);
}

}  // namespace rt
