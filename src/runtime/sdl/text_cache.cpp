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

// Turns strings into white textures with SDL_ttf, keeps them by text, weight and pixel size, and
// draws them tinted. Drawing and the three measuring calls turn a canvas size into pixels the same
// way and go through label(), so measuring a text also prepares the texture that draws it. On a
// miss, label() takes a face from font() and renders plain text in one call, while text that needs
// other scripts goes through renderRuns(). The constructor settles the main face first; an empty
// path there means no text at all.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// label() evicts before it inserts, so the cache never holds more than this many textures.
constexpr std::size_t kMaxLabels = 400;
// Debian's Noto faces (fonts-noto-core) for the scripts DejaVu lacks, by script.
constexpr std::array<const char*, kScriptCount> kScriptFonts{
    "", "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"};

// The error_code overload makes a missing path a plain false instead of an exception. True means
// only that the file opens, not that it holds a font; the constructor and setScriptFont() probe
// for that.
bool readable(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

// DejaVuSans.ttf leads to DejaVuSans-Bold.ttf in the same folder. An empty result tells font() to
// draw the regular face with a bold style.
std::filesystem::path boldBeside(const std::filesystem::path& regular) {
  std::filesystem::path bold = regular;
  bold.replace_filename(regular.stem().string() + "-Bold" + regular.extension().string());
  return readable(bold) ? bold : std::filesystem::path{};
}

// The smallest box holding every pixel with some ink, for the tests that lay texts out.
template <class L>
void inkOf(SDL_Surface* surface, L& l) {
  // The format is tested before locking, so this early return never leaves a locked surface
  // behind. The whole surface then counts as ink.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0) {
    l.inkRight = surface->w;
    l.inkBottom = surface->h;
    return;
  }
  // The box starts inside out, so the first inked pixel sets all four edges and a surface without
  // ink still has right <= left at the end.
  int left = surface->w, top = surface->h, right = 0, bottom = 0;
  for (int y = 0; y < surface->h; ++y) {
    // The pitch is in bytes and can be more than four times the width, so the row is found before
    // the cast to pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      // The top byte is alpha: 0x1F is skipped and 0x20 counts, so the faintest antialiased edge
      // does not widen the box.
      if ((row[x] >> 24) < 0x20) continue;
      left = std::min(left, x);
      // Right and bottom are exclusive: a lone pixel at x = 5 gives left 5 and right 6, a width of
      // 1.
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  SDL_UnlockSurface(surface);
  if (right > left) {
    l.inkLeft = left;
    l.inkTop = top;
    l.inkRight = right;
    l.inkBottom = bottom;
  }
}

}  // namespace

std::filesystem::path defaultScriptFont(Script script) { return kScriptFonts[static_cast<std::size_t>(script)]; }

// Tries the requested file, then the default, and returns an empty path when neither can be read.
// Only the default standing in for nothing requested goes unlogged.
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
    : renderer_(renderer), regular_(std::move(regular)), log_(&log) {
  if (regular_.empty()) return;
  // TTF_Init counts its callers, so each cache starts and ends the library once.
  if (TTF_Init() != 0) {
    log.write(std::string("The text library did not start (") + TTF_GetError() + "): the game goes on without text.");
    regular_.clear();
    return;
  }
  // Set before the font checks, so the destructor still balances TTF_Init when one of them returns
  // early.
  ttfReady_ = true;
  // A file that exists but holds no font shows up only when it is opened; then the default
  // font stands in for it.
  auto usable = [](const std::filesystem::path& path) {
    TTF_Font* probe = TTF_OpenFont(path.string().c_str(), 16);
    if (probe) TTF_CloseFont(probe);
    return probe != nullptr;
  };
  if (!usable(regular_)) {
    // The message is built before the default font is probed, since another failed open would
    // replace what TTF_GetError() returns.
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
  faces_[0].regular = regular_;
  faces_[0].bold = boldBeside(regular_);
  // The scripts' own faces are opened only when a text needs one.
  for (std::size_t s = 1; s < kScriptCount; ++s) {
    faces_[s].regular = kScriptFonts[s];
    faces_[s].bold = boldBeside(faces_[s].regular);
  }
  // A bold face that cannot be opened would leave every bold label blank: the regular face,
  // drawn bold, stands in for it.
  if (!faces_[0].bold.empty() && !usable(faces_[0].bold)) {
    log.write("Font \"" + faces_[0].bold.string() + "\" is not a usable font (" + TTF_GetError() +
              "); bold text uses " + regular_.string() + " drawn bold.");
    faces_[0].bold.clear();
  }
}

// Replaces one script's face while running; the main face cannot be changed here. When the new
// file fails its probe, the face stays empty and font() returns null for it, so runs in that
// script are skipped.
void TextCache::setScriptFont(Script script, std::filesystem::path regular) {
  if (script == Script::Latin || !available()) return;
  Face& face = faces_[static_cast<std::size_t>(script)];
  for (TTF_Font* f : face.fonts)
    if (f) TTF_CloseFont(f);
  // Drops the closed handles together with the flags of what was tried, so font() opens the new
  // file instead of reusing a dead pointer.
  face = Face{};
  // Labels may mix scripts and hold letters of the old face, so all of them go, and with them
  // every pointer label() has returned.
  clear();
  TTF_Font* probe = readable(regular) ? TTF_OpenFont(regular.string().c_str(), 16) : nullptr;
  if (!probe) {
    log_->write("Font \"" + regular.string() + "\" for " + kScriptTags[static_cast<std::size_t>(script)] +
                " text cannot be opened: its letters are not drawn.");
    return;
  }
  TTF_CloseFont(probe);
  face.regular = std::move(regular);
  face.bold = boldBeside(face.regular);
}

// Textures go first, then fonts, and the library last, because a font must not be closed after
// TTF_Quit. The renderer must still exist here, as it owns the textures.
TextCache::~TextCache() {
  clear();
  for (Face& face : faces_)
    for (TTF_Font* f : face.fonts)
      if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

void TextCache::clear() {
  for (auto& [key, l] : labels_) SDL_DestroyTexture(l.texture);
  labels_.clear();
}

// Keeps one open handle per face and weight and resizes it on demand. The handle is therefore
// right for the requested size only until the next call with another size.
TTF_Font* TextCache::font(Face& face, bool bold, int pixelSize) {
  if (face.regular.empty()) return nullptr;
  const int w = bold ? 1 : 0;
  // A failed open is remembered too, so a missing file is looked for and logged once, not for
  // every label.
  if (!face.tried[w]) {
    face.tried[w] = true;
    if (&face != &faces_[0] && !readable(face.regular)) {
      log_->write("Font \"" + face.regular.string() + "\" cannot be read (Debian package fonts-noto-core): " +
                  kScriptTags[static_cast<std::size_t>(&face - faces_.data())] + " letters are not drawn.");
      // With the path empty, the other weight returns at the top and does not log the same file
      // again.
      face.regular.clear();
      return nullptr;
    }
    bool ownBold = bold && !face.bold.empty();
    face.fonts[w] = TTF_OpenFont((ownBold ? face.bold : face.regular).string().c_str(), pixelSize);
    if (!face.fonts[w] && ownBold) {
      ownBold = false;
      face.fonts[w] = TTF_OpenFont(face.regular.string().c_str(), pixelSize);
    }
    // Only a regular face standing in for bold gets the style; a real bold face would be thickened
    // twice.
    if (face.fonts[w] && bold && !ownBold) TTF_SetFontStyle(face.fonts[w], TTF_STYLE_BOLD);
    if (face.fonts[w]) TTF_SetFontHinting(face.fonts[w], TTF_HINTING_LIGHT);
    face.size[w] = pixelSize;
  }
  TTF_Font* f = face.fonts[w];
  // If resizing fails, the recorded size stays old and the next line returns null, so no label is
  // cached at the wrong size.
  if (f && face.size[w] != pixelSize && TTF_SetFontSize(f, pixelSize) == 0) face.size[w] = pixelSize;
  return f && face.size[w] == pixelSize ? f : nullptr;
}

// Renders each line as pieces, one per run of a script, then copies them onto one surface once the
// full size is known. The caller frees the result, which is null when nothing could be drawn.
SDL_Surface* TextCache::renderRuns(const std::string& text, bool bold, int pixelSize) {
  const ProvidesGlyph provides = [&](Script script, char32_t c) {
    TTF_Font* f = font(faces_[static_cast<std::size_t>(script)], bold, pixelSize);
    return f && TTF_GlyphIsProvided32(f, c);
  };
  struct Piece {
    SDL_Surface* surface;
    int ascent;
  };
  struct Line {
    std::vector<Piece> pieces;
    int w = 0, ascent = 0, descent = 0;
    bool rightToLeft = false;
  };
  std::vector<Line> lines;
  int skip = 0;
  // The <= gives a trailing newline its empty last line: "A\n" yields "A" and then "".
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const TextLine split = splitRuns(std::string_view(text).substr(from, end - from), provides);
    Line line;
    line.rightToLeft = split.rightToLeft;
    // The main face sets the least height of each line, so an empty line still takes up room.
    TTF_Font* main = font(bold, pixelSize);
    if (main) {
      line.ascent = TTF_FontAscent(main);
      // SDL_ttf gives the descent as a negative number; here it is a positive depth below the
      // baseline.
      line.descent = -TTF_FontDescent(main);
      skip = std::max(skip, TTF_FontLineSkip(main));
    }
    for (const TextRun& run : split.runs) {
      TTF_Font* f = font(faces_[static_cast<std::size_t>(run.script)], bold, pixelSize);
      if (!f) continue;
      // Script and direction stay set on the shared handle, so they are set again before each run.
      TTF_SetFontScriptName(f, kScriptTags[static_cast<std::size_t>(run.script)]);
      TTF_SetFontDirection(f, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) continue;
      line.pieces.push_back({s, TTF_FontAscent(f)});
      line.w += s->w;
      line.ascent = std::max(line.ascent, TTF_FontAscent(f));
      line.descent = std::max(line.descent, -TTF_FontDescent(f));
      skip = std::max(skip, TTF_FontLineSkip(f));
    }
    lines.push_back(std::move(line));
    from = end + 1;
  }
  int w = 0, h = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    w = std::max(w, lines[i].w);
    h += i + 1 < lines.size() ? std::max(skip, lines[i].ascent + lines[i].descent) : lines[i].ascent + lines[i].descent;
  }
  SDL_Surface* out = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  int top = 0;
  // Runs even when there is no output surface, because the pieces must be freed either way.
  for (Line& line : lines) {
    // Each line aligns to the side it starts from; its pieces share one baseline.
    int x = line.rightToLeft ? w - line.w : 0;
    for (Piece& p : line.pieces) {
      if (out) {
        // Copies colour and alpha as they are; blending onto the transparent surface would darken
        // the soft edges of the letters.
        SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
        // A piece with ascent 22 in a line with ascent 30 starts 8 pixels lower, which puts both
        // on the same baseline.
        SDL_Rect at{x, top + line.ascent - p.ascent, p.surface->w, p.surface->h};
        SDL_BlitSurface(p.surface, nullptr, out, &at);
      }
      x += p.surface->w;
      SDL_FreeSurface(p.surface);
    }
    top += std::max(skip, line.ascent + line.descent);
  }
  return out;
}

// Returns the cached label or renders it, null on failure. Failures are not cached, so the next
// call tries again. Use the pointer at once: a later call that adds a label may evict this one.
TextCache::Label* TextCache::label(const std::string& text, bool bold, int pixelSize) {
  const LabelKey key{text, bold, pixelSize};
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.lastUse = ++uses_;
    return &it->second;
  }
  TTF_Font* f = font(bold, pixelSize);
  if (!f) return nullptr;
  // Wrapping at width 0 breaks lines only at newlines.
  SDL_Surface* surface = needsScripts(text)
                             ? renderRuns(text, bold, pixelSize)
                             : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  Label l{texture, surface->w, surface->h, ++uses_};
  inkOf(surface, l);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  // Evicting before the insert keeps the new label, whose pointer is about to be returned, out of
  // the choice.
  if (labels_.size() >= kMaxLabels) evict();
  return &labels_.emplace(key, l).first->second;
}

void TextCache::evict() {
  // The dice texts and scores change often; keep the half drawn most recently.
  std::vector<std::uint64_t> uses;
  uses.reserve(labels_.size());
  for (auto& [key, l] : labels_) uses.push_back(l.lastUse);
  // Each use has its own number, so the middle one splits the labels cleanly: of 400, the 200
  // oldest fall below the cut and 200 stay.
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
  // Canvas size to whole pixels: 14.4 at scale 1.5 is 21.6, so 22, and never below 4. A new scale
  // thus makes new labels instead of stretching old ones.
  const int pixelSize = std::max(4, static_cast<int>(std::lround(size * painter.view().scale)));
  Label* l = label(text, bold, pixelSize);
  if (!l) return;
  const Vec2 at = painter.view().toPixels(anchor);
  // The anchor is the vertical middle of the text and, by alignment, its centre, left or right
  // edge. With the anchor at pixel 300 and a width of 80, the left edge is 260, 300 or 220.
  float left = at.x - static_cast<float>(l->w) / 2.0f;
  if (align == Text::Align::Left) left = at.x;
  if (align == Text::Align::Right) left = at.x - static_cast<float>(l->w);
  const Vec2 topLeft = painter.view().toCanvas({left, at.y - static_cast<float>(l->h) / 2.0f});
  // White letters take on exactly this colour, so one texture serves every colour. It is set on
  // each draw because the label is shared.
  SDL_SetTextureColorMod(l->texture, color.r, color.g, color.b);
  painter.drawTexturePixels(l->texture, l->w, l->h, topLeft, static_cast<float>(color.a) / 255.0f);
}

float TextCache::width(const Painter& painter, const std::string& text, float size, bool bold) {
  if (!available() || text.empty()) return 0;
  const int pixelSize = std::max(4, static_cast<int>(std::lround(size * painter.view().scale)));
  Label* l = label(text, bold, pixelSize);
  // Measured from the rendered label, so it matches what draw() shows: 90 pixels at scale 1.5 are
  // 60 canvas units.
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

namespace rt::sdl {

// The edges of the visible letters in canvas units, measured from the label's top left corner and
// not from the anchor given to draw().
TextCache::Ink TextCache::ink(const Painter& painter, const std::string& text, float size, bool bold) {
  if (!available() || text.empty()) return {};
  const int pixelSize = std::max(4, static_cast<int>(std::lround(size * painter.view().scale)));
  Label* l = label(text, bold, pixelSize);
  if (!l) return {};
  const float k = painter.view().scale;
  return {static_cast<float>(l->inkLeft) / k, static_cast<float>(l->inkTop) / k, static_cast<float>(l->inkRight) / k,
          static_cast<float>(l->inkBottom) / k};
}

}  // namespace rt::sdl
