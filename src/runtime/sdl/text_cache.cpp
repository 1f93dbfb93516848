// Fonts and rendered labels, cached by text, face and pixel size.
#include "runtime/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "runtime/platform.h"

namespace rt::sdl {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// label() evicts once the map holds this many and only then adds its own, so there are never more
// than 400 textures at a time.
constexpr std::size_t kMaxLabels = 400;

// Opening the file as well as checking its kind catches one that exists but may not be read. The
// error code keeps a failed lookup from throwing.
bool readable(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

// DejaVuSans.ttf leads to DejaVuSans-Bold.ttf in the same folder. An empty result means no bold
// file, which font() answers by styling the regular face.
std::filesystem::path boldBeside(const std::filesystem::path& regular) {
  std::filesystem::path bold = regular;
  bold.replace_filename(regular.stem().string() + "-Bold" + regular.extension().string());
  return readable(bold) ? bold : std::filesystem::path{};
}

}  // namespace

// Checks only that a file can be read; whether it holds a font is found out by the TextCache
// constructor. An empty result makes available() false there.
std::filesystem::path findFont(const std::filesystem::path& requested, Log& log) {
  std::string refused;
  if (!requested.empty()) {
    if (readable(requested)) return requested;
    refused = "Font \"" + requested.string() + "\" cannot be read";
  }
  if (readable(kDefaultFont)) {
    if (!refused.empty()) log.write(refused + "; using " + kDefaultFont + ".");
    return kDefaultFont;
  }
  log.write((refused.empty() ? std::string("No font found") : refused) + " and " + kDefaultFont +
            " is missing (Debian package fonts-dejavu-core): the game goes on without text.");
  return {};
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path regular, Log& log)
    : renderer_(renderer), regular_(std::move(regular)) {
  if (regular_.empty()) return;
  // TTF_Init counts its callers, so each cache starts and ends the library once.
  if (TTF_Init() != 0) {
    log.write(std::string("The text library did not start (") + TTF_GetError() + "): the game goes on without text.");
    regular_.clear();
    return;
  }
  // Set before any font is probed, so the destructor still balances TTF_Init when no usable font
  // turns up and regular_ is cleared.
  ttfReady_ = true;
  // A file that exists but holds no font shows up only when it is opened; then the default
  // font stands in for it.
  auto usable = [](const std::filesystem::path& path) {
    TTF_Font* probe = TTF_OpenFont(path.string().c_str(), 16);
    if (probe) TTF_CloseFont(probe);
    return probe != nullptr;
  };
  if (!usable(regular_)) {
    // The error text is taken now, because probing the default font next could replace it.
    const std::string refused = "Font \"" + regular_.string() + "\" is not a usable font (" + TTF_GetError() + ")";
    if (regular_ != kDefaultFont && readable(kDefaultFont) && usable(kDefaultFont)) {
      log.write(refused + "; using " + kDefaultFont + ".");
      regular_ = kDefaultFont;
    } else {
      log.write(refused + ": the game goes on without text.");
      regular_.clear();
      return;
    }
  }
  // Searched for only after regular_ is settled, so a fallback to the default font brings the
  // default's own bold face with it.
  bold_ = boldBeside(regular_);
  // A bold face that cannot be opened would leave every bold label blank: the regular face,
  // drawn bold, stands in for it.
  if (!bold_.empty() && !usable(bold_)) {
    log.write("Font \"" + bold_.string() + "\" is not a usable font (" + TTF_GetError() + "); bold text uses " +
              regular_.string() + " drawn bold.");
    bold_.clear();
  }
}

// Fonts must be closed before TTF_Quit, and the renderer must still exist here because the label
// textures belong to it.
TextCache::~TextCache() {
  clear();
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

// Fonts stay open, as they do not depend on the renderer. Pointers handed out by label() are
// invalid afterwards.
void TextCache::clear() {
  for (auto& [key, l] : labels_) SDL_DestroyTexture(l.texture);
  labels_.clear();
}

// Returns the face set to exactly `pixelSize`, or null. Both sizes and texts share the one font
// per face, so the result holds its size only until the next call for that face.
TTF_Font* TextCache::font(bool bold, int pixelSize) {
  const int face = bold ? 1 : 0;
  if (!fontTried_[face]) {
    // Marked before the outcome is known: a face that fails to open is not tried again for every
    // label.
    fontTried_[face] = true;
    bool ownBold = bold && !bold_.empty();
    fonts_[face] = TTF_OpenFont((ownBold ? bold_ : regular_).string().c_str(), pixelSize);
    if (!fonts_[face] && ownBold) {
      ownBold = false;
      fonts_[face] = TTF_OpenFont(regular_.string().c_str(), pixelSize);
    }
    // Only the regular file standing in for bold gets the style; a real bold file would be
    // thickened twice.
    if (fonts_[face] && bold && !ownBold) TTF_SetFontStyle(fonts_[face], TTF_STYLE_BOLD);
    if (fonts_[face]) TTF_SetFontHinting(fonts_[face], TTF_HINTING_LIGHT);
    fontSize_[face] = pixelSize;
  }
  TTF_Font* f = fonts_[face];
  // The size is noted only when the change succeeds, so a failed one returns null below instead of
  // text at the wrong size.
  if (f && fontSize_[face] != pixelSize && TTF_SetFontSize(f, pixelSize) == 0) fontSize_[face] = pixelSize;
  return f && fontSize_[face] == pixelSize ? f : nullptr;
}

// The pointer stays valid while other labels are added, but not past an eviction or clear().
// Failures are not cached, so the next call tries again.
TextCache::Label* TextCache::label(const std::string& text, bool bold, int pixelSize) {
  const LabelKey key{text, bold, pixelSize};
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.lastUse = ++uses_;
    return &it->second;
  }
  TTF_Font* f = font(bold, pixelSize);
  if (!f) return nullptr;
  // Wrapping at width 0 breaks lines only at newlines.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  Label l{texture, surface->w, surface->h, ++uses_};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  if (labels_.size() >= kMaxLabels) evict();
  return &labels_.emplace(key, l).first->second;
}

void TextCache::evict() {
  // The dice texts and scores change often; keep the half drawn most recently.
  std::vector<std::uint64_t> uses;
  uses.reserve(labels_.size());
  for (auto& [key, l] : labels_) uses.push_back(l.lastUse);
  // Places the median without sorting the rest. The stamps are unique: with 1 to 400 the cut is
  // 201, so 200 labels go and 200 stay.
  std::nth_element(uses.begin(), uses.begin() + static_cast<long>(uses.size() / 2), uses.end());
  const std::uint64_t cut = uses[uses.size() / 2];
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (it->second.lastUse < cut) {
      SDL_DestroyTexture(it->second.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::draw(Painter& painter, const std::string& text, Vec2 anchor, float size, bool bold, Text::Align align,
                     Color color) {
  if (!available() || text.empty() || color.a == 0) return;
  // Size 20 at scale 1.5 gives 30 pixels, with 4 as the least. A changed scale therefore renders
  // new labels rather than stretching old ones.
  const int pixelSize = std::max(4, static_cast<int>(std::lround(size * painter.view().scale)));
  Label* l = label(text, bold, pixelSize);
  if (!l) return;
  const Vec2 at = painter.view().toPixels(anchor);
  // Alignment is worked out in pixels, the unit of the label's size, then turned back to canvas
  // units. For an anchor at pixel 100 and a label 40 wide, left is 80 centred, 100 left-aligned
  // and 60 right-aligned.
  float left = at.x - static_cast<float>(l->w) / 2.0f;
  if (align == Text::Align::Left) left = at.x;
  if (align == Text::Align::Right) left = at.x - static_cast<float>(l->w);
  const Vec2 topLeft = painter.view().toCanvas({left, at.y - static_cast<float>(l->h) / 2.0f});
  // Set on every draw, since draws in different colours share one white texture.
  SDL_SetTextureColorMod(l->texture, color.r, color.g, color.b);
  painter.drawTexturePixels(l->texture, l->w, l->h, topLeft, static_cast<float>(color.a) / 255.0f);
}

// Rounds the size as draw() does and measures the same cached label, so a draw that follows finds
// it already rendered. 60 pixels at scale 1.5 are 40 units.
float TextCache::width(const Painter& painter, const std::string& text, float size, bool bold) {
  if (!available() || text.empty()) return 0;
  const int pixelSize = std::max(4, static_cast<int>(std::lround(size * painter.view().scale)));
  Label* l = label(text, bold, pixelSize);
  return l ? static_cast<float>(l->w) / painter.view().scale : 0.0f;
}

Vec2 TextCache::extent(const Painter& painter, const std::string& text, float size, bool bold) {
  if (!available() || text.empty()) return {0, 0};
  const int pixelSize = std::max(4, static_cast<int>(std::lround(size * painter.view().scale)));
  Label* l = label(text, bold, pixelSize);
  if (!l) return {0, 0};
  return {static_cast<float>(l->w) / painter.view().scale, static_cast<float>(l->h) / painter.view().scale};
}

}  // namespace rt::sdl
