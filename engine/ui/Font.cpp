/*
 * Turns characters into trimmed pictures in a glyph atlas. A Font keeps the file's bytes and opens
 * a FontFace for each pixel size on demand; a face renders single characters through glyph() and
 * whole shaped runs through shapedRun(), caching both. The faces of a font share its atlas, so a
 * face compares generations before it trusts its caches. What the font lacks is taken from its
 * fallback at the same pixel size.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

// SDL2_ttf keeps its own count of users; the engine never shuts it down, as with SDL itself.
bool ttfReady() {
  // Starting only when the count is zero keeps repeated calls from raising it.
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    Log::error("Fonts: SDL2_ttf cannot start ({})", TTF_GetError());
    return false;
  }
  return true;
}

_TTF_Font* openFace(const std::vector<std::uint8_t>& bytes, int pixelSize) {
  // SDL reads the bytes in place, without a copy, so they must stay alive and unmoved for as long
  // as the face is open.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The 1 hands rw over to SDL2_ttf, which closes it with the font, or at once when opening fails.
  return TTF_OpenFontRW(rw, 1, pixelSize);
}

// NoInk is a lasting answer, as for a space; NoRoom tells the caller to empty the atlas and try
// once more.
enum class Stored { Yes, NoInk, NoRoom };

// The picture of a rendered surface, trimmed to its ink, into the atlas; (inkX, inkY) is where
// the ink starts in the surface.
Stored storePicture(GlyphAtlas& atlas, SDL_Surface* surface, AtlasSlot& slot, int& inkX, int& inkY) {
  if (!surface || surface->format->BytesPerPixel != 4) return Stored::NoInk;
  SDL_LockSurface(surface);
  const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
  const Uint32 amask = surface->format->Amask;
  const int ashift = surface->format->Ashift;
  // Rows are `pitch` bytes apart, which is more than width × 4: read each row by its pitch.
  auto alphaAt = [&](int x, int y) {
    // Copying the four bytes avoids an unaligned read; mask and shift then find alpha wherever the
    // pixel format puts it.
    Uint32 v;
    std::memcpy(&v, px + static_cast<std::ptrdiff_t>(y) * surface->pitch + x * 4, 4);
    return static_cast<std::uint8_t>((v & amask) >> ashift);
  };
  // The box starts inside out, so x1 >= x0 holds only once a pixel with ink has been found.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  Stored stored = Stored::NoInk;
  if (x1 >= x0) {
    stored = Stored::NoRoom;
    // Both edges are inclusive: ink in columns 3 to 7 is 5 wide.
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (std::optional<AtlasSlot> s = atlas.allocate(w, h)) {
      std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) coverage[static_cast<std::size_t>(y * w + x)] = alphaAt(x0 + x, y0 + y);
      atlas.write(*s, coverage.data(), w);
      slot = *s;
      inkX = x0;
      inkY = y0;
      stored = Stored::Yes;
    }
  }
  SDL_UnlockSurface(surface);
  return stored;
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte or
    // a value that cannot start a character.
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
    // The last byte needed must lie inside the string, so a sequence cut off at the end fails here
    // before anything past it is read.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((b >> 6) != 0x2)
        ok = false;
      else
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (ok && ((extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000) ||
               (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
      ok = false;
    if (ok) {
      out.push_back(c);
      i += static_cast<std::size_t>(extra) + 1;
    } else {
      // Only one byte is skipped, so decoding picks up again at the next valid lead byte. The
      // overlong pair C0 80 therefore gives two U+FFFD.
      out.push_back(0xFFFD);
      ++i;
    }
  }
  return out;
}

std::string encodeUtf8(char32_t c) {
  std::string out;
  // The limits are what 7, 11 and 16 bits can hold, and each continuation byte carries six bits.
  // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

Script scriptOf(char32_t c) {
  struct Range {
    char32_t from, to;
    ScriptKind kind;
    const char* code;
  };
  static constexpr Range kRanges[] = {
      {0x0590, 0x05FF, ScriptKind::ShapedRtl, "Hebr"}, {0x0600, 0x06FF, ScriptKind::ShapedRtl, "Arab"},
      {0x0750, 0x077F, ScriptKind::ShapedRtl, "Arab"}, {0x08A0, 0x08FF, ScriptKind::ShapedRtl, "Arab"},
      {0x0900, 0x097F, ScriptKind::ShapedLtr, "Deva"}, {0x0980, 0x09FF, ScriptKind::ShapedLtr, "Beng"},
      {0x0A00, 0x0A7F, ScriptKind::ShapedLtr, "Guru"}, {0x0A80, 0x0AFF, ScriptKind::ShapedLtr, "Gujr"},
      {0x0B00, 0x0B7F, ScriptKind::ShapedLtr, "Orya"}, {0x0B80, 0x0BFF, ScriptKind::ShapedLtr, "Taml"},
      {0x0C00, 0x0C7F, ScriptKind::ShapedLtr, "Telu"}, {0x0C80, 0x0CFF, ScriptKind::ShapedLtr, "Knda"},
      {0x0D00, 0x0D7F, ScriptKind::ShapedLtr, "Mlym"}, {0x0D80, 0x0DFF, ScriptKind::ShapedLtr, "Sinh"},
      {0x0E00, 0x0E7F, ScriptKind::ShapedLtr, "Thai"}, {0x0E80, 0x0EFF, ScriptKind::ShapedLtr, "Laoo"},
      {0x0F00, 0x0FFF, ScriptKind::ShapedLtr, "Tibt"}, {0x1000, 0x109F, ScriptKind::ShapedLtr, "Mymr"},
      {0x1780, 0x17FF, ScriptKind::ShapedLtr, "Khmr"}, {0xFB1D, 0xFB4F, ScriptKind::ShapedRtl, "Hebr"},
      {0xFB50, 0xFDFF, ScriptKind::ShapedRtl, "Arab"}, {0xFE70, 0xFEFF, ScriptKind::ShapedRtl, "Arab"},
  };
  // The blocks are searched before the neutral test, so the Arabic comma U+060C counts as Arabic,
  // not as neutral.
  for (const Range& r : kRanges)
    if (c >= r.from && c <= r.to) {
      // Arabic digits and punctuation inside the Arabic block read as neutral marks would not.
      return {r.kind, r.code};
    }
  const bool asciiPunct =
      c < 0x80 && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  if (asciiPunct || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || c == 0xA0)
    return {ScriptKind::Neutral, "Zyyy"};
  // Whatever is not listed above, Cyrillic and Han included, counts as Simple.
  return {ScriptKind::Simple, "Latn"};
}

FontFace::FontFace(Font& font, _TTF_Font* ttf, int pixelSize)
    : font_(font), ttf_(ttf), pixelSize_(pixelSize) {
  ascent_ = TTF_FontAscent(ttf_);
  // SDL2_ttf gives the descent as a negative number below the baseline; it is kept here as a
  // positive distance.
  descent_ = -TTF_FontDescent(ttf_);
  // At least 1, so that successive lines always move on.
  lineHeight_ = std::max(TTF_FontLineSkip(ttf_), 1);
  TTF_SetFontHinting(ttf_, TTF_HINTING_LIGHT);
}

// The face owns the handle it was given and closes it here.
FontFace::~FontFace() { TTF_CloseFont(ttf_); }

int FontFace::kerning(char32_t left, char32_t right) const {
  return TTF_GetFontKerningSizeGlyphs32(ttf_, static_cast<Uint32>(left), static_cast<Uint32>(right));
}

const Glyph* FontFace::glyph(char32_t c) {
  // Another face of the same font may have reset the atlas, leaving the slots cached here pointing
  // at pictures that are gone. Clearing also ends the life of every Glyph pointer handed out
  // before, so callers must ask again after a generation change.
  if (generation_ != font_.atlas().generation()) {
    glyphs_.clear();
    runs_.clear();
    generation_ = font_.atlas().generation();
  }
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
  // Missing characters hold no atlas slot, so this list outlives a reset and spares the font
  // lookups.
  if (missing_.contains(c)) return nullptr;

  // The font that has the character: this one, else the fallback at the same size.
  _TTF_Font* source = ttf_;
  int ascent = ascent_;
  if (!TTF_GlyphIsProvided32(ttf_, static_cast<Uint32>(c))) {
    // Only one step is taken: the fallback's own fallback is not asked.
    FontFace* other = font_.fallback() ? font_.fallback()->face(pixelSize_) : nullptr;
    if (!other || !TTF_GlyphIsProvided32(other->ttf(), static_cast<Uint32>(c))) {
      missing_[c] = true;
      return nullptr;
    }
    source = other->ttf();
    ascent = other->ascent();
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(source, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) {
    missing_[c] = true;
    return nullptr;
  }
  Glyph g;
  g.advance = advance;
  SDL_Surface* surface =
      TTF_RenderGlyph32_Blended(source, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
  int inkX = 0, inkY = 0;
  Stored stored = storePicture(font_.atlas(), surface, g.slot, inkX, inkY);
  if (stored == Stored::NoRoom) {
    // g is not in the cache yet, so clearing the caches leaves it intact. If the picture does not
    // fit even an empty atlas, the glyph is kept undrawn with its advance.
    startAtlasAfresh();
    stored = storePicture(font_.atlas(), surface, g.slot, inkX, inkY);
  }
  if (stored == Stored::Yes) {
    g.drawn = true;
    // The glyph's picture starts at the pen (or left of it, for a negative bearing) and at the
    // line's top (or above it, for marks taller than the ascent).
    g.left = inkX + std::min(0, minx);
    // top is the height of the ink above the baseline. With ascent 20, maxy 14 and inkY 6 it is
    // 14; with maxy 24 and inkY 0 it is 24.
    g.top = ascent + std::max(0, maxy - ascent) - inkY;
  }
  if (surface) SDL_FreeSurface(surface);
  // Glyphs without ink are cached too, since a space still needs its advance.
  return &glyphs_.emplace(c, g).first->second;
}

void FontFace::startAtlasAfresh() {
  // Full at its largest: forget every picture and start again; texts lay out anew.
  Log::warning("Fonts: the glyph atlas of {} is full; starting it afresh", font_.name());
  font_.atlas().reset();
  glyphs_.clear();
  runs_.clear();
  // Taken after the reset, so this face does not clear again what it caches next; the font's other
  // faces notice the change on their next lookup.
  generation_ = font_.atlas().generation();
}

const Glyph* FontFace::shapedRun(std::u32string_view run, const Script& script) {
  if (generation_ != font_.atlas().generation()) {
    glyphs_.clear();
    runs_.clear();
    generation_ = font_.atlas().generation();
  }
  const std::u32string key(run);
  if (auto it = runs_.find(key); it != runs_.end()) return &it->second;
  // The font that has the run's first letter: this one or the fallback.
  _TTF_Font* source = ttf_;
  int ascent = ascent_;
  // The first character that is not neutral picks the font for the whole run, as a run is rendered
  // in one piece. A run of neutral characters alone stays with this font.
  for (char32_t c : run) {
    if (scriptOf(c).kind == ScriptKind::Neutral) continue;
    if (!TTF_GlyphIsProvided32(ttf_, static_cast<Uint32>(c))) {
      FontFace* other = font_.fallback() ? font_.fallback()->face(pixelSize_) : nullptr;
      if (!other || !TTF_GlyphIsProvided32(other->ttf(), static_cast<Uint32>(c))) return nullptr;
      source = other->ttf();
      ascent = other->ascent();
    }
    break;
  }
  std::string utf8;
  for (char32_t c : run) utf8 += encodeUtf8(c);
  // Direction and script are settings of the open font, not of one call. They are put back after
  // rendering because the same handle, possibly the fallback's, also serves other text.
  TTF_SetFontDirection(source, script.kind == ScriptKind::ShapedRtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(source, script.code);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(source, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_SetFontDirection(source, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(source, "Latn");
  Glyph g;
  if (surface) {
    // The whole run acts as one glyph, so its advance is the full width of the picture, before
    // trimming.
    g.advance = surface->w;
    int inkX = 0, inkY = 0;
    Stored stored = storePicture(font_.atlas(), surface, g.slot, inkX, inkY);
    if (stored == Stored::NoRoom) {
      startAtlasAfresh();
      stored = storePicture(font_.atlas(), surface, g.slot, inkX, inkY);
    }
    g.drawn = stored == Stored::Yes;
    g.left = inkX;
    // The run's picture starts at the line's top, taller marks pushing the picture down.
    g.top = ascent + std::max(0, surface->h - TTF_FontHeight(source)) - inkY;
    SDL_FreeSurface(surface);
  }
  // A run that could not be rendered is stored as well, so it is not tried again until the caches
  // are cleared.
  return &runs_.emplace(key, g).first->second;
}

Font::Font(std::vector<std::uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::fromBytes(std::vector<std::uint8_t> bytes, std::string name) {
  if (!ttfReady()) return nullptr;
  // openFace passes the size as an int, so larger data is refused here.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Log::error("Fonts: {} holds no font data", name);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
  // Opening one face proves the bytes are a font.
  if (!font->face(16)) {
    Log::error("Fonts: {} is not a font SDL2_ttf can read ({})", font->name_, TTF_GetError());
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::fromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("Fonts: cannot open {}", path.string());
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return fromBytes(std::move(bytes), path.filename().string());
}

FontFace* Font::face(int pixelSize) {
  // Clamping before the lookup lets out-of-range sizes share a face: 0 and -5 both use size 1.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (auto it = faces_.find(pixelSize); it != faces_.end()) return it->second.get();
  _TTF_Font* ttf = openFace(bytes_, pixelSize);
  // A failure is not remembered; the next call tries to open the face again.
  if (!ttf) return nullptr;
  return faces_.emplace(pixelSize, std::make_unique<FontFace>(*this, ttf, pixelSize)).first->second.get();
}

bool Font::provides(char32_t c) {
  FontFace* f = face(16);
  // Asks this font alone; a character that only the fallback has gives false.
  return f && TTF_GlyphIsProvided32(f->ttf(), static_cast<Uint32>(c));
}

}  // namespace engine
