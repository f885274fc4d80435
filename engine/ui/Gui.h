#pragma once
// Immediate-mode drawing for the GUI pass: a component's onGUI calls these each frame to draw
// labels, boxes, buttons and text areas over everything else. Rectangles are in screen pixels
// with the origin at the top-left corner, y going down, as immediate GUIs usually measure.
//
//   void onGUI() override {
//     if (engine::Gui* gui = engine::Gui::of(*this)) {
//       gui->label({10, 10, 300, 30}, "Speed 12", {.fontSize = 20, .textColor = engine::Color::red()});
//       if (gui->button({10, 50, 120, 40}, "Restart")) restart();
//     }
//   }

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Component;
class Engine;
class Font;
class Input;

struct GuiStyle {
  int fontSize = 14;  // pixels
  Color textColor = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color background = Color::clear();  // boxes, buttons and text areas paint it
  bool wrap = true;
  float padding = 4.0f;  // pixels between the edge and the text
};

class Gui {
 public:
  // The GUI of the component's engine; null when the engine has no interface system.
  static Gui* of(const Component& component);
  static Gui* of(Engine& engine);

  static GuiStyle boxStyle();
  static GuiStyle buttonStyle();
  static GuiStyle textAreaStyle();

  // Rect: x, y from the top-left, width, height, pixels.
  void label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
  void box(const Rect& rect, std::string_view text = {}, const GuiStyle& style = boxStyle());
  // True in the frame a press and release both inside the rectangle end.
  bool button(const Rect& rect, std::string_view text, const GuiStyle& style = buttonStyle());
  // An editable text: a click focuses it, typed text and Backspace / Return edit it while
  // focused. Returns the text as edited this frame.
  std::string textArea(const Rect& rect, const std::string& text, const GuiStyle& style = textAreaStyle());

  // Used by the interface system around the GUI pass.
  void begin(const Input& input, int screenWidth, int screenHeight, std::shared_ptr<Font> font);
  void typeText(std::string_view utf8) { typed_ += utf8; }
  bool wantsText() const { return focus_ != 0; }
  UiMesh& mesh() { return mesh_; }
  void clear() { mesh_.clear(); }

 private:
  Rect toScreen(const Rect& topLeft) const;
  void paintText(const Rect& screen, std::string_view text, const GuiStyle& style);
  static std::uint64_t idOf(const Rect& rect);
  // The same text in the same box is laid out once while it is drawn frame after frame.
  struct LaidText {
    LaidOutText laid;
    bool used = false;  // drawn this frame
  };
  const TextLayoutResult* laidOut(std::string_view text, Vec2 box, const GuiStyle& style);
  std::vector<LaidText> laid_;

  UiMesh mesh_;
  std::shared_ptr<Font> font_;
  const Input* input_ = nullptr;
  int width_ = 0, height_ = 0;
  Vec2 pointer_{0.0f};       // top-left origin
  Vec2 pressAt_{-1.0f};      // where the current press began, top-left origin
  bool released_ = false;    // the press ended this frame
  bool pressedNow_ = false;  // a press began this frame
  std::uint64_t focus_ = 0;  // the focused text area
  std::string typed_;
  bool backspace_ = false, newline_ = false;
};

}  // namespace engine
