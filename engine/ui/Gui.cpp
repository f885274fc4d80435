/*
 * Draws labels, boxes, buttons and text areas into a mesh and answers pointer and keyboard in the
 * same call. A frame starts with begin, which empties the mesh and the typed text and samples the
 * input, so typeText has to follow it and precede the text areas. Hit tests stay in top-left
 * coordinates, while painting goes through toScreen to a bottom-left origin. Laid-out texts, the
 * focus and the point of the last press live on across frames.
 */
#include "engine/ui/Gui.h"

#include <cmath>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Gui* Gui::of(const Component& component) { return of(component.engine()); }

Gui* Gui::of(Engine& engine) {
  UiSystem* ui = engine.system<UiSystem>();
  return ui ? &ui->gui() : nullptr;
}

GuiStyle Gui::boxStyle() {
  GuiStyle s;
  s.background = Color{0.0f, 0.0f, 0.0f, 0.6f};
  s.alignment = TextAnchor::UpperCenter;
  return s;
}

GuiStyle Gui::buttonStyle() {
  GuiStyle s;
  s.background = Color{0.25f, 0.25f, 0.25f, 0.85f};
  s.alignment = TextAnchor::MiddleCenter;
  return s;
}

GuiStyle Gui::textAreaStyle() {
  GuiStyle s;
  s.background = Color{0.1f, 0.1f, 0.1f, 0.85f};
  return s;
}

void Gui::begin(const Input& input, int screenWidth, int screenHeight, std::shared_ptr<Font> font) {
  mesh_.clear();
  // Texts not drawn last frame are forgotten.
  std::erase_if(laid_, [](const LaidText& t) { return !t.used; });
  for (LaidText& t : laid_) t.used = false;
  typed_.clear();
  input_ = &input;
  width_ = screenWidth;
  height_ = screenHeight;
  font_ = std::move(font);
  const Vec2 p = input.mousePosition();
  // The mouse arrives with y going up; on a 600-pixel screen y = 590 becomes 10.
  pointer_ = {p.x, static_cast<float>(screenHeight) - p.y};
  pressedNow_ = input.getMouseButtonDown(0);
  if (pressedNow_) pressAt_ = pointer_;
  released_ = input.getMouseButtonUp(0);
  backspace_ = input.getKeyDown(Key::Backspace);
  newline_ = input.getKeyDown(Key::Return);
}

Rect Gui::toScreen(const Rect& r) const {
  return {r.x, static_cast<float>(height_) - r.y - r.height, r.width, r.height};
}

// A text area is known by the exact bits of its rectangle: one that moves or changes size counts
// as another area and loses the focus.
std::uint64_t Gui::idOf(const Rect& r) {
  std::uint64_t h = 1469598103934665603ull;
  for (float v : {r.x, r.y, r.width, r.height}) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h | 1u;  // never 0, which means "no focus"
}

void Gui::paintText(const Rect& screen, std::string_view text, const GuiStyle& style) {
  if (!font_ || text.empty()) return;
  const float pad = std::max(style.padding, 0.0f);
  const Rect inner{screen.x + pad, screen.y + pad, std::max(screen.width - 2 * pad, 0.0f),
                   std::max(screen.height - 2 * pad, 0.0f)};
  const TextLayoutResult* r = laidOut(text, inner.size(), style);
  if (!r) return;
  const Affine2 at = Affine2::translation({std::round(inner.x), std::round(inner.y)});
  // Read after laidOut, which may rasterise new glyphs and grow the atlas; an older size would
  // give wrong texture coordinates.
  const int atlasSize = font_->atlas().size();
  for (const LaidGlyph& g : r->glyphs)
    mesh_.quad(at, g.quad, atlasUv(g.slot, atlasSize), style.textColor, UiPaint::Glyph, nullptr, font_);
}

// The pointer leads into laid_, which the next call may reallocate, so it must be used up before
// then. Marking an entry used carries it past the next begin.
const TextLayoutResult* Gui::laidOut(std::string_view text, Vec2 box, const GuiStyle& style) {
  const TextLayoutOptions options{box, style.alignment, style.wrap, 1.0f};
  for (LaidText& t : laid_)
    if (t.laid.holds(text, *font_, style.fontSize, options)) {
      t.used = true;
      return &t.laid.layout;
    }
  FontFace* face = font_->face(style.fontSize);
  if (!face) return nullptr;
  const std::uint64_t generation = font_->atlas().generation();
  TextLayoutResult r = layoutText(*face, decodeUtf8(text), options);
  if (generation != font_->atlas().generation())
    return nullptr;  // the atlas started afresh mid-text: next frame
  laid_.push_back(
      {LaidOutText{std::string(text), font_.get(), style.fontSize, options, generation, std::move(r)}, true});
  return &laid_.back().laid.layout;
}

void Gui::label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  mesh_.beginGraphic();
  paintText(toScreen(rect), text, style);
}

void Gui::box(const Rect& rect, std::string_view text, const GuiStyle& style) {
  mesh_.beginGraphic();
  const Rect s = toScreen(rect);
  mesh_.quad(Affine2{}, s, {0, 0, 1, 1}, style.background, UiPaint::Plain);
  paintText(s, text, style);
}

bool Gui::button(const Rect& rect, std::string_view text, const GuiStyle& style) {
  const bool over = rect.contains(pointer_);
  const bool held = input_ && input_->getMouseButton(0) && rect.contains(pressAt_);
  GuiStyle look = style;
  if (held && over)
    look.background = lerp(style.background, Color::black(), 0.3f).withAlpha(style.background.a);
  else if (over)
    look.background = lerp(style.background, Color::white(), 0.15f).withAlpha(style.background.a);
  box(rect, text, look);
  // A click needs both ends inside: sliding off before the release, or pressing elsewhere and
  // sliding in, gives false.
  return released_ && over && rect.contains(pressAt_);
}

std::string Gui::textArea(const Rect& rect, const std::string& text, const GuiStyle& style) {
  const std::uint64_t id = idOf(rect);
  if (pressedNow_) {
    if (rect.contains(pointer_))
      focus_ = id;
    else if (focus_ == id)
      focus_ = 0;
  }
  std::string out = text;
  const bool focused = focus_ == id;
  if (focused) {
    // Edits happen at the end of the text, in a fixed order: typed characters, newline, then
    // Backspace, which can therefore remove what came in this very frame.
    out += printableText(typed_, 0, 0);
    if (newline_) out += '\n';
    if (backspace_ && !out.empty()) {
      // Steps back over UTF-8 continuation bytes to drop a whole character: for é (C3 A9) n goes
      // from 2 to 1, and the resize to 0 removes both bytes.
      std::size_t n = out.size();
      while (n > 0 && (static_cast<unsigned char>(out[n - 1]) & 0xC0) == 0x80) --n;
      out.resize(n > 0 ? n - 1 : 0);
    }
    typed_.clear();
    newline_ = backspace_ = false;  // one text area takes each key
  }
  // The bar marking the focus is drawn but not returned, so it stays out of the caller's text.
  box(rect, focused ? out + "|" : out, style);
  return out;
}

}  // namespace engine
