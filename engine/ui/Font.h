#pragma once
// A TrueType font read through SDL2_ttf, drawn from a glyph atlas. A font opens one face per
// pixel size on demand; each face rasterises a glyph the first time a text needs it. Characters
// the font lacks come from its fallback font (rasterised into this font's atlas, so a text
// still draws in one batch), else they are skipped.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

struct _TTF_Font;

namespace engine {

class Font;

// How a character is written. Simple characters draw one by one, left to right. Characters of
// scripts whose letters join or take marks (Arabic, Hebrew, the Indic scripts, Thai, ...) draw
// as whole runs shaped by HarfBuzz (through SDL2_ttf), right to left for Arabic and Hebrew.
// Neutral characters (spaces, punctuation) take the direction of what surrounds them.
enum class ScriptKind { Simple, Neutral, ShapedLtr, ShapedRtl };
struct Script {
  ScriptKind kind = ScriptKind::Simple;
  const char* code = "Latn";  // ISO 15924, as HarfBuzz names scripts
};
Script scriptOf(char32_t c);

struct Glyph {
  bool drawn = false;  // has a picture in the atlas (spaces have none)
  AtlasSlot slot;
  int left = 0;     // pixels from the pen to the picture's left edge
  int top = 0;      // pixels from the baseline up to the picture's top edge
  int advance = 0;  // pixels the pen moves on
};

class FontFace {
 public:
  FontFace(Font& font, _TTF_Font* ttf, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int pixelSize() const { return pixelSize_; }
  int ascent() const { return ascent_; }    // pixels above the baseline
  int descent() const { return descent_; }  // pixels below the baseline (positive)
  int lineHeight() const { return lineHeight_; }
  // The glyph of a character (rasterised on first use); null when no font has it.
  const Glyph* glyph(char32_t c);
  // A run of one shaped script as one picture (rasterised on first use); its advance is the
  // run's width. Null when no font draws it.
  const Glyph* shapedRun(std::u32string_view run, const Script& script);
  int kerning(char32_t left, char32_t right) const;
  _TTF_Font* ttf() const { return ttf_; }

 private:
  void startAtlasAfresh();

  Font& font_;
  _TTF_Font* ttf_;
  int pixelSize_;
  int ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<char32_t, bool> missing_;
  std::unordered_map<std::u32string, Glyph> runs_;
  std::uint64_t generation_ = 0;
};

class Font {
 public:
  static constexpr int kMaxPixelSize = 512;

  // Null (with an error logged naming `name`) when the bytes are not a font SDL2_ttf reads.
  static std::shared_ptr<Font> fromBytes(std::vector<std::uint8_t> bytes, std::string name);
  static std::shared_ptr<Font> fromFile(const std::filesystem::path& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  // The face at a pixel size (clamped to 1..kMaxPixelSize); null when it cannot be opened.
  FontFace* face(int pixelSize);
  GlyphAtlas& atlas() { return atlas_; }
  const GlyphAtlas& atlas() const { return atlas_; }
  void setFallback(std::shared_ptr<Font> fallback) { fallback_ = std::move(fallback); }
  const std::shared_ptr<Font>& fallback() const { return fallback_; }
  bool provides(char32_t c);

 private:
  Font(std::vector<std::uint8_t> bytes, std::string name);

  std::vector<std::uint8_t> bytes_;  // SDL2_ttf reads from these while a face is open
  std::string name_;
  GlyphAtlas atlas_;
  std::map<int, std::unique_ptr<FontFace>> faces_;
  std::shared_ptr<Font> fallback_;
};

// Reads UTF-8; malformed bytes become U+FFFD, one per byte.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t c);

}  // namespace engine
